/*
 * Follows single files from the request through loading and callbacks to the unload, and checks
 * the copies that a loaded file hands out. A request puts a file in the queue and takes a
 * reference; the frames then run by the test read it, move it to the loaded table and call the
 * waiting handlers. Status, count, error and callback list on the file show how far it has come.
 * Handlers add tags to one shared string, so a single comparison proves both their order and how
 * often they ran. The last two tests skip loading and wrap ready-made assets.
 */
#include "resources/cs_resource.h"

#include <filesystem>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/error.h"
#include "base/file.h"
#include "engine/assets/bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "resources/update/versions.h"
#include "support/game_fixture.h"
#include "support/sounds.h"

namespace qv::test {
namespace {

using testing::HasSubstr;

class ResourceFiles : public GameFixture {
protected:
    /// Notes the tag of each completion, with "!" after it for a failure.
    CSResource::Handler Note(std::string tag) {
        return [this, tag = std::move(tag)](const Ref<CSResource>& file) { calls += tag + (file->error ? "!" : ""); };
    }

    // Only for files whose kept asset is a text.
    static std::string Text(const CSResource& file) { return file.Get<engine::TextAsset>()->Text(); }

    std::string calls;
};

TEST_F(ResourceFiles, TenFilesLoadAtOnceAndTheRestWaitInRequestOrder) {
    std::vector<Ref<CSResource>> files;
    // Eleven files for ten places: the last one is still waiting after the first frame and is read
    // in the second.
    for (int number = 0; number < 11; ++number) {
        const std::string name = fmt::format("t{}.bytes", number);
        PutFile("Table/" + name, name);
        files.push_back(resources->AddQueue(name, ResourceType::TableBytes));
    }
    // A raw file is read in the frame in which its turn comes.
    RunFrames();
    for (int number = 0; number < 10; ++number) EXPECT_EQ(files[number]->status, LoadableStatus::Success);
    EXPECT_EQ(files[10]->status, LoadableStatus::PreLoading);
    RunFrames();
    ASSERT_EQ(files[10]->status, LoadableStatus::Success);
    // Each file contains its own name, so this also proves that the right file was read.
    EXPECT_EQ(AsText(files[10]->MirroyBytes->Span()), "t10.bytes");
    EXPECT_EQ(files[10]->Path, DataPath("Table/t10.bytes"));
}

TEST_F(ResourceFiles, CallbacksRunOnceTheLatestFirstAlsoAfterAFailure) {
    PutBundle("Model/Effect/empty", {});
    // Kept in a variable because the same handler is registered twice further down.
    const auto first = Note("a");
    const auto file = resources->AddQueue("empty", ResourceType::Effect, first);
    EXPECT_EQ(resources->AddQueue("empty", ResourceType::Effect, Note("b")), file);
    // Registered once, and now the latest.
    resources->AddQueue("empty", ResourceType::Effect, first);
    // Each request takes a reference, also the one that registered no new handler: three requests,
    // two handlers.
    EXPECT_EQ(file->Count, 3);
    Await(*file);

    // A bundle without assets gives nothing to keep.
    EXPECT_EQ(calls, "a!b!");
    // The order of registration is now b, a, and the latest runs first, which gives a before b.
    EXPECT_EQ(file->status, LoadableStatus::Failed);
    EXPECT_EQ(file->error, "asset == null    path:" + DataPath("Model/Effect/empty"));
    EXPECT_FALSE(file->isResValid());
    // A failed file is filed as loaded too. Later requests therefore get the same failure instead
    // of a new attempt.
    EXPECT_EQ(resources->GetLoadedRes(file->Path), file);
    EXPECT_FALSE(resources->GetLoadingRes(file->Path));

    // A file that is done answers at once, and does not come back to the callback later.
    calls.clear();
    // The handler has run by the time AddQueue returns. The extra frames afterwards show that it
    // was not put on the list as well.
    resources->AddQueue("empty", ResourceType::Effect, Note("c"));
    EXPECT_EQ(calls, "c!");
    RunFrames(3);
    EXPECT_EQ(calls, "c!");
}

TEST_F(ResourceFiles, EachKindKeepsItsOwnResult) {
    PutBundle("Model/Effect/fire", {{"fire.txt", "flame"}, {"smoke.txt", "grey"}});
    PutBundle("Model/Player/100", {{"0.txt", "north"}});
    PutFile("Scene/map/m.bytes", "cells");
    const auto effect = Load("fire", ResourceType::Effect);
    const auto atlas = Load("100", ResourceType::PlayerAtlas);
    const auto cells = Load("m.bytes", ResourceType::MapBytes);

    EXPECT_EQ(Text(*effect), "flame");
    EXPECT_TRUE(effect->assetBundle);
    // An atlas keeps the open bundle and picks no asset out of it, while an effect keeps both and
    // a raw file only its bytes.
    EXPECT_FALSE(atlas->MirrorObj);
    EXPECT_THAT(atlas->assetBundle->AssetNames(), testing::ElementsAre("0.txt"));
    EXPECT_EQ(AsText(cells->MirroyBytes->Span()), "cells");
    for (const auto& file : {effect, atlas, cells}) EXPECT_EQ(file->status, LoadableStatus::Success);
    // A file that does not exist is refused at the request: there is no object, and the handler is
    // not called even with an error.
    EXPECT_FALSE(resources->AddQueue("nothing", ResourceType::Effect, Note("x")));
    EXPECT_EQ(calls, "");

    // One name is another file in another kind's folder.
    PutBundle("Model/UIPlayer/100", {{"0.txt", "shown"}});
    const auto shown = Load("100", ResourceType::UIPlayer);
    EXPECT_EQ(Text(*shown), "shown");
    // Loading the file of the same name from the other folder took no reference on this one.
    EXPECT_EQ(atlas->Count, 1);

    // A relative name stands for itself, and may not lead out of the data folder.
    EXPECT_EQ(resources->AddQueue("Model/Effect/fire", ResourceType::Effect, {}, 0, true), effect);
    WriteBundle(home / "outside", {{"a.txt", ""}});
    EXPECT_FALSE(resources->AddQueue("../outside", ResourceType::Effect, {}, 0, true));
    EXPECT_FALSE(resources->AddQueue("../../outside", ResourceType::Effect));
}

TEST_F(ResourceFiles, ALoadOfAFileThatIsDoneCompletesItAgainOnTheNextPumpWithoutReadingIt) {
    PutBundle("Model/Effect/empty", {});
    const auto failed = Load("empty", ResourceType::Effect);
    // The bundle would load properly now. That the file stays failed below proves that it was not
    // read again.
    PutBundle("Model/Effect/empty", {{"now.txt", "there"}});
    EXPECT_EQ(CSResource::LoadAsync("empty", "Model/Effect/empty", ResourceType::Effect, {}, Note("a")), failed);
    // Unlike AddQueue, LoadAsync does not answer within the call when the file is done; the
    // handler waits for the next frame.
    EXPECT_EQ(calls, "");
    RunFrames();
    EXPECT_EQ(calls, "a!");
    // The second request took a reference although nothing was loaded.
    EXPECT_EQ(failed->Count, 2);
    EXPECT_EQ(failed->status, LoadableStatus::Failed);
    EXPECT_EQ(resources->GetLoadedRes(failed->Path), failed);
}

TEST_F(ResourceFiles, AFileThatCannotBeReadFails) {
    // Too long to be read into memory.
    PutFile("Table/huge.bytes", "");
    // Three times 2 to the power of 30 bytes, or 3 GiB. The shift is done in a wide type because
    // the result does not fit in a 32-bit int.
    std::filesystem::resize_file(DataPath("Table/huge.bytes"), std::uintmax_t{3} << 30);
    PutFile("Table/gone.bytes", "");
    // The file has to exist here, since a request for a missing one gives null. It is deleted
    // before any frame runs, so the read is what fails.
    const auto gone = resources->AddQueue("gone.bytes", ResourceType::TableBytes);
    DeleteFile(DataPath("Table/gone.bytes"));

    // The frames run while waiting for this file also finish the one queued before it, which
    // therefore needs no wait of its own.
    const auto huge = Load("huge.bytes", ResourceType::TableBytes);
    EXPECT_EQ(huge->status, LoadableStatus::Failed);
    EXPECT_THAT(huge->error.value_or(""), HasSubstr("huge.bytes"));
    EXPECT_FALSE(huge->MirroyBytes);
    EXPECT_EQ(gone->status, LoadableStatus::Failed);
    EXPECT_EQ(gone->error, "res not found :   " + DataPath("Table/gone.bytes"));
}

TEST_F(ResourceFiles, AFileUnloadedWhileStillInTheLoadedTableIsLoadedAfresh) {
    PutBundle("Model/Effect/fire", {{"fire.txt", "flame"}});
    const auto first = Load("fire", ResourceType::Effect);
    // All references go at once, but the unload itself waits for the next frame.
    EXPECT_TRUE(resources->DestroyResource(first->Path, false, false));
    EXPECT_EQ(first->Count, 0);
    RunFrames();
    EXPECT_EQ(first->status, LoadableStatus::UnLoaded);
    // An unloaded file is not handed out again, so the next request has to make a new object.
    EXPECT_FALSE(resources->GetRes(first->Path));

    const auto again = Load("fire", ResourceType::Effect);
    ASSERT_NE(again, first);
    EXPECT_EQ(again->Count, 1);
    EXPECT_EQ(Text(*again), "flame");
    // The new object has taken over the entry for the path.
    EXPECT_EQ(resources->GetLoadedRes(first->Path), again);
}

TEST_F(ResourceFiles, AReleasedAtlasStaysOpenForThirtySecondsAndAKeptFileForEver) {
    // Half a second a step: the single frame after the thirty seconds is enough to cross the
    // limit.
    world.Step(0.5);
    PutBundle("Model/Player/100", {{"0.txt", "north"}});
    PutBundle("Model/Player/200", {{"0.txt", "north"}});
    PutFile("Table/kept.bytes", "rows");
    const auto atlas = Load("100", ResourceType::PlayerAtlas);
    const auto wantedAgain = Load("200", ResourceType::PlayerAtlas);
    const auto kept = Load("kept.bytes", ResourceType::TableBytes);
    // Taken from the file now, because the reference tests false as soon as the bundle is closed,
    // whatever the file itself does with its own.
    const Ref<engine::Bundle> bundle = atlas->assetBundle;
    const Ref<engine::Bundle> otherBundle = wantedAgain->assetBundle;

    kept->IsCanBeDelete = false;
    // Takes the count from 1 to 0 on the file directly, so the mark set above is the only thing
    // that keeps it loaded.
    kept->RemoveReference();
    resources->DestroyResource(atlas->Path);
    resources->DestroyResource(wantedAgain->Path);
    RunFor(10);
    // Ten seconds after the release the atlas is still open, so the request gets the same object
    // back and calls off its unload. The other atlas runs on to its limit.
    EXPECT_EQ(resources->AddQueue("200", ResourceType::PlayerAtlas), wantedAgain);
    RunFor(20);
    EXPECT_TRUE(bundle);
    EXPECT_EQ(atlas->status, LoadableStatus::Success);

    RunFrames();
    EXPECT_FALSE(bundle);
    EXPECT_EQ(atlas->status, LoadableStatus::UnLoaded);
    EXPECT_TRUE(otherBundle);
    EXPECT_EQ(wantedAgain->Count, 1);
    RunFor(100);
    EXPECT_EQ(kept->status, LoadableStatus::Success);
    // Even without references the file is found again instead of being loaded anew.
    EXPECT_EQ(CSResource::LoadAsync("kept.bytes", "Table/kept.bytes", ResourceType::TableBytes), kept);
}

TEST_F(ResourceFiles, AFileGivenUpWhileLoadingCompletesWithoutCallbacksAndIsUnloaded) {
    PutBundle("Model/Effect/fire", {{"fire.txt", "flame"}});
    const auto file = resources->AddQueue("fire", ResourceType::Effect, Note("a"));
    RunFrames();
    // A bundle needs more than these frames to load, unlike a raw file. That leaves a moment in
    // which the file can be given up halfway.
    EXPECT_FALSE(file->IsDone());
    EXPECT_TRUE(resources->DestroyResourceInternal(file->Path));
    EXPECT_EQ(file->Count, 0);
    // The tables forget the file at once, while its load runs on. From here only the test's own
    // reference can show when it is unloaded.
    EXPECT_FALSE(resources->GetRes(file->Path));
    ASSERT_TRUE(RunUntil([&] { return file->status == LoadableStatus::UnLoaded; }));
    EXPECT_EQ(calls, "");
    EXPECT_FALSE(resources->GetRes(file->Path));
}

TEST_F(ResourceFiles, ACallbackMayReleaseItsFileAndTheOthersStillRun) {
    PutBundle("Model/Effect/fire", {{"fire.txt", "flame"}});
    const auto file = resources->AddQueue("fire", ResourceType::Effect, Note("b"));
    resources->AddQueue("fire", ResourceType::Effect, [&](const Ref<CSResource>& loaded) {
        calls += "a";
        // This handler was added last and so runs first. It takes the count from 2 to 0 while the
        // other handler is still to come; the unload is put off until both have run.
        resources->DestroyResource(loaded->Path);
    });
    Await(*file);
    EXPECT_EQ(calls, "ab");
    EXPECT_EQ(file->Count, 0);
    // Unloaded at the end of the pump in which it completed.
    EXPECT_EQ(file->status, LoadableStatus::UnLoaded);
}

TEST_F(ResourceFiles, ACallbackThatRaisesEndsThePumpForThatFrameOnly) {
    PutFile("Table/a.bytes", "a");
    PutFile("Table/b.bytes", "b");
    const auto a = resources->AddQueue("a.bytes", ResourceType::TableBytes, Note("1"));
    // Registered last, so it runs before the other handler of this file, which is then not
    // reached.
    resources->AddQueue("a.bytes", ResourceType::TableBytes, [](const Ref<CSResource>&) { throw Error("refused"); });
    const auto b = resources->AddQueue("b.bytes", ResourceType::TableBytes, Note("b"));

    RunFrames();
    EXPECT_THAT(log.TakeExceptions(), testing::ElementsAre(HasSubstr("refused")));
    EXPECT_EQ(calls, "");
    // The file was filed as loaded before its handlers ran, so the exception does not lose it.
    EXPECT_EQ(resources->GetLoadedRes(a->Path), a);
    // The list is cleared only after a full run, so both handlers are still on it.
    EXPECT_EQ(a->onLoaded->Count(), 2);
    RunFrames();
    // The second file gets its turn one frame late. The first is not completed again: its tag is
    // missing and its handlers stay on the list.
    EXPECT_EQ(calls, "b");
    EXPECT_EQ(b->status, LoadableStatus::Success);
    EXPECT_EQ(a->onLoaded->Count(), 2);
}

/// A finished load of an asset that a bundle may not give, as other code hands it on.
class HeldAsset final : public CSResource {
public:
    // Sets the kept asset and nothing else: no path, no queue and no bundle are involved.
    explicit HeldAsset(Ref<engine::EngineObject> asset) { MirrorObj = std::move(asset); }
};

TEST_F(ResourceFiles, AnInstanceIsTheCallersOwnCopyOfAllButATexture) {
    const auto material = New<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored"));
    material->MainColor(engine::Color::Red());
    const auto instance = As<engine::Material>(New<HeldAsset>(material)->GetObjInst());
    ASSERT_TRUE(instance);
    EXPECT_NE(instance, material);
    EXPECT_EQ(instance->MainColor(), engine::Color::Red());
    instance->MainColor(engine::Color::White());
    EXPECT_EQ(material->MainColor(), engine::Color::Red());  // the other users' material is left alone

    const auto mesh = New<engine::Mesh>();
    // A quad has four vertices, the number both the copy and the original are checked against.
    mesh->Quad({0, 0, 2, 2});
    const auto meshCopy = As<engine::Mesh>(New<HeldAsset>(mesh)->GetObjInst());
    ASSERT_TRUE(meshCopy);
    EXPECT_NE(meshCopy, mesh);
    EXPECT_EQ(meshCopy->VertexCount(), 4);
    // Emptying the copy must leave the loaded mesh with its four vertices.
    meshCopy->Clear();
    EXPECT_EQ(mesh->VertexCount(), 4);

    const auto object = New<engine::SceneObject>("glow");
    const auto clone = As<engine::SceneObject>(New<HeldAsset>(object)->GetObjInst());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, object);

