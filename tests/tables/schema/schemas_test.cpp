/*
 * Compares the message classes of the tables with their schemas and with protoc. The round-trip
 * test takes a parser for each listed array type, checks the list's length against the schema
 * files on disk, then has protoc encode generated text that the classes must decode and encode
 * again unchanged. A second test checks the properties that unpack several numbers from one
 * integer column. The source folder and protoc must therefore be available when the tests run.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "resources/update/resource_lists.proto.h"
#include "support/message_text.h"
#include "support/protoc.h"
#include "tables/schema/activities.proto.h"
#include "tables/schema/collections.proto.h"
#include "tables/schema/equipment.proto.h"
#include "tables/schema/growth.proto.h"
#include "tables/schema/guides.proto.h"
#include "tables/schema/instances.proto.h"
#include "tables/schema/items.proto.h"
#include "tables/schema/levels.proto.h"
#include "tables/schema/maps.proto.h"
#include "tables/schema/models.proto.h"
#include "tables/schema/monsters.proto.h"
#include "tables/schema/nations.proto.h"
#include "tables/schema/npcs.proto.h"
#include "tables/schema/ranks.proto.h"
#include "tables/schema/rewards.proto.h"
#include "tables/schema/skills.proto.h"
#include "tables/schema/tasks.proto.h"
#include "tables/schema/texts.proto.h"

namespace qv::TABLE {
namespace {

// The pack expands to one Parser() call per type, in the order given. The constant below holds a
// pointer to this function, not its result, so no parser is fetched before a test calls it.
template <class... File>
std::vector<Ref<MessageParser>> ParsersOf() {
    return {File::Parser()...};
}

// clang-format off
constexpr auto kParsersOfEveryTable = ParsersOf<
    ACTIVEARRAY, ACTIVEREWARDARRAY, ANSWERARRAY, ATTRIBUTEARRAY, AUDIOARRAY, BIANQIANGARRAY, BLOCKAREAARRAY,
    BOSSARRAY, BOSSDROPSHOWARRAY, BOUNTYBOSSARRAY, BOXARRAY, BUFFERARRAY, CLIENTTIPSARRAY, COLORTYPEARRAY,
    COMBINEACTIVITYARRAY, COMBINENEWARRAY, CONDITIONARRAY, CONSTRUCTIONARRAY, COUNTRYSOLDIERARRAY,
    DAYCHARGEARRAY, DELIVERARRAY, DESCRIPTIONARRAY, DIYUANYAOARRAY, EFFECTARRAY, EQUIPSUITARRAY, EVENTARRAY,
    EVENTTABLEARRAY, FENGHAOARRAY, FENGWUZHIARRAY, FIRSTRECOVERYEQUIPARRAY, FIRSTRECOVERYEQUIPSUITARRAY,
    FIRSTSERVEREQUIPARRAY, FIRSTSERVERKILLBOSSARRAY, FOREVERACTIVITYARRAY, FUHUNARRAY, FUNCOPENARRAY,
    GAMEMODELSARRAY, GEMARRAY, GETWAYARRAY, GGUANZHIARRAY, GINSTANCEQUICKARRAY, GMARRAY, GONGXUNOFFICIALARRAY,
    GSHENGXINGARRAY, GUAJIARRAY, GUIDEGROUPARRAY, GUIDESTEPARRAY, GXIANGQIANARRAY, GXIANGQIANITEMARRAY,
    HBRANKAWARDSARRAY, HUNPOTAARRAY, INSTANCEARRAY, ITEMARRAY, ITEMLEVELARRAY, ITEMOPERATEARRAY,
    JIAOYIHANGTYPEARRAY, JUNBEIDASAIARRAY, JUNBEIDASAINEWARRAY, KUAFUSUNDRY2ARRAY, LANDLEVELARRAY, LEVELARRAY,
    MAILARRAY, MAPINFOARRAY, MARKETARRAY, MDROPITEMSSHOWARRAY, MENKEARRAY, MINIMAPARRAY, MININGARRAY,
    MOBARANKARRAY, MODELARRAY, MONSTERINFOARRAY, MOUNT2ARRAY, MOUNTEFFECTARRAY, NATIONALDEPOSITORYARRAY,
    NATIONAUCTIONARRAY, NATIONPERSONALRIGHTSARRAY, NPCARRAY, NPCINFOARRAY, NPCOPENPANELARRAY, NPCSAYARRAY,
    OPENACTIVITYARRAY, POINTSARRAY, PRAYARRAY, PROMPTWORDARRAY, QIMENARRAY, QINWANGMIZHAOARRAY,
    QIZHENCANGPINARRAY, QIZHENCANGPINBOXARRAY, QIZHENCANGPINLINKARRAY, QIZHENCEEXHIBITIONARRAY, RANKARRAY,
    RANKAWARDSARRAY, RECASTARRAY, RECHARGEARRAY, REFERENCEARRAY, REFINETYPEARRAY, RESLISTANDROIDARRAY,
    RESLISTINAPKARRAY, RESOURCELISTARRAY, SAFEAREACOORDARRAY, SAFEAREANEWARRAY, SHENGSHOUZHIHUNARRAY,
    SHENLUARRAY, SHENZHUAWAKEARRAY, SHOPARRAY, SIGNINARRAY, SKILLARRAY, SKILLDIRECTIONARRAY, SKILLEFFECTARRAY,
    SPECIALACTIVITYARRAY, SPIRITLINKARRAY, SUMMONARRAY, SUMMONHUANARRAY, SUNDRYARRAY, TASKGOALARRAY,
    TASKREWARDSARRAY, TASKSARRAY, THROWTEXTARRAY, TIANFUARRAY, TIANJIARRAY, TIANYUANARRAY, TIANZIZHAOSHUARRAY,
    TIPARRAY, TITLEARRAY, TOWERREWARDARRAY, TREASURE2ARRAY, UNIONARRAY, VIPARRAY, WARDROBEARRAY,
    XINGMAIARRAY, XINGYUNBOXARRAY, XUANSHANGTASKARRAY, XUEMOARRAY, YABIAOARRAY, ZHAOSHUREWARDARRAY,
    ZHAOSHUTASKARRAY, ZHENFAARRAY>;
// clang-format on

int CountDeclaredTables() {
    const std::string source = test::SourceFolder() + "/src/";
    // The tables' schemas, and the resource list's, which sits with the hot update that reads it.
    std::vector<std::filesystem::path> schemas{source + "resources/update/resource_lists.proto"};
    for (const auto& entry : std::filesystem::directory_iterator(source + "tables/schema")) schemas.push_back(entry);
    int count = 0;
    for (const auto& schema : schemas) {
        std::ifstream file(schema);
        // Counts lines, not messages: a line adds 1 if it holds the declaration of a rows field
        // numbered 1, in exactly this spacing. A schema spaced differently would be left out of
        // the count.
        for (std::string line; std::getline(file, line);) count += line.find(" rows = 1;") != std::string::npos;
    }
    return count;
}

TEST(TableSchemas, EveryColumnSurvivesTheRoundTripWithProtoc) {
    const auto parsers = kParsersOfEveryTable();
    // A table added to a schema but not to the list above fails here instead of going untested.
    // Only the numbers are compared, not the names.
    ASSERT_EQ(std::ssize(parsers), CountDeclaredTables());
    for (const auto& parser : parsers) {
        // Parsing no bytes gives a message with nothing set, which is needed only for its type
        // name and its schema.
        const auto empty = Cast<GeneratedMessage>(parser->ParseFrom(New<Bytes>()));
        SCOPED_TRACE(empty->ToString());
        // The numbering starts again for each table. Distinct values matter: if two columns were
        // swapped, equal values would hide it.
        int serial = 0;
        const std::string text = test::DistinctText(empty->Schema(), serial);
        const auto wire = test::ProtocEncode(empty->ToString(), text);

        const auto file = Cast<GeneratedMessage>(parser->ParseFrom(wire));
        // The text shows that each column was read into its own place; the bytes show that writing
        // gives the same order and encoding as protoc.
        EXPECT_EQ(test::TextOf(*file), text);
        EXPECT_EQ(Encode(*file), wire);
    }
}

TEST(TableSchemas, PackedColumnsComeApartAtTheirBits) {
    const auto operate = New<ITEMOPERATE>();
    // Parts are packed from the low end in reverse order of the name: bagSign has bits 0 to 3,
    // batchUse 4 to 10, rightOperate 11 to 17 and itemType 18 to 24. Bit 25 belongs to none;
    // without a mask itemType would read 132 instead of 4.
    operate->itemType7_rightOperate7_batchUse7_bagSign4(1 << 25 | 4 << 18 | 90 << 11 | 24 << 4 | 3);
    EXPECT_EQ(std::tuple(operate->itemType(), operate->rightOperate(), operate->batchUse(), operate->bagSign()),
              std::tuple(4, 90, 24, 3));

    // Names that end in a digit.
    const auto step = New<GUIDESTEP>();
    // The name splits as width2 with 7 bits, not width with 27: the parts take 10, 7, 7 and 4
    // bits, so Height starts at bit 18.
    step->Height10_width27_Height27_pattern24(1000 << 18 | 100 << 11 | 70 << 4 | 9);
    EXPECT_EQ(std::tuple(step->Height(), step->width2(), step->Height2(), step->pattern2()),
              std::tuple(1000, 100, 70, 9));

    // The sign bit, and bits that have no property.
    const auto deliver = New<DELIVER>();
    // The id is the top 12 bits, so the sign bit alone makes it 2048; a shift that kept the sign
    // would give -2048.
    deliver->id12_mapId20(INT32_MIN | 5);
    // The low seven bits are all set, yet safe() is expected to stay 0: it does not read them.
    deliver->x10_y10_safe7(600 << 17 | 700 << 7 | 127);
    EXPECT_EQ(std::tuple(deliver->id(), deliver->mapId(), deliver->x(), deliver->y(), deliver->safe()),
              std::tuple(2048, 5, 600, 700, 0));
}

}  // namespace
}  // namespace qv::TABLE
