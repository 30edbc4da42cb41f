#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/world/component.h"

namespace qv::widgets {
class UIAtlas;
}

namespace qv {

/// Keeps the global managers, under the persistent object "GameManager", and the preloaded static resources.
class QV_SCRIPT CSGameManager final : public engine::Component {
public:
    /// The scripts' hook for when the managers have been made again after a scene switch.
    static inline Action mCSGameManagerInIt;
    /// The scripts' hook for before a scene switch.
    static inline Action mCSGameManagerClear;

    /// Null while there is none.
    QV_PROPERTY static Ref<CSGameManager> Instance() { return mInstance ? mInstance.Lock() : nullptr; }
    QV_PROPERTY static void Instance(const Ref<CSGameManager>& instance) { mInstance = instance; }

    /// "GameManager", which is made if it is missing.
    QV_PROPERTY Ref<engine::SceneObject> Root();
    QV_PROPERTY void Root(const Ref<engine::SceneObject>& root) { mRoot = root; }

    /// Makes the managers that are missing. Those that `Clear` destroyed are missing from the next frame on.
    void Init();
    /// Destroys the managers that belong to one scene.
    void Clear();

    /// Null for an unknown name.
    Ref<engine::EngineObject> GetStaticObj(std::string_view name) const;
    /// A new copy of the template of that name; null if the name has none.
    Ref<engine::SceneObject> GetObjClone(std::string_view name) const;
    /// Replaces what the name had.
    void AddDicData(std::string_view resName, const Ref<engine::EngineObject>& obj);

    /// Null for an unknown name.
    Ref<widgets::UIAtlas> GetStaticAtlas(std::string_view name) const;
    /// Keeps the atlas that the scene object `obj` carries, unless the name is taken. Anything else changes nothing.
    void AddDicDataAtlas(std::string_view objName, const Ref<engine::EngineObject>& obj);

    /// Loads the font "simhei" and then the atlas "icon", each unless its name is taken.
    void SavePreloadRes();
    /// Has the font "droidsansfallback", if it is there, drawn with hard edges.
    void InitFont();
    /// Has the font "simhei", if it is there, drawn smoothly.
    void InitLiFont();

    /// After `delay` scaled seconds, runs the action that was given last by then, which may be a later call's.
    void GameInvoke(const Action& func, float delay);
    /// In the next frame, runs the action that was given last by then.
    void DelayCallNextFrame(const Action& func);

private:
    using Keeper = void (CSGameManager::*)(std::string_view, const Ref<engine::EngineObject>&);

    void OnCreated() override;
    void OnDestroyed() override;
    void DropReferences() override;

    engine::Routine PreloadFontAndAtlas();
    engine::Routine Preload(std::string_view bundle, std::string_view name, Keeper keep);
    void KeepFont(std::string_view name, const Ref<engine::EngineObject>& loaded);

    engine::Routine InvokeAfter(float delay);
    engine::Routine InvokeNextFrame();

    static inline Weak<CSGameManager> mInstance;

    Ref<engine::SceneObject> mRoot;
    std::map<std::string, Ref<engine::EngineObject>, std::less<>> mStaticObjects;
    std::map<std::string, Ref<widgets::UIAtlas>, std::less<>> mAtlases;
    Action mFunc;
    Action mDelayNextFrameFunc;
};

}  // namespace qv
