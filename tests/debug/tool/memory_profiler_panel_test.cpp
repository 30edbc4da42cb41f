/*
 * Tests the memory profiler page: how it samples live engine objects, orders them, marks
 * duplicates and draws them. Textures are created under chosen names and kept alive by the
 * fixture, then a sample is taken and its entries, totals or pixels are checked. One test also
 * follows the same duplicates into the object profiler's exported comparison, and another goes
 * through the real debug window.
 */
#include <algorithm>
#include <vector>

#include <gmock/gmock.h>

#include "base/file.h"
#include "debug/tool/debug_memory_profiler_panel.h"
#include "debug/tool/debug_object_profiler_panel.h"
#include "debug/tool/debug_tool.h"
#include "engine/device/url_opener.h"
#include "engine/image/image.h"
#include "engine/render/texture.h"
#include "support/render_fixture.h"

namespace qv {
namespace {

using Sample = DebugMemoryProfilerPanel::Sample;
using testing::HasSubstr;

std::vector<Sample> Named(const DebugMemoryProfilerPanel& page, std::string_view name) {
    // Copies the entries in the order of the sample, so the tests can check both their marks and
    // their sequence, and the copies outlast the next sample.
    std::vector<Sample> found;
    for (const Sample& sample : page.samples()) {
        if (sample.Name == name) found.push_back(sample);
    }
    return found;
}

struct MemoryProfilerTest : test::RenderFixture {
    MemoryProfilerTest() : RenderFixture({1136, 640}) { TakeDriverInput(); }

    Ref<engine::Texture> Keep(Ref<engine::Texture> texture, std::string_view name) {
        texture->Name(name);
        kept.push_back(texture);
        return texture;
    }

