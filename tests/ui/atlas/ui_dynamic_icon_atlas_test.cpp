/*
 * Tests the atlas for icons, which copies icons from a static atlas, or loose ones from files,
 * onto pages with shelves. The atlas first fetches a list of loose icons from a server; requests
 * made earlier wait for it. When the list names a loose icon, icons are gathered on dynamic pages,
 * and without a usable list the static atlas itself is the answer. The fixture runs a local server
 * for the list and the files, so a test must set its list and files before it asks the manager for
 * the atlas.
 */
#include "ui/atlas/ui_dynamic_icon_atlas.h"

#include <chrono>
#include <map>
#include <thread>

#include <gmock/gmock.h>

#include "atlas_fixture.h"
#include "base/file.h"
#include "base/json.h"
#include "base/md5.h"
#include "base/message/message.h"
#include "core/log_facades.h"
#include "core/px_out.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "game/cs_game_manager.h"
#include "resources/update/manifest.h"
#include "resources/update/resource_lists.proto.h"
#include "resources/update/versions.h"
#include "support/http_server.h"
#include "ui/atlas/cs_dynamic_sprite.h"
#include "ui/atlas/dynamic_tools.h"
#include "ui/atlas/ui_dynamic_sprite.h"
#include "widgets/dynamic_inter.h"

namespace qv {
namespace {

using namespace engine;
using testing::SizeIs;

// Serves both as the type of the atlas asked of the manager and as the resource type from which a
// loose icon's path is formed.
constexpr int kIcons = DynamicType::DY_ICON;

/// Where each icon lies in the static atlas, from its top left.
struct StaticIcon {
    const char* name;
    int x, y, width, height;
};

// The heights lie on and beside the limits of the shelves. "big" is only 10 high, but its width of
// 71 is above the largest size. The rectangles do not overlap and lie within the 256 by 128
// picture.
constexpr StaticIcon kStaticIcons[] = {
    {"i40", 0, 0, 40, 40},   {"i30", 40, 0, 20, 30},  {"i50", 60, 0, 20, 50}, {"i29", 80, 0, 20, 29},
    {"i60", 100, 0, 20, 60}, {"i70", 120, 0, 70, 70}, {"big", 0, 80, 71, 10},
};

class IconAtlasTest : public test::AtlasFixture {
protected:
    // Builds a static atlas as the game would find it: one texture, a record for each icon, and
    // registration with the game manager under the name "icon".
    IconAtlasTest() {
        const auto object = MakeObject("icon");
        const auto atlas = object->AttachComponent<widgets::UIAtlas>();
        const auto material = New<Material>(Shader::Find("Unlit/Transparent Colored"));
        material->MainTexture(New<Texture2D>(staticPicture));
        atlas->SpriteMaterial(material);
        for (const StaticIcon& icon : kStaticIcons) {
            atlas->Records()->Add(New<widgets::SpriteRecord>(icon.name, icon.x, icon.y, icon.width, icon.height));
        }
        CSGameManager::Instance()->AddDicDataAtlas("icon", object);
        staticAtlas = atlas;
        // The server is a member, so it is running before this body asks for its address. The
        // address and the version are put around the list's path, which gives the target
        // "/Model/Dy/DyJson.json?v=7".
        PXOut::URL_mServerResURL = server.Url("/");
        PXOut::CdnVersion = "?v=7";
    }

    /// The icon atlas, once it has its list.
    Ref<UIDynamicIconAtlas> Ready() {
        auto atlas = As<UIDynamicIconAtlas>(manager->GetAtals(kIcons));
        // Requests made after this are handled with the list known; tests of early requests fetch
        // the atlas themselves instead.
        Await([&] { return atlas->configLoaded(); });
        return atlas;
    }

