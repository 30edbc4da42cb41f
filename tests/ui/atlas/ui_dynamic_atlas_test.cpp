/*
 * Tests the general packer, which places pictures on pages by splitting free rectangles, and the
 * requests that load a picture, copy it to a page and answer callbacks. The layout tests drive a
 * Packer directly; the request tests go through the manager's atlas with files from the fixture.
 * Answers usually come some frames after the request, so the tests run frames until a callback has
 * fired.
 */
#include "ui/atlas/ui_dynamic_atlas.h"

#include <gmock/gmock.h>

#include "atlas_fixture.h"
#include "resources/resource_type.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::SizeIs;

constexpr int kGeneralType = 5;
constexpr int kIcons = ResourceType::UIDynamicIcon;

/// The general packer, opened up so that a test can lay out free space as it likes.
class Packer final : public UIDynamicAtlas {
public:
    using UIDynamicAtlas::CreateNewAtlas;
    using UIDynamicAtlas::InsertArea;

    // The page must exist already: at() throws for an index that CreateNewAtlas has not yet added.
    void SetFreeAreas(int page, std::vector<RectangleRect> areas) { mFreeAreasList.at(page) = std::move(areas); }
};

class DynamicAtlasTest : public test::AtlasFixture {
protected:
    // Pages are 1024 on a side, which makes 1024 the largest width or height that fits.
    DynamicAtlasTest() { packer->Init(1024); }

    Ref<UIDynamicAtlas> General() { return As<UIDynamicAtlas>(manager->GetAtals(kGeneralType)); }
    Ref<CSResource> FileOf(std::string_view name) const {
        // Null once the resource manager no longer holds the file, which is how the tests see that
        // a picture was released.
        return resources->GetRes(Versions::RelateGetPath(Versions::GetRelateName(name, kIcons)));
    }

    Ref<Packer> packer = New<Packer>();
};

TEST_F(DynamicAtlasTest, PackingSplitsTheFreeRectangleIntoARightAndALowerRemainder) {
    const auto first = packer->InsertArea(100, 100);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->area, (RectangleRect{0, 0, 100, 100}));
    // The right remainder is only as high as the placed picture, 1024 - 100 = 924 wide and 100
    // high. The lower one keeps the full width and is 924 high. The second picture then goes into
    // the right one, at x 100.
    EXPECT_THAT(packer->FreeAreas(0), ElementsAre(RectangleRect{100, 0, 924, 100}, RectangleRect{0, 100, 1024, 924}));
    const auto second = packer->InsertArea(100, 100);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->area, (RectangleRect{100, 0, 100, 100}));
    EXPECT_EQ(second->page, 0);
    EXPECT_EQ(packer->GetLoadAtlas()[0]->Owner()->Name(), "SIZE_1024 ---> 0");
}

TEST_F(DynamicAtlasTest, ALaterRectangleWinsOnlyWhenItsHeightIsBelowBothSidesOfTheChoice) {
    struct Case {
        RectangleRect first;
        RectangleRect second;
        int expectedX;
    };
    // The first rectangle that fits is the choice until a later one beats it. In the first case
    // 120 is below 300 and 200, so x is 400; in the third, 200 is not below 150, so x stays 0.
    const Case cases[] = {
        {{0, 0, 300, 200}, {400, 0, 150, 120}, 400},
        {{0, 0, 300, 200}, {400, 0, 500, 150}, 400},  // wider, but 150 is below 300 and 200
        {{0, 0, 150, 120}, {400, 0, 300, 200}, 0},
        {{0, 0, 300, 110}, {400, 0, 100, 100}, 400},
        {{0, 0, 100, 300}, {400, 0, 400, 200}, 0},  // 200 is not below the choice's width of 100
    };
    for (const Case& c : cases) {
        // A new packer for each case keeps its page at index 0, with no free space left over from
        // the case before.
        const auto atlas = New<Packer>();
        atlas->Init(1024);
        atlas->CreateNewAtlas(true);
        atlas->SetFreeAreas(0, {c.first, c.second});
        const auto placed = atlas->InsertArea(100, 100);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->area.x, c.expectedX) << c.first.width << "x" << c.first.height;
        atlas->DestroyAtlas();
    }
}

TEST_F(DynamicAtlasTest, PagesAreSearchedNewestFirstAndAWholePageAlwaysGetsANewOne) {
    packer->CreateNewAtlas(true);
    packer->CreateNewAtlas(true);
    packer->SetFreeAreas(0, {{0, 0, 20, 20}});
    packer->SetFreeAreas(1, {{0, 0, 500, 500}});
    // Page 0 has a free area that would take 10 by 10 too, and a tighter one, but page 1 is newer
    // and is searched first.
    EXPECT_EQ(packer->InsertArea(10, 10)->page, 1);

    const auto whole = packer->InsertArea(1024, 1024);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->page, 2);
    EXPECT_THAT(packer->GetLoadAtlas(), SizeIs(3));
    // A picture as large as the page leaves no remainder, and none of zero size is recorded.
    EXPECT_THAT(packer->FreeAreas(2), SizeIs(0));

    // One pixel too many in either direction is refused, and the page count below shows that no
    // page was made for it.
    EXPECT_FALSE(packer->InsertArea(1025, 10));
    EXPECT_FALSE(packer->InsertArea(10, 1025));
    EXPECT_THAT(packer->GetLoadAtlas(), SizeIs(3));
}

