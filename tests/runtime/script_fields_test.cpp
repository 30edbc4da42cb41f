/*
 * Checks the list of fields that native code can read from an object whose class is written in a
 * script. Script methods make the objects and return them as values; the tests then read names,
 * types and values natively. The cases cover inheritance, references to further objects, purely
 * native objects and a component whose domain has ended.
 */
#include "runtime/script_fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/list.h"
#include "engine/world/scene_object.h"
#include "runtime/script_method.h"
#include "runtime/script_object.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class ScriptFieldsTest : public ScriptFixture {
protected:
    runtime::ScriptAssembly& fields = Load("ScriptFields");

    // Finds the method by name and argument count, and returns what the script returned. The
    // elements of an initializer list lie next to each other, so the span can view them without a
    // copy; it is used only during this call.
    static Value Call(std::string_view method, std::initializer_list<Value> arguments) {
        return runtime::ScriptMethod::FindStatic("ScriptFields", method, static_cast<int>(arguments.size()))
            .Invoke(std::span<const Value>(arguments.begin(), arguments.size()));
    }

    // Joins name and type with a space, so that a field gold of type System.Int32 becomes "gold
    // System.Int32" and one comparison covers both and their order.
    static std::vector<std::string> Names(const std::vector<runtime::ScriptField>& fields) {
        std::vector<std::string> names;
        names.reserve(fields.size());
        for (const runtime::ScriptField& field : fields) names.push_back(field.name + " " + field.typeName);
        return names;
    }
};

TEST_F(ScriptFieldsTest, AScriptObjectsFieldsAreItsClasssThenItsBasesWithTheirValues) {
    const Value chest = Call("Chest", {});
    ASSERT_TRUE(As<runtime::ScriptObject>(chest.GetObject()));
    const std::vector<runtime::ScriptField> read = runtime::ScriptFieldsOf(*chest.GetObject());
    EXPECT_THAT(Names(read), ElementsAre("locked System.Boolean", "gold System.Int32", "owner System.String",
                                         "bag Engine.List<System.Int32>", "next Inventory", "Weight System.Single"))
        << "Statics are left out; an auto-property's field is named as the property.";
    // The comparison above lets the test go on when it fails, so this stops it before read[0] to
    // read[5] could reach past the end.
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[0].value, Value(true));
    EXPECT_EQ(read[1].value, Value(7));
    EXPECT_EQ(read[2].value, Value("li"));
    const auto bag = As<List<int>>(read[3].value.GetObject());
    ASSERT_TRUE(bag);
    EXPECT_THAT(bag->Span(), ElementsAre(4)) << "A container is the native one that the script's face wraps.";
    EXPECT_TRUE(As<runtime::ScriptObject>(read[4].value.GetObject()));
    // The object in next lists five fields where the chest has six, so the list follows the class
    // of the object that is read.
    EXPECT_THAT(Names(runtime::ScriptFieldsOf(*read[4].value.GetObject())), testing::SizeIs(5));
    EXPECT_EQ(read[5].value, Value(2.5f));
}

TEST_F(ScriptFieldsTest, AScriptComponentShowsItsOwnFieldsAndANativeObjectNone) {
    const Ref<engine::SceneObject> holder = New<engine::SceneObject>("Holder");
    const Value counter = Call("Counter", {Value(holder)});
    ASSERT_TRUE(counter.GetObject());
    const std::vector<runtime::ScriptField> read = runtime::ScriptFieldsOf(*counter.GetObject());
    ASSERT_THAT(Names(read), ElementsAre("ticks System.Int32"));
    EXPECT_EQ(read[0].value, Value(8));
    EXPECT_TRUE(runtime::ScriptFieldsOf(*holder).empty());

    // counter is still held after the restart, so the same object can be asked again; it must
    // answer with an empty list and not reach into the domain that is gone.
    Restart();
    EXPECT_TRUE(runtime::ScriptFieldsOf(*counter.GetObject()).empty()) << "Nothing once its domain has stopped.";
}

}  // namespace
}  // namespace qv::test