    /// Requests the icon and runs frames until it is answered; null if it never is.
    Ref<widgets::UIAtlas> Request(UIDynamicIconAtlas& atlas, std::string_view name) {
        test::Answers answers;
        atlas.GetSprite(kIcons, name, answers.Callback());
        // A download runs on threads of its own, which frames without sleeping would outrun.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Gives up after ten seconds, so a request that is never answered makes the test fail and
        // not hang.
        while (answers.calls.empty() && std::chrono::steady_clock::now() < deadline) {
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // An answer that carries no page gives null too, so a null result does not tell a refusal
        // from silence.
        return answers.calls.empty() ? nullptr : answers.calls[0].first;
    }

    /// Puts the pictures on the server, as files that the resource list names and the data folder lacks.
    void Serve(const std::map<std::string, std::string>& pictures) {
        // The version selected here, 1.1, is part of the path under which the files are served
        // below, so the two have to agree.
        Versions::ParseParameterList(*Json::Parse(R"({"resUrl": ")" + server.Url() + R"("})"));
        Versions::SelectServer("1.1");
        const auto list = New<TABLE::RESOURCELISTARRAY>();
        for (const auto& [name, content] : pictures) {
            const std::string path = Versions::GetRelateName(name, kIcons);
            const auto row = New<TABLE::RESOURCELIST>();
            row->name(path);
            // Length and checksum are taken from the same bytes that the server hands out, so the
            // list and the download match.
            row->length(static_cast<int>(content.size()));
            row->resType("2");
            row->md5(Md5::Of(AsBytes(content)));
            list->rows()->Add(row);
            // For "loose" the key is "/Android/1.1/Model/Dy/loose", the path that the server then
            // sees in the call.
            served["/Android/1.1/" + path] = content;
        }
        const std::string path = home / "list.bytes";
        File::Create(path).Write(Encode(*list));
        // The list goes through a file because the manifest loads from a path. The new manifest
        // replaces the global one, so this has to come before the first request for a loose icon.
        Versions::Manifest = New<Manifest>();
        ASSERT_TRUE(Versions::Manifest->Load(path));
    }

    // The expected pixels are cut from the picture that the static atlas was built on, so a copy
    // on a page can be compared directly. A name that is not in the table gives an empty image.
    static Image StaticPixels(std::string_view name) {
        for (const StaticIcon& icon : kStaticIcons) {
            if (icon.name == name) return Cut(staticPicture, icon.x, icon.y, icon.width, icon.height);
        }
        return {};
    }

    // One picture for the whole class: the constructor's texture and StaticPixels must have the
    // same source.
    static inline const Image staticPicture = Pattern(256, 128, 3);
    std::string list = R"(["loose"])";
    // Written before the atlas asks for anything.
    std::map<std::string, std::string> served;
    // Declared after the list and the files that its handler reads, so it is destroyed before
    // them. The handler looks at the list when a call comes in, so a test may change it up to that
    // moment. A path that is not served gets a 404.
    test::HttpServer server{[this](const test::HttpCall& call) {
        if (call.path == "/Model/Dy/DyJson.json") return test::HttpReply{list};
        const auto file = served.find(call.path);
        return file == served.end() ? test::HttpReply{"", 404} : test::HttpReply{file->second};
    }};
    Ref<widgets::UIAtlas> staticAtlas;
};

TEST_F(IconAtlasTest, IconsGoOnShelvesChosenByStrictHeightTests) {
    struct Case {
        std::vector<const char*> icons;
        // Where the last one lands.
        int x, y;
    };
    // Icons start 1 from the edge and keep a gap of 1. After i30, 20 wide, the next one starts at
    // 1 + 20 + 1 = 22; after a shelf of 30, the next shelf starts at 1 + 30 + 1 = 32. A height
    // equal to a shelf's still joins it, but 30 or 50 opens the next larger shelf.
    const Case cases[] = {
        {{"i40"}, 1, 1},         {{"i40", "i60"}, 1, 52},  // the first shelf is 50 high, with a gap of 1 after it
        {{"i30", "i50"}, 22, 1},                           // 30 high opens a shelf of 50, which takes 50
        {{"i50", "i60"}, 22, 1},                           // 50 high opens a shelf of 60
        {{"i29", "i30"}, 22, 1},                           // 29 high opens a shelf of 30
        {{"i29", "i40"}, 1, 32},                           // which does not take 40
        {{"i70", "i40"}, 72, 1},                           // 70 is still shelved, on a shelf of 70
    };
    for (const Case& c : cases) {
        // The atlas is destroyed at the end of each case, so this one is new and its first shelf
        // is empty.
        const auto atlas = Ready();
        Ref<widgets::UIAtlas> page;
        // Each icon is answered before the next is requested, which fixes the order of placement.
        for (const char* icon : c.icons) page = Request(*atlas, icon);
        ASSERT_TRUE(page) << c.icons.back();
        // The fixture's list names a loose icon, so a static one is copied to a dynamic page and
        // not answered with the static atlas.
        ASSERT_NE(page, staticAtlas);
        const auto record = page->FindRecord(c.icons.back());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->x, c.x) << c.icons.front() << " then " << c.icons.back();
        EXPECT_EQ(record->y, c.y) << c.icons.front() << " then " << c.icons.back();
        EXPECT_EQ(record->height, StaticPixels(c.icons.back()).Height()) << "the icon's own height";
        EXPECT_EQ(PixelsOf(*page, *record), StaticPixels(c.icons.back())) << c.icons.back();
        EXPECT_THAT(atlas->FreeAreas(0), SizeIs(0)) << "shelf pages are not the general packer's";
        manager->DestroyAtlases();
    }
    log.Take();
}

TEST_F(IconAtlasTest, AnIconAboveSeventyIsLoggedAndPackedByTheGeneralPacker) {
    const auto atlas = Ready();
    const auto shelved = Request(*atlas, "i70");
    const auto big = Request(*atlas, "big");
    ASSERT_TRUE(shelved);
    ASSERT_TRUE(big);
    EXPECT_NE(big, shelved);
    // The shelves are on page 0, so the general packer opens page 1 for this icon. Packing it
    // leaves two free areas there, to the right and below.
    EXPECT_EQ(big->Owner()->Name(), "SIZE_2048 ---> 1");
    EXPECT_EQ(PixelsOf(*big, *big->FindRecord("big")), StaticPixels("big"));
    EXPECT_THAT(atlas->FreeAreas(1), SizeIs(2));
    // The message is expected exactly when logging is enabled, so the test holds with either
    // setting.
    EXPECT_EQ(log.Contains("Iconbig过大: (71, 10), 最大尺寸: 70. 请重新输出图片或调整最大尺寸"), kEnableLog);
    log.Take();
}

TEST_F(IconAtlasTest, StaticIconsAndLooseOnesFromTheServerMatchTheirSourcesInOneDrawCall) {
    const Image loose = Pattern(24, 18, 5);
    Serve({{"loose", loose.EncodePng()}});
    const auto atlas = As<UIDynamicIconAtlas>(manager->GetAtals(kIcons));
    test::Answers early;
    test::Answers earlyLoose;
    // Both requests are made before the list can have arrived, one for an icon in the static atlas
    // and one for a loose icon.
    atlas->GetSprite(kIcons, "i40", early.Callback());
    atlas->GetSprite(kIcons, "loose", earlyLoose.Callback());
    EXPECT_FALSE(atlas->configLoaded());
    Await([&] { return !early.calls.empty(); });
    ASSERT_THAT(early.calls, SizeIs(1));
    ASSERT_TRUE(early.calls[0].first) << "an early request is answered once the list names a loose icon";
    EXPECT_NE(early.calls[0].first, staticAtlas);
    EXPECT_EQ(log.Contains("散图里面包含 loose"), kEnableLog);

    const auto page = Request(*atlas, "i30");
    ASSERT_EQ(page, early.calls[0].first);
    // Static and loose icons have to share a page here, since the single draw call below depends
    // on it.
    ASSERT_EQ(Request(*atlas, "loose"), page);
    ASSERT_THAT(earlyLoose.calls, SizeIs(1)) << "an early request for a loose icon loads it";
    EXPECT_EQ(earlyLoose.calls[0].first, page);
    EXPECT_EQ(PixelsOf(*page, *page->FindRecord("loose")), loose);
    // Neither the repeated request for the loose icon nor those for static ones cause a call of
    // their own.
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 2u) << "the list once, and the loose icon";
    EXPECT_EQ(calls[0].target, "/Model/Dy/DyJson.json?v=7");
    EXPECT_EQ(calls[1].path, "/Android/1.1/Model/Dy/loose");