TEST_F(DynamicAtlasTest, TwoEarlyRequestsShareOneLoadAndOneCopyThatMatchesThePicture) {
    const Image picture = Pattern(20, 12, 1);
    PutPicture("hero", picture);
    const auto atlas = General();
    test::Answers first;
    test::Answers second;
    atlas->GetSprite(kIcons, "hero", first.Callback());
    atlas->GetSprite(kIcons, "hero", second.Callback());
    // Even the first request returns before its answer comes, because the picture has still to be
    // loaded.
    EXPECT_TRUE(first.calls.empty());
    Await([&] { return !first.calls.empty() && !second.calls.empty(); });

    ASSERT_THAT(first.calls, SizeIs(1));
    ASSERT_THAT(second.calls, SizeIs(1));
    const auto page = first.calls[0].first;
    ASSERT_TRUE(page);
    EXPECT_EQ(second.calls[0].first, page);
    EXPECT_EQ(first.calls[0].second, "hero");
    // One record on the page shows that the second request did not add a copy of its own.
    ASSERT_EQ(page->Records()->Count(), 1);
    EXPECT_EQ(PixelsOf(*page, *page->FindRecord("hero")), picture);
    EXPECT_FALSE(FileOf("hero")) << "the loaded picture is released once it is copied";
    EXPECT_EQ(atlas->PendingCount(), 0);

    test::Answers third;
    atlas->GetSprite(kIcons, "hero", third.Callback());
    ASSERT_THAT(third.calls, SizeIs(1)) << "a sprite on a page is answered before the request returns";
    EXPECT_EQ(third.calls[0].first, page);
    EXPECT_EQ(page->Records()->Count(), 1);
}

TEST_F(DynamicAtlasTest, APictureThatCannotBeUsedIsAnsweredWithNoneAndRemembered) {
    PutFile("broken", "not a picture");
    // One pixel wider than a page. The picture itself decodes, so this covers a refusal by the
    // packer, while "broken" covers a failed load.
    PutPicture("huge", Image(1025, 4, Color32(9, 9, 9, 255)));
    const auto atlas = General();
    for (const char* name : {"broken", "huge"}) {
        test::Answers answers;
        atlas->GetSprite(kIcons, name, answers.Callback());
        Await([&] { return !answers.calls.empty(); });
        ASSERT_THAT(answers.calls, SizeIs(1)) << name;
        EXPECT_FALSE(answers.calls[0].first) << name;

        test::Answers again;
        atlas->GetSprite(kIcons, name, again.Callback());
        // No frames run between the second request and this check, so the answer must come from
        // the remembered failure and not from another load.
        ASSERT_THAT(again.calls, SizeIs(1)) << name;
        EXPECT_FALSE(again.calls[0].first) << name;
        EXPECT_FALSE(FileOf(name)) << name << " is not loaded again";
    }
    EXPECT_THAT(atlas->GetLoadAtlas(), SizeIs(0));
    EXPECT_EQ(atlas->PendingCount(), 0);
}

TEST_F(DynamicAtlasTest, AnEmptyNameIsNeverAnswered) {
    const auto atlas = General();
    test::Answers answers;
    atlas->GetSprite(kIcons, "", answers.Callback());
    // The frames give a wrong answer the time to arrive before its absence is checked.
    RunFrames(3);
    EXPECT_TRUE(answers.calls.empty());
    EXPECT_EQ(atlas->PendingCount(), 0);
}

TEST_F(DynamicAtlasTest, ALoadThatFinishesAfterTheAtlasIsDestroyedIsIgnored) {
    PutPicture("late", Pattern(8, 8, 2));
    const auto atlas = General();
    test::Answers answers;
    atlas->GetSprite(kIcons, "late", answers.Callback());
    // The test holds the file itself, so that it can still wait for the load to end after the
    // atlas has gone.
    const auto file = FileOf("late");
    ASSERT_TRUE(file);
    manager->DestroyAtlases();
    Await([&] { return file->IsDone(); });
    // Two more frames after the load is done, so that its completion has been handled before the
    // checks.
    RunFrames(2);
    EXPECT_TRUE(answers.calls.empty());
    EXPECT_THAT(atlas->GetLoadAtlas(), SizeIs(0));
    EXPECT_FALSE(FileOf("late")) << "the picture is released all the same";
    EXPECT_NE(As<UIDynamicAtlas>(manager->GetAtals(kGeneralType)), atlas) << "the manager makes a new atlas";
}

}  // namespace
}  // namespace qv
