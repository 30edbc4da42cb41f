/*
 * Writes small bundles to disk and checks how they are opened, searched, loaded, unloaded and
 * released. The tests share one path in the fixture, and a test writes its content there before
 * opening it. Asynchronous requests are finished by running frames, so a frame run stands between
 * starting a request and reading its result. An asset that is still loaded is handed out again as
 * the same object, which several tests rely on when they compare references.
 */
#include "engine/assets/bundle.h"

#include <gmock/gmock.h>

#include "base/file.h"
#include "engine/assets/dependency_manifest.h"
#include "engine/assets/loaded_assets.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "support/bundle_writer.h"
#include "support/world_fixture.h"

namespace qv::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class Bundles : public test::WorldFixture {
protected:
    Ref<Bundle> Open(const std::vector<test::BundleEntry>& entries) {
        test::WriteBundle(path, entries);
        return Bundle::Open(path);
    }

    // The sound is 4000 silent samples on one channel at 8000 per second, which gives the length
    // of 0.5 seconds checked below.
    static std::string Wav() { return std::string(AsText(EncodeWav({1, 8000, std::vector<std::int16_t>(4000)}))); }

    const std::string path = home / "ui/bundle";
};

TEST_F(Bundles, AssetsAreListedInOrderAndFoundByNameAndKind) {
    // The entries cover the naming rules. The byte order mark is dropped from the text, and the
    // directory entry is not listed. Only the last extension may be left off, so "a.b" finds
    // "a.b.bytes" but "a" does not. Two entries share the short name "z": the requested type picks
    // between them, and without a type the first in order wins.
    const auto bundle = Open({{"z.txt", "\xEF\xBB\xBF你好"}, {"dir/", ""}, {"z.wav", Wav()}, {"a.b.bytes", "data"}});
    // The open bundle must not need its file any more, so all the loads below work after the file
    // is gone.
    DeleteFile(path);

    EXPECT_THAT(bundle->AssetNames(), ElementsAre("z.txt", "z.wav", "a.b.bytes"));
    EXPECT_EQ(bundle->Load<TextAsset>("z")->Text(), "你好");
    EXPECT_EQ(bundle->Load<AudioClip>("z")->Length(), 0.5f);
    EXPECT_EQ(bundle->Load("z"), bundle->Load("z.txt"));
    EXPECT_EQ(bundle->Load("a.b")->Name(), "a.b");
    EXPECT_FALSE(bundle->Load("a"));
    EXPECT_FALSE(bundle->Load<AudioClip>("z.txt"));

    // Data hands out bytes of the caller's own: changing them must leave the loaded asset as it
    // was.
    bundle->Load<TextAsset>("a.b")->Data()[0] = 'X';
    EXPECT_EQ(bundle->Load<TextAsset>("a.b")->Text(), "data");
    EXPECT_THAT(log.Messages(), IsEmpty());
}

TEST_F(Bundles, PicturesAndFontsAreDecoded) {
    Image picture(2, 3);
    // One coloured pixel in the far corner of a picture that is not square shows up any flip,
    // swapped axis or swapped colour channel.
    picture.At(1, 2) = {10, 20, 30, 40};
    const auto bundle =
        Open({{"icon.png", picture.EncodePng()}, {"simhei.ttc", ReadFile(Font::kInstalledFile)}, {"bad.ttf", "?"}});
    const auto loading = bundle->LoadAsync(TypeOf<Texture>(), "icon");
    RunFrames();

    EXPECT_EQ(Cast<Texture2D>(loading->Result())->Read(), picture);
    const auto font = bundle->Load<Font>("simhei");
    // Loading a font also makes it available to Font::Find under its short name.
    EXPECT_EQ(Font::Find("simhei"), font);
    EXPECT_GT(font->LineHeight(20), 20);
    EXPECT_FALSE(bundle->Load("bad"));
}

TEST_F(Bundles, OpeningBehindAPrefixAndLoadingTakeAFrameEach) {
    // The bundle starts after 50 other bytes, and OpenAsync has to be given the same offset to
    // find it.
    test::WriteBundle(path, {{"code.bytes", "image"}}, 50);
    const auto opening = Bundle::OpenAsync(path, 50);
    EXPECT_FALSE(opening->IsDone());
    RunFrames();
    ASSERT_TRUE(opening->IsDone());

    const auto first = opening->Result()->LoadAsync("code");
    const auto second = opening->Result()->LoadAsync(TypeOf<TextAsset>(), "code.bytes");
    const auto missing = opening->Result()->LoadAsync("other");
    EXPECT_FALSE(first->IsDone());
    RunFrames();

    EXPECT_EQ(Cast<TextAsset>(first->Result())->Text(), "image");
    // Two requests for one asset, by short and by full name and under way together, must end in a
    // single object.
    EXPECT_EQ(first->Result(), second->Result());
    EXPECT_TRUE(missing->IsDone() && !missing->Result());
}