    // The areas lie side by side, from 0 to 40, 50 to 70 and 80 to 104, within the screen's width
    // of 128.
    const auto i40 = Show(page, "i40", {0, 0, 40, 40});
    const auto i30 = Show(page, "i30", {50, 0, 20, 30});
    const auto shownLoose = Show(page, "loose", {80, 0, 24, 18});
    const Image frame = Render();
    test::SavePng(frame, "dynamic_icons");
    EXPECT_THAT(panel->drawCalls, SizeIs(1));
    // The sprites stand on the bottom edge, so reading upwards from row 0 gives the same row order
    // as the cut pictures.
    const auto shown = [&](int left, int width, int height) {
        Image part(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) part.At(x, y) = frame.At(left + x, y);
        }
        return part;
    };
    EXPECT_EQ(shown(0, 40, 40), StaticPixels("i40"));
    EXPECT_EQ(shown(50, 20, 30), StaticPixels("i30"));
    EXPECT_EQ(shown(80, 24, 18), loose);
    log.Take();
}

TEST_F(IconAtlasTest, AListThatNamesAStaticIconMakesItLoadAsALooseOne) {
    const Image replacement = Pattern(40, 40, 9);
    PutPicture("i40", replacement);
    // The static atlas has this name as well, with other pixels, so the comparison shows which
    // source was used. The replacement lies in the data folder, and the server is asked only for
    // the list.
    list = R"(["i40"])";
    const auto page = Request(*Ready(), "i40");
    ASSERT_TRUE(page);
    EXPECT_EQ(PixelsOf(*page, *page->FindRecord("i40")), replacement);
    EXPECT_EQ(log.Contains("开始回调"), kEnableLog);
    log.Take();
}

