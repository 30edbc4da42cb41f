#include <gmock/gmock.h>

#include "base/file.h"
#include "core/cs_game_manager.h"
#include "resources/update/versions.h"
#include "support/protoc.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

/// Scripts beside the global managers, with a tips table in the data folder.
class TableScripts : public ScriptFixture {
protected:
    TableScripts() {
        Versions::InitializeOnLoad();
        const auto state = MakeObject("GameState");
        state->KeepAcrossScenes();
        state->AttachComponent<CSGameManager>();
        File::Create(Versions::GetDownloadDataPath("Table/clienttips.bytes"))
            .Write(ProtocEncode("TABLE.CLIENTTIPSARRAY", R"(rows { id: 5 context: "a" } rows { id: 2 context: "b" }
                                                           rows { id: 9 context: "c" } rows { id: 2 context: "d" })"));
    }

    void Run(std::string_view method) { RunStatic(rows, "TableRows", method); }

    runtime::ScriptAssembly& rows = Load("TableRows");
};

TEST_F(TableScripts, AScriptWalksTheFirstRowOfEachKeyChangesSharedRowsAndKeepsThemAfterTheUnload) {
    Run("Load");
    RunFrames();
    Run("Read");
    Run("Unload");
    Collect();
    Run("ReadHeld");

    EXPECT_THAT(reports, ElementsAre("preload True False", "walk 5a 2b 9c", "found True then changed same True",
                                     "missing False True True", "above 2 2", "held 2b rows now 0"));
}

}  // namespace
}  // namespace qv::test
