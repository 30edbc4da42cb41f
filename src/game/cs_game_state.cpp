/*
 * Enters each new game state into `CSGame` and turns the start of the login scene into one event
 * for the scripts' panels. `OnCreated` runs first and blackens the screen; `Initialize` follows at
 * the start and chooses the panel from flags kept on `CSGame`.
 */
#include "game/cs_game_state.h"

#include "core/events/hot_hanlder_manager.h"
#include "engine/render/screen.h"
#include "game/cs_game.h"
#include "resources/asset_bundle_manager.h"

namespace qv {

void CSGameState::OnCreated() {
    engine::Screen::Clear(engine::Color::Black());
    if (const Ref<CSGame> game = CSGame::Sington) game->GameStateEnter(this);
}

void CSLoginState::Initialize() {
    const Ref<CSGame> game = CSGame::Sington;
    if (!game) return;
    const Ref<HotHanlderManager> events = HotHanlderManager::Instance();
    // This request outranks the first-time check. It is cleared once served, so the next login
    // state falls through to the branches below.
    if (game->IsToRoleListPanel) {
        events->SendEvent(HEvent::Hot_Open_UILoginRolePanel);
        game->IsToRoleListPanel = false;
    } else if (!game->IsFirstTo) {
        events->SendEvent(HEvent::Hot_Open_UILogin);
    } else {
        game->IsFirstShowUI = true;
        CheckVersion();
        game->IsFirstTo = false;
    }
}

void CSLoginState::CheckVersion() {
    AssetBundles::AssetBundleManager::InitializeMaifest();
    HotHanlderManager::Instance()->SendEvent(HEvent::Hot_Open_UIDownloading, DownloadUIType::CheckUpdate);
}

}  // namespace qv