TEST_F(IconAtlasTest, WithoutAUsableListStaticIconsAreAnsweredWithTheStaticAtlasEarlyRequestsToo) {
    // A well-formed list that names one icon, but whose name alone is 2 << 20 = 2097152 letters
    // long. The other bodies are an empty list, text that is no JSON, and an array without a
    // single string.
    const std::string huge = "[\"" + std::string(2 << 20, 'a') + "\"]";
    for (const std::string& body : {std::string("[]"), std::string("not json"), std::string("[1, {}]"), huge}) {
        list = body;
        const auto atlas = As<UIDynamicIconAtlas>(manager->GetAtals(kIcons));
        test::Answers early;
        test::Answers unknown;
        atlas->GetSprite(kIcons, "i40", early.Callback());
        atlas->GetSprite(kIcons, "nope", unknown.Callback());
        // The configuration counts as loaded even when the list is of no use; otherwise early
        // requests would wait for ever.
        Await([&] { return atlas->configLoaded(); });
        EXPECT_TRUE(atlas->useOriginAtlas()) << body.substr(0, 10);
        // No frames run after the wait, so early requests must have been answered by the time the
        // configuration counts as loaded.
        ASSERT_THAT(early.calls, SizeIs(1)) << body.substr(0, 10);
        EXPECT_EQ(early.calls[0].first, staticAtlas);

        test::Answers later;
        atlas->GetSprite(kIcons, "i30", later.Callback());
        ASSERT_THAT(later.calls, SizeIs(1)) << "answered at once";
        EXPECT_EQ(later.calls[0].first, staticAtlas);
        RunFrames(3);
        EXPECT_TRUE(unknown.calls.empty()) << "a name that the static atlas lacks is not answered";
        EXPECT_THAT(atlas->GetLoadAtlas(), SizeIs(0));
        // The next body is fetched only by a new atlas, so this one has to go first.
        manager->DestroyAtlases();
    }
}

TEST_F(IconAtlasTest, WithTheServerDownEarlyRequestsForStaticIconsStillShow) {
    {
        // The server ends with this block, so its address stays well-formed but nothing answers
        // there any more.
        test::HttpServer gone{[](const test::HttpCall&) { return test::HttpReply{}; }};
        PXOut::URL_mServerResURL = gone.Url("/");
    }
    const auto atlas = As<UIDynamicIconAtlas>(manager->GetAtals(kIcons));
    test::Answers early;
    atlas->GetSprite(kIcons, "i40", early.Callback());
    Await([&] { return !early.calls.empty(); });
    ASSERT_THAT(early.calls, SizeIs(1)) << "an early request is answered while the server is down";
    EXPECT_EQ(early.calls[0].first, staticAtlas);

    Show(early.calls[0].first, "i40", {0, 0, 40, 40});
    const Image frame = Render();
    test::SavePng(frame, "icons_offline");
    // The sprite stands at the origin and both images count rows from the bottom, so the same
    // coordinates name the same pixel.
    EXPECT_THAT(frame.At(5, 5), test::IsColor(StaticPixels("i40").At(5, 5)));
}

