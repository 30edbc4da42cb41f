/*
 * Runs script methods that use native objects through interfaces, and compares what they report.
 * One test passes a native scene object in as an argument, while the other runs two methods
 * without arguments in a row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/world/scene_object.h"
#include "runtime/script_method.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class InterfacesTest : public ScriptFixture {
protected:
    runtime::ScriptAssembly& interfaces = Load("Interfaces");
};

TEST_F(InterfacesTest, AFramePlayerThroughItsInterfaceRunsItsOwnClasssOverrides) {
    const Value holder(New<engine::SceneObject>("Frames"));
    // The method takes an argument, so it is looked up by its name and a parameter count of 1, and
    // gets a span of one value over holder.
    runtime::ScriptMethod::FindStatic("Interfaces", "Frames", 1).Invoke(std::span<const Value>(&holder, 1));
    EXPECT_THAT(reports, ElementsAre("sprite playing True frame 3 fps 25",
                                     "sprite stopped at 3 finished 0 loop True True last False no atlas True",
                                     "skill playing False frame 3 fps 25",
                                     "skill stopped at 0 finished 1 loop True True last True no atlas True"));
}

TEST_F(InterfacesTest, ANativeObjectStandsForItsInterfaceAndAScriptsOwnObjectIsRefused) {
    RunStatic(interfaces, "Interfaces", "Weapon");
    // Both methods add to the same reports, so the order of these two calls decides the order of
    // the expected lines.
    RunStatic(interfaces, "Interfaces", "Walkers");
    EXPECT_THAT(reports, ElementsAre("weapon -1 1 0 is True", "native 0 none 0", "own refused"));
}

}  // namespace
}  // namespace qv::test
