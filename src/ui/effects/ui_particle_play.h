#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/maths/vector.h"
#include "ui/effects/ui_effect_play_base.h"

namespace qv::engine {
class ParticleEmitter;
class Renderer;
}  // namespace qv::engine

namespace qv::widgets {
class Panel;
}  // namespace qv::widgets

namespace qv {

class CSInvoke;

/// Shows a loaded particle effect under its host, in the interface's drawing order. With a play time it stops after
/// that many seconds and destroys itself once every emitter has ended.
class QV_SCRIPT UIParticlePlay final : public UIEffectPlayBase {
public:
    UIParticlePlay() = default;

    /// Destroys the host with the effect when a new effect replaces it.
    bool IsDestroy = false;
    int objScale = 1;
    /// Seconds; 0 plays until it is recycled.
    int mParticlePlayTime = 0;
    int sortingOrder = 300;
    Ref<engine::SceneObject> ParticleObj;
    int renderQueue = 3000;
    Ref<CSInvoke> mCSInvoke;
    Ref<CSInvoke> mCSInvokeRepeating;
    Ref<widgets::Panel> panel;
    /// Hides the host once every emitter has ended.
    bool finishHide = false;

    /// `position` is empty for the host's origin, else its first point is the effect's local position.
    void ShowParticleEffect(const Ref<engine::SceneObject>& host, const std::string& name, int playTime, int type,
                            bool isDelete, int scale, bool destroyHost, std::span<const engine::Vector3> position,
                            int sortingStage, bool repeat, const Action& callback, bool finishHide);
    /// The same on materials of their own, whose render queue is held at `queue`.
    void ShowIncreaseParticleEffect(const Ref<engine::SceneObject>& host, const std::string& name, int playTime,
                                    int type, bool isDelete, int scale, bool destroyHost,
                                    std::span<const engine::Vector3> position, int queue);
    /// The same just above the batches of the panel.
    void ShowIncreaseParticleEffectAtPanel(const Ref<engine::SceneObject>& host, const std::string& name, int playTime,
                                           int type, bool isDelete, int scale, bool destroyHost,
                                           std::span<const engine::Vector3> position,
                                           const Ref<widgets::Panel>& atPanel);

    void OnLoadParticleEffect(const Ref<CSResource>& res);
    void OnLoadIncreaseParticleEffect(const Ref<CSResource>& res);
    void OnLoadIncreaseParticleEffectAtPanel(const Ref<CSResource>& res);
    void CancelParticleInvoke();

    void DestroyEffect() override;
    void Destroy() override;

private:
    enum class Variant { Shared, Increase, AtPanel };

    void Request(const std::string& name, int type, bool isDelete, Variant variant);
    bool Place(const Ref<CSResource>& res);
    void ResDestory();
    void ArmFinishCheck();
    void CollectSystems();
    bool AllStopped() const;
    void OnCloseParticle();
    void OnDesParticle();
    void ChechFinish();
    void Store(const Ref<engine::SceneObject>& host, const std::string& name, int playTime, int scale, bool destroyHost,
               std::span<const engine::Vector3> position);

    std::optional<engine::Vector3> mPosition;
    std::vector<Ref<engine::ParticleEmitter>> particleSystems;
    std::vector<Ref<engine::Renderer>> mRenderers;
};

}  // namespace qv