TEST_F(IconAtlasTest, AListThatArrivesAfterTheAtlasIsDestroyedIsIgnored) {
    list = R"(["loose"])";
    test::HttpServer stalled{[](const test::HttpCall&) {
        test::HttpReply reply{R"(["loose"])"};
        // Holds the reply back before its first byte until Resume is called, so the test decides
        // when the list arrives.
        reply.stallAfter = 0;
        return reply;
    }};
    PXOut::URL_mServerResURL = stalled.Url("/");
    const auto atlas = As<UIDynamicIconAtlas>(manager->GetAtals(kIcons));
    test::Answers early;
    atlas->GetSprite(kIcons, "i40", early.Callback());
    // The request must have reached the server before the atlas is destroyed; otherwise there
    // would be no list under way to arrive late.
    stalled.AwaitCalls(1);
    manager->DestroyAtlases();
    stalled.Resume();
    // Time for the list to come in and be handled, before the test checks that nothing was
    // answered or loaded.
    RunFor(0.5);
    EXPECT_TRUE(early.calls.empty());
    EXPECT_FALSE(atlas->configLoaded());
    EXPECT_THAT(atlas->GetLoadAtlas(), SizeIs(0));
}

TEST_F(IconAtlasTest, ADynamicSpriteSwitchedBeforeItsAnswerShowsTheLaterName) {
    // Colour and size both differ, so the width, the height and a single pixel each tell which
    // picture is shown.
    PutPicture("a", Image(6, 6, Color32(255, 0, 0, 255)));
    PutPicture("b", Image(10, 4, Color32(0, 0, 255, 255)));
    list = R"(["a", "b"])";
    const auto object = MakeObject("Dynamic");
    object->GetTransform()->SetParent(panel->GetTransform(), false);
    const auto sprite = object->AttachComponent<CSDynamicSprite>();
    sprite->pivot(QVWidget::Pivot::BottomLeft);
    sprite->GetTransform()->LocalPosition({0, 0, 0});
    sprite->isMakePixelPerfect(true);
    sprite->spriteName("a");
    EXPECT_EQ(sprite->spriteName(), "") << "nothing shows while the picture loads";
    sprite->spriteName("b");
    Await([&] { return sprite->spriteName() == "b"; });
    // Further frames let an answer for "a" arrive late; it must not replace "b".
    RunFrames(3);
    EXPECT_EQ(sprite->spriteName(), "b");
    EXPECT_EQ(sprite->width(), 10);
    EXPECT_EQ(sprite->height(), 4);
    const Image frame = Render();
    test::SavePng(frame, "dynamic_sprite");
    EXPECT_THAT(frame.At(1, 1), test::IsColor(Color32(0, 0, 255, 255)));
    // Column 12 lies just beyond the 10 pixels of "b", so the background shows there.
    EXPECT_THAT(frame.At(12, 1), test::IsColor(Color32(0, 0, 0, 255)));
    log.Take();
}

TEST_F(IconAtlasTest, AWidgetSpriteReachesTheAtlasOnlyThroughThePublishedService) {
    // An empty list makes the static atlas the answer, which the sprite can be checked against.
    list = "[]";
    ASSERT_EQ(widgets::DynamicInter::IDynamicAtlasManager, manager) << "the game manager publishes it";
    const auto sprite = MakeObject("Widget")->AttachComponent<UIDynamicSprite>();
    sprite->spriteName("i40");
    EXPECT_EQ(sprite->spriteName(), "");
    Await([&] { return sprite->spriteName() == "i40"; });
    EXPECT_EQ(sprite->Atlas(), staticAtlas);

    // With nothing published, the second sprite keeps the name it was asked to show but gets no
    // atlas. Its type, set to 0 here, is replaced by the default when the name is set.
    widgets::DynamicInter::IDynamicAtlasManager = nullptr;
    const auto unserved = MakeObject("Unserved")->AttachComponent<UIDynamicSprite>();
    unserved->mDynamicType = 0;
    unserved->spriteName("i30");
    RunFrames(3);
    EXPECT_EQ(unserved->showSprite(), "i30");
    EXPECT_FALSE(unserved->Atlas());
    EXPECT_EQ(unserved->mDynamicType, UIDynamicSprite::mDefaultDynamicType);
}

TEST_F(IconAtlasTest, ADynamicSpriteAsksTheManagerAgainOnceItsAtlasIsDestroyed) {
    list = "[]";
    const auto sprite = MakeObject("Dynamic")->AttachComponent<CSDynamicSprite>();
    sprite->spriteName("i40");
    Await([&] { return sprite->spriteName() == "i40"; });
    // The sprite has already had an answer through this atlas, so the next name tests that it does
    // not go on using the destroyed one.
    manager->DestroyAtlases();
    sprite->spriteName("i30");
    Await([&] { return sprite->spriteName() == "i30"; });
    EXPECT_EQ(sprite->atlas(), staticAtlas);
}

}  // namespace
}  // namespace qv