TEST_F(Bundles, WhatIsMissingIsSilentAndWhatIsDamagedLogsOneLine) {
    // Runs one attempt and a frame, then takes what was logged. Taking empties the log, so a later
    // count covers its own attempt only.
    const auto errorsOf = [&](const Action& attempt) {
        attempt();
        RunFrames();
        return log.Take();
    };
    // Nothing has been written to the path yet, so the file is missing rather than damaged.
    EXPECT_THAT(errorsOf([&] { EXPECT_FALSE(Bundle::Open(path)); }), IsEmpty());

    const auto bundle = Open({{"noise.wav", "RIFF noise"}, {"list.manifest", "[1]"}, {"good.txt", "good"}});
    EXPECT_THAT(errorsOf([&] { EXPECT_FALSE(bundle->Load("list")); }), SizeIs(1));
    Ref<AssetRequest> load;
    EXPECT_THAT(errorsOf([&] { load = bundle->LoadAsync("noise"); }), SizeIs(1));
    // A failed load still completes, with an empty result, so a caller waiting for IsDone is not
    // left hanging.
    EXPECT_TRUE(load->IsDone() && !load->Result());
    EXPECT_TRUE(bundle->Load("good"));

    // The offset lies far beyond the end of this small file, which counts as damage and not as a
    // missing file.
    EXPECT_THAT(errorsOf([&] { EXPECT_FALSE(Bundle::Open(path, 1'000'000)); }), SizeIs(1));
    ReplaceFile(path, ReadFile(path).substr(0, 60));
    Ref<BundleRequest> opening;
    EXPECT_THAT(errorsOf([&] { opening = Bundle::OpenAsync(path); }), SizeIs(1));
    EXPECT_TRUE(opening->IsDone() && !opening->Result());
}

TEST_F(Bundles, UnloadingTakesTheLoadedObjectsOnlyWhenAsked) {
    for (const bool destroyLoaded : {false, true}) {
        const auto bundle = Open({{"a.txt", "a"}, {"b.txt", "b"}});
        const auto loaded = bundle->Load("a");
        const auto underWay = bundle->LoadAsync("b");
        EXPECT_EQ(Bundle::FindOpen("ui/bundle"), bundle);

        bundle->Unload(destroyLoaded);
        // The second call must do nothing, although it asks for destruction: in the pass with
        // false, the loaded object is expected to survive it.
        bundle->Unload(true);
        RunFrames();

        EXPECT_EQ(loaded->IsDestroyed(), destroyLoaded);
        // The load of "b" was still pending when the bundle was unloaded. It has to finish empty
        // in both passes.
        EXPECT_TRUE(underWay->IsDone() && !underWay->Result());
        EXPECT_TRUE(Bundle::FindOpen("ui/bundle").IsEmpty());
        EXPECT_THROW(bundle->Load("a"), ObjectDisposedError);
    }
}

TEST_F(Bundles, OnlyUnreferencedAssetsAreReleasedAndTheyLoadAgain) {
    const auto bundle = Open({{"kept.txt", "kept"}, {"dropped.txt", "dropped"}});
    const auto kept = bundle->Load("kept");
    // A weak reference does not keep the asset in use. It is still there after a frame, because
    // unreferenced assets stay loaded until a release is requested.
    const Weak<EngineObject> dropped = bundle->Load("dropped");
    RunFrames();
    ASSERT_TRUE(dropped);

    const auto release = LoadedAssets::ReleaseUnreferenced();
    ASSERT_TRUE(RunUntil([&] { return release->IsDone(); }));

    EXPECT_TRUE(kept);
    EXPECT_EQ(dropped.Get(), nullptr);
    EXPECT_EQ(bundle->Load<TextAsset>("dropped")->Text(), "dropped");
}

TEST_F(Bundles, DependenciesComeOnceEachAfterThoseTheyNeed) {
    test::WriteManifestBundle(path, R"({"bag": ["icons", "frame"], "icons": ["shared"], "frame": ["shared", "bag"]})");
    const auto manifest = Bundle::Open(path)->Load<DependencyManifest>(DependencyManifest::kAssetName);

    // The walk puts an asset after its own needs: "icons" first brings in "shared", then comes
    // itself, then "frame". "shared" is not repeated for "frame", and the way back from "frame" to
    // "bag" neither loops nor lists "bag" itself.
    EXPECT_THAT(manifest->AllDependencies("bag"), ElementsAre("shared", "icons", "frame"));
    EXPECT_THAT(manifest->AllDependencies("unknown"), IsEmpty());
}

}  // namespace
}  // namespace qv::engine
