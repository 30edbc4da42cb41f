#include "support/game_fixture.h"

#include "base/file.h"
#include "game/cs_game_manager.h"
#include "resources/asset_bundle_manager.h"
#include "resources/update/versions.h"

namespace qv::test {

GameFixture::GameFixture() {
    // Start-up keeps the folders and the list once it has them, as they stay for the whole process.
    Versions::OnDestroy();
    Versions::InitializeOnLoad();
    // The open bundles and the manifest of an earlier world went with it.
    AssetBundles::AssetBundleManager::UnloadAllAssetBundle();
    const auto state = MakeObject("GameState");
    state->KeepAcrossScenes();
    state->AttachComponent<CSGameManager>();
    resources = CSResourceManager::Instance();
}

std::string GameFixture::DataPath(std::string_view relativePath) {
    return Versions::GetDownloadDataPath(relativePath);
}

void GameFixture::PutFile(std::string_view relativePath, std::string_view content) {
    File::Create(DataPath(relativePath)).Write(AsBytes(content));
}

void GameFixture::PutBundle(std::string_view relativePath, const std::vector<BundleEntry>& entries) {
    WriteBundle(DataPath(relativePath), entries);
}

Ref<CSResource> GameFixture::Load(const std::string& name, int resType) {
    Ref<CSResource> file = resources->AddQueue(name, resType);
    if (!file) return nullptr;
    RunFrames();
    Await(*file);
    return file;
}

void GameFixture::Await(const Loadable& item) {
    EXPECT_TRUE(RunUntil([&] { return item.IsDone(); })) << item.FileName << " is still loading";
}

}  // namespace qv::test
