/*
 * Checks how vector, list, dictionary and set fields of bound classes travel between JSON
 * templates, scripts and the type registry. The template tests build a scene object through Read,
 * and where its content matters they hand it to a script method by Call and compare the text that
 * arrives in reports. The registry tests look a field up with Field and use its Get and Set
 * directly, with Text flattening nested lists into one comparable string.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/type_registry.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template_reader.h"
#include "engine/world/scene_object.h"
#include "runtime/script_method.h"
#include "scene/grid/cs_mesh.h"
#include "support/script_fixture.h"
#include "tables/items/appearance_tables.h"
#include "ui/lists/cs_go_template_manager.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

// A value as the registry reads it, with its lists spelt out.
std::string Text(const Value& value) {
    // Only a reference that really holds a List<Value> counts as a list; the rest, null included,
    // falls to ToString below.
    const auto list = value.GetKind() == Value::Kind::Reference ? As<List<Value>>(value.GetObject()) : nullptr;
    if (!list) return value.ToString();
    std::string text = "[";
    // A size above 1 means something follows the opening bracket, so the comma comes before the
    // second item and later ones. An empty list gives "[]".
    for (const Value& item : list->Span()) text += (text.size() > 1 ? ", " : "") + Text(item);
    return text + "]";
}

// Collection fields of bound classes in the type registry: templates fill them, clones copy them, and the debug
// pages read them as lists.
class CollectionFieldsTest : public ScriptFixture {
protected:
    // Loaded while the fixture is constructed, so the script class is there before a test body
    // uses Call.
    runtime::ScriptAssembly& fields = Load("CollectionFields");

    Ref<engine::SceneObject> Read(std::string_view components) {
        // Doubled braces are fmt's escape for single ones. The text goes between the brackets as
        // it is, so it may hold several components parted by commas. The child gives a template
        // field an object to name.
        const Ref<Json> json =
            Json::Parse(fmt::format(R"({{"components": [{}], "children": [{{"name": "Child"}}]}})", components));
        return engine::ReadTemplate(*json, "read", *store);
    }

    void Call(std::string_view method, const Value& argument) {
        runtime::ScriptMethod::FindStatic("CollectionFields", method, 1).Invoke(std::span<const Value>(&argument, 1));
    }

    // Throws on an unknown class or field, so a wrong name fails with a message instead of a null
    // dereference.
    static const FieldInfo& Field(std::string_view className, std::string_view name) {
        const ClassInfo* info = TypeRegistry::Find(className);
        const FieldInfo* field = info ? info->FindField(name) : nullptr;
        if (!field) throw InvalidOperationError(fmt::format("{}.{} is not listed.", className, name));
        return *field;
    }

    const Ref<engine::AssetStore> store =
        New<engine::AssetStore>("tests", std::vector<std::string>(), [](int) { return std::vector<std::uint8_t>(); });
};

TEST_F(CollectionFieldsTest, ATemplateFillsVectorListAndDictionaryFieldsThatAScriptReadsOnTheOriginalAndAClone) {
    // A dictionary entry may be a two-item list or an object with Key and Value. Key 8 holds null
    // and still counts, hence "templates 2".
    const Ref<engine::SceneObject> root = Read(R"(
        {"type": "UIMapAtlas", "mSprites": [{"name": 3}, {"name": 7, "x": 12, "width": 30}]},
        {"type": "CSSpriteFrame", "mCurrentNames": ["walk_0", "walk_1"]},
        {"type": "CSGOTemplateManager", "templateDic": [[5, {"object": "Child"}], {"Key": 8, "Value": null}]})");
    Call("Read", Value(root));
    EXPECT_THAT(reports,
                ElementsAre("original sprite True 12,30 names walk_0,walk_1 templates 2 Child",
                            "clone sprite True 12,30 names walk_0,walk_1 templates 2 Child", "own True remapped True"));
}

TEST_F(CollectionFieldsTest, ATemplateRefusesARepeatedKeyAndAnEntryThatIsNoPair) {
    // In order: key 5 twice, three items in a pair, a bare number for a pair, and a number in a
    // list of texts.
    const char* const refused[] = {
        R"({"type": "CSGOTemplateManager", "templateDic": [[5, null], [5, null]]})",
        R"({"type": "CSGOTemplateManager", "templateDic": [[5, null, 6]]})",
        R"({"type": "CSGOTemplateManager", "templateDic": [5]})",
        R"({"type": "CSSpriteFrame", "mCurrentNames": [1]})",
    };
    for (const char* component : refused) {
        EXPECT_THROW(Read(component), InvalidDataError) << component;
    }
}

TEST_F(CollectionFieldsTest, AGenericBasesFieldsAndAScriptsDictionaryReadAsPairsInSlotOrder) {
    const Ref<ShenLuTableManager> manager = New<ShenLuTableManager>();
    Call("Fill", Value(manager));
    const Value read = Field("ShenLuTableManager", "ShenLuDic").Get(*manager);
    // Key 9 stands before key 2: the pairs are not sorted by key.
    EXPECT_EQ(Text(read), "[[9, [4, 5]], [2, []]]");

    const FieldInfo& rows = Field("ShenLuTableManager", "dic");
    EXPECT_EQ(rows.shape->kind, Shape::Kind::Sequence);
    EXPECT_STREQ(rows.shape->element->fields[1].shape->name, "TABLE.SHENLU");
    EXPECT_EQ(Field("ShenLuTableManager", "array").shape->kind, Shape::Kind::Reference);

    // Set takes the same form that Get gives, a list of pairs: here key 1 with the list [2].
    Field("ShenLuTableManager", "ShenLuDic")
        .Set(*manager, Value(ListOf<Value>({ListOf<Value>({1, ListOf<Value>({2})})})));
    EXPECT_THAT((*manager->ShenLuDic->Find(1))->Span(), ElementsAre(2)) << "Written as a new dictionary.";
    // A null Value empties the reference itself; it does not leave an empty dictionary.
    Field("ShenLuTableManager", "ShenLuDic").Set(*manager, Value());
    EXPECT_FALSE(manager->ShenLuDic);
}

TEST_F(CollectionFieldsTest, ATemplateSetsAMeshsStoredSpanProperties) {
    const Ref<engine::SceneObject> root = Read(R"({"type": "Engine.MeshHolder", "SharedMesh":
        {"Positions": [[1, 2, 3], [4, 5, 6], [7, 8, 9]], "Indices": [0, 2, 1]}})");
    Call("ReadMesh", Value(root));
    EXPECT_THAT(reports, ElementsAre("mesh 3 8 0,2,1 uvs 0"));
}

TEST_F(CollectionFieldsTest, AConstSetFieldIsReadButNotWritten) {
    const Ref<CSMesh> mesh = New<CSMesh>();
    mesh->safemcList->Add(3);
    mesh->safemcList->Add(1);
    const FieldInfo& safe = Field("CSMesh", "safemcList");
    // The set reads in the order of the two Add calls, not sorted.
    EXPECT_EQ(Text(safe.Get(*mesh)), "[3, 1]");
    EXPECT_FALSE(safe.writable);
    EXPECT_THROW(safe.Set(*mesh, Value(ListOf<Value>({2}))), InvalidOperationError);
}

}  // namespace
}  // namespace qv::test