    // Holds the textures until the test ends; without it a texture dropped by its maker would be
    // gone before the sample is taken.
    std::vector<Ref<engine::Texture>> kept;
};

TEST_F(MemoryProfilerTest, ATextureLoadedTwiceIsMarkedAndOneOfAnotherClassIsNot) {
    DebugMemoryProfilerPanel page(engine::ObjectKind::Texture, "Texture");
    page.TakeSample();
    // Other textures may already be alive, so the counts and bytes are compared as differences
    // from this first sample.
    const int duplicatesBefore = page.duplicateSimpleCount();
    const std::int64_t duplicateBytesBefore = page.duplicateSampleSize();
    const std::int64_t bytesBefore = page.sampleSize();

    for (int i = 0; i < 3; ++i) Keep(New<engine::Texture2D>(32, 32), "icon_bag");
    const std::int64_t size = Keep(New<engine::RenderTexture>(32, 32), "icon_bag")->MemoryBytes();
    Keep(New<engine::Texture2D>(64, 64), "map_01");
    page.TakeSample();

    const std::vector<Sample> bags = Named(page, "icon_bag");
    ASSERT_EQ(bags.size(), 4u);
    // The four are equal in size, so the class decides and RenderTexture comes before Texture2D.
    // The first entry of a class and name is not marked, only those after it: of three Texture2D
    // two are marked, adding 2 * size duplicate bytes.
    EXPECT_EQ(bags[0].Type, "RenderTexture");
    EXPECT_FALSE(bags[0].Highlight);
    EXPECT_EQ(bags[1].Type, "Texture2D");
    EXPECT_FALSE(bags[1].Highlight);
    EXPECT_TRUE(bags[2].Highlight);
    EXPECT_TRUE(bags[3].Highlight);
    EXPECT_EQ(page.duplicateSimpleCount() - duplicatesBefore, 2);
    EXPECT_EQ(page.duplicateSampleSize() - duplicateBytesBefore, 2 * size);
    // The last texture kept is the 64 by 64 one, which adds its own bytes to the four small ones.
    EXPECT_EQ(page.sampleSize() - bytesBefore, 4 * size + kept.back()->MemoryBytes());
    EXPECT_TRUE(std::is_sorted(page.samples().begin(), page.samples().end(), DebugMemoryProfilerPanel::SampleComparer));
}

TEST(MemoryProfilerOrderTest, EntriesOfOneSizeListTheirClassesAndNamesAsTheyAreRead) {
    // Of equal sizes, classes and then names go as people read them: signs before digits before letters, letters
    // without regard to case, and lower case before upper case only where that is all that differs.
    std::vector<Sample> samples = {{"Bag", "Texture2D", 64}, {"bag", "Texture2D", 64},   {"10", "Texture2D", 64},
                                   {"_ui", "Texture2D", 64}, {"apple", "Texture2D", 64}, {"x", "material", 64},
                                   {"y", "Material", 128}};
    // Size comes first, larger before smaller: the entry of 128 bytes leads although its class
    // would not put it apart from the "material" of 64.
    std::sort(samples.begin(), samples.end(), DebugMemoryProfilerPanel::SampleComparer);
    std::vector<std::string> order;
    order.reserve(samples.size());
    for (const Sample& sample : samples) order.push_back(sample.Type + " " + sample.Name);
    EXPECT_THAT(order, testing::ElementsAre("Material y", "material x", "Texture2D _ui", "Texture2D 10",
                                            "Texture2D apple", "Texture2D bag", "Texture2D Bag"));
}

TEST_F(MemoryProfilerTest, ATextureLoadedTwiceIsMarkedAndShowsTwiceInTheComparisonExport) {
    // Keeps the export from opening anything on the machine running the test. The hook is static,
    // so it is cleared again at the end.
    engine::UrlOpener::redirect = [](const std::string&) {};
    DebugObjectProfilerPanel objects;
    // Taken before the textures exist, to give the second sample something to differ from; back()
    // then picks the latest comparison.
    objects.TakeSample();
    for (int i = 0; i < 2; ++i) Keep(New<engine::Texture2D>(300, 300), "背包图标");
    DebugMemoryProfilerPanel page(engine::ObjectKind::Texture, "Texture");
    page.TakeSample();
    const std::vector<Sample> icons = Named(page, "背包图标");
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_FALSE(icons[0].Highlight);
    EXPECT_TRUE(icons[1].Highlight);

    objects.TakeSample();
    const std::string path = objects.SaveTimeSample(objects.compareTimeSamples().back(), true);
    // Both textures fall into one row, since name, format and size agree, and the last column
    // holds their count of 2.
    EXPECT_THAT(ReadFile(path), HasSubstr("| 背包图标 | RGBA32 300x300 | 2 |"));
    engine::UrlOpener::redirect = nullptr;
}

TEST_F(MemoryProfilerTest, ThePageDrawsItsPromptAndThenTheSampleWithDuplicatesInYellow) {
    const Ref<DebugTool> tool = DebugTool::OpenOn(*MakeObject("CSDebug"));
    RunFrames();
    tool->minimize(false);
    const auto page = tool->root()->GetPanel<DebugMemoryProfilerPanel>("Profiler/Memory/Texture");
    ASSERT_TRUE(page);
    ASSERT_TRUE(tool->root()->GetPanel<DebugMemoryProfilerPanel>("Profiler/Memory/All"));
    // "Profiler" comes after "Console", "MessageLog", "Hierarchy" and "Assets"; "Memory" after "Summary".
    tool->root()->OnToolbarIndex(4);
    const auto profiler = tool->root()->GetPanel<GUIPanelGroup>("Profiler");
    const auto memory = tool->root()->GetPanel<GUIPanelGroup>("Profiler/Memory");
    ASSERT_TRUE(profiler && memory);
    profiler->OnToolbarIndex(1);
    memory->OnToolbarIndex(1);
    // Nothing has been sampled yet, so this image shows the page's prompt.
    test::SavePng(Render(), "memory_profiler_prompt");

    for (int i = 0; i < 2; ++i) Keep(New<engine::Texture2D>(300, 300), "背包图标");
    page->TakeSample();
    const engine::Image shown = Render();
    test::SavePng(shown, "memory_profiler_texture");
    int yellow = 0;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            const engine::Color32 pixel = shown.At(x, y);
            // Strong red and green with weak blue. White text also has strong red and green but
            // fails on blue, so only the marked duplicate's row is meant to count.
            yellow += pixel.r > 150 && pixel.g > 150 && pixel.b < 80;
        }
    }
    EXPECT_GT(yellow, 100);
}

}  // namespace
}  // namespace qv