    const auto texture = New<engine::Texture2D>(engine::Image(2, 2, engine::Color32(255, 0, 0)));
    // A texture is handed out itself and shared with its other users, so a caller must not change
    // or destroy it as if it were a copy.
    EXPECT_EQ(New<HeldAsset>(texture)->GetObjInst(), texture);
    EXPECT_EQ(New<HeldAsset>(nullptr)->GetObjInst(), nullptr);
}

// A caller may destroy what it was given. If the instance were the loaded asset itself, destroying
// it would take the asset away from the other users of the file.
TEST_F(ResourceFiles, AnInstanceOfAClipAFontOrATextCanBeDestroyedAndTheLoadedOneStaysWhole) {
    const auto text = New<engine::TextAsset>(std::vector<std::uint8_t>{'h', 'i'});
    text->Name("greeting");
    const std::vector<Ref<engine::EngineObject>> assets = {New<engine::AudioClip>("ding", Tone(440, 0.1)),
                                                           engine::Font::Find(""), text};
    for (const Ref<engine::EngineObject>& asset : assets) {
        const Ref<CSResource> file = New<HeldAsset>(asset);
        const Ref<engine::EngineObject> instance = file->GetObjInst();
        ASSERT_TRUE(instance) << asset->ToString();
        EXPECT_NE(instance, asset) << asset->ToString();
        // The copy reports the same text as its source, so the name is carried over unchanged.
        EXPECT_EQ(instance->ToString(), asset->ToString());
        engine::DestroyImmediately(instance);
        // Tests false for a destroyed object, so this holds only if the instance was separate.
        EXPECT_TRUE(asset) << asset->ToString();
        EXPECT_TRUE(file->isResValid());
    }
    // Made after the earlier instances were destroyed, so it also shows that the samples of the
    // loaded clip are intact.
    const auto clip = As<engine::AudioClip>(New<HeldAsset>(assets[0])->GetObjInst());
    EXPECT_EQ(clip->Samples(), As<engine::AudioClip>(assets[0])->Samples());
    EXPECT_EQ(As<engine::TextAsset>(New<HeldAsset>(assets[2])->GetObjInst())->Text(), "hi");
}

}  // namespace
}  // namespace qv::test
