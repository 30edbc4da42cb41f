/*
 * Fills the function slots of lower layers with lambdas that call the game manager, the game, the
 * debug switch, the tips and the text table. Control thus runs upwards at call time, while the
 * lower code includes none of these headers. The lambdas capture nothing, so assigning them again
 * has the same effect.
 */
#include "game/folder_hooks.h"

#include "core/log_facades.h"
#include "core/static_resource.h"
#include "debug/messagelog/cs_debug.h"
#include "game/cs_game.h"
#include "game/cs_game_manager.h"
#include "platform/yv_voice_mgr.h"
#include "tables/core/text_tables.h"
#include "tables/text/color_type.h"
#include "ui/tips/ui_tips.h"

namespace qv {

// Each hook goes through the instance of the moment, so none keeps an object alive or outlives one.
void ConnectFolderHooks() {
    StaticResources::object = [](std::string_view name) -> Ref<engine::EngineObject> {
        const Ref<CSGameManager> manager = CSGameManager::Instance();
        // Without a manager the caller gets null, as from the two hooks below, so these may be
        // called before it exists.
        return manager ? manager->GetStaticObj(name) : nullptr;
    };
    StaticResources::atlas = [](std::string_view name) -> Ref<widgets::UIAtlas> {
        const Ref<CSGameManager> manager = CSGameManager::Instance();
        return manager ? manager->GetStaticAtlas(name) : nullptr;
    };
    StaticResources::clone = [](std::string_view name) -> Ref<engine::SceneObject> {
        const Ref<CSGameManager> manager = CSGameManager::Instance();
        return manager ? manager->GetObjClone(name) : nullptr;
    };

    // The switch is read at each call, so a later change of it is seen without setting the hook
    // again.
    Debug::hubViewOpen = [] { return CSDebug::IsOpenDebug; };
    CSDebug::gameObject = []() -> Ref<engine::SceneObject> {
        const Ref<CSGame> game = CSGame::Sington;
        return game ? game->Owner() : nullptr;
    };

    YvVoiceMgr::showTips = [](const std::string& text, float seconds, int colour) {
        // The colour travels as an int and becomes a `ColorType` only here, which keeps that type
        // out of the hook's signature.
        UITips::ShowTips(text, seconds, static_cast<ColorType>(colour));
    };
    YvVoiceMgr::showRedTips = [](const std::string& text) { UITips::ShowRedTips(text); };
    YvVoiceMgr::tipText = [](int id) { return ClientTipsTableManager::GetContext(id); };
}

}  // namespace qv
