/*
 * Loads a particle effect, hangs an instance of it under the host and follows it to its end with
 * timers. Each public Show method stores its arguments and requests the load with a callback of
 * its own; that callback runs Place first, then sets up materials and drawing order. A play time
 * leads from OnCloseParticle to OnDesParticle and Destroy, while a finish check without one only
 * hides the host. Both polls share mCSInvokeRepeating, so running timers are cancelled before a
 * new effect is stored.
 */
#include "ui/effects/ui_particle_play.h"

#include "core/timers/cs_invoke.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter.h"
#include "engine/world/scene_object.h"
#include "resources/cs_resource.h"
#include "ui/effects/effect_main_manager.h"
#include "ui/effects/render_queue.h"
#include "ui/effects/render_queue_modifier.h"
#include "ui/ui_invoke.h"
#include "widgets/panel.h"

namespace qv {

using engine::SceneObject;

namespace {

// Seconds between two looks at the emitters, so an end can be noticed about half a second late.
constexpr float kPollSeconds = 0.5f;
// Above the panel's own batches.
constexpr int kAbovePanel = 20;

// A renderer may come without a material, and a material without a shader; both are passed over.
void RebindShader(const Ref<engine::Material>& material) {
    if (material && material->GetShader()) material->SetShader(engine::Shader::Find(material->GetShader()->Name()));
}

// Changes the object and its direct children; deeper descendants keep their layer.
void PutOnInterfaceLayer(SceneObject& object) {
    object.Layer(SceneObject::kUiLayer);
    for (const Ref<engine::Transform>& child : object.GetTransform()->Children()) {
        child->Owner()->Layer(SceneObject::kUiLayer);
    }
}

}  // namespace

// With a new name the old effect makes way and a load begins. With the name already in use only
// the host is stored, and `repeat` decides whether the effect plays again; scale, position, order
// and callback of such a call are not applied.
void UIParticlePlay::ShowParticleEffect(const Ref<SceneObject>& host, const std::string& name, int playTime, int type,
                                        bool isDelete, int scale, bool destroyHost,
                                        std::span<const engine::Vector3> position, int sortingStage, bool repeat,
                                        const Action& callback, bool finish) {
    if (name.empty() || !host) return;
    if (name != resName) {
        // The effect that goes takes its own host with it, not the one the new effect comes to.
        if (!resName.empty()) ResDestory();
        // ResDestory returns early while no instance exists, so timers are cancelled here in any
        // case.
        CancelParticleInvoke();
        Store(host, name, playTime, scale, destroyHost, position);
        sortingOrder = sortingStage;
        finishHide = finish;
        renderCallBack = callback;
        Request(name, type, isDelete, Variant::Shared);
        return;
    }
    sceneObject = host;
    if (!repeat) return;
    // Switching the host off and on is all that a repeat does to play the effect anew; nothing is
    // loaded again.
    host->SetActive(false);
    host->SetActive(true);
    // An effect with a play time ends through its own timer, so only one without is watched for
    // its end.
    if (playTime == 0 && finish) {
        CollectSystems();
        ArmFinishCheck();
    }
}

void UIParticlePlay::ShowIncreaseParticleEffect(const Ref<SceneObject>& host, const std::string& name, int playTime,
                                                int type, bool isDelete, int scale, bool destroyHost,
                                                std::span<const engine::Vector3> position, int queue) {
    // A name already in use changes nothing here, not even the host, unlike in ShowParticleEffect.
    if (name.empty() || !host || name == resName) return;
    if (!resName.empty()) ResDestory();
    CancelParticleInvoke();
    Store(host, name, playTime, scale, destroyHost, position);
    renderQueue = queue;
    Request(name, type, isDelete, Variant::Increase);
}

void UIParticlePlay::ShowIncreaseParticleEffectAtPanel(const Ref<SceneObject>& host, const std::string& name,
                                                       int playTime, int type, bool isDelete, int scale,
                                                       bool destroyHost, std::span<const engine::Vector3> position,
                                                       const Ref<widgets::Panel>& atPanel) {
    // The host may be missing here: the load then gives the resource back.
    if (name.empty() || name == resName) return;
    if (!resName.empty()) ResDestory();
    CancelParticleInvoke();
    Store(host, name, playTime, scale, destroyHost, position);
    panel = atPanel;
    Request(name, type, isDelete, Variant::AtPanel);
}

void UIParticlePlay::Store(const Ref<SceneObject>& host, const std::string& name, int playTime, int scale,
                           bool destroyHost, std::span<const engine::Vector3> position) {
    sceneObject = host;
    mPosition = position.empty() ? std::nullopt : std::optional(position.front());
    objScale = scale;
    mParticlePlayTime = playTime;
    resName = name;
    IsDestroy = destroyHost;
}

// Chooses the callback that completes the load; the variant is not stored, as the bound callback
// carries the choice.
void UIParticlePlay::Request(const std::string& name, int type, bool isDelete, Variant variant) {
    resType = type;
    Callback<void(const Ref<CSResource>&)> loaded;
    switch (variant) {
        case Variant::Shared: loaded = Bind(this, &UIParticlePlay::OnLoadParticleEffect); break;
        case Variant::Increase: loaded = Bind(this, &UIParticlePlay::OnLoadIncreaseParticleEffect); break;
        case Variant::AtPanel: loaded = Bind(this, &UIParticlePlay::OnLoadIncreaseParticleEffectAtPanel); break;
    }
    if (const Ref<CSResource> res = UIEffectPlayBase::Request(name, type, loaded)) res->IsCanBeDelete = isDelete;
}

// The common first step of the load callbacks. True means that the instance hangs under a living
// host and that ParticleObj, mPath and mRenderers are set, so callers use them without further
// checks; on false they must stop.
bool UIParticlePlay::Place(const Ref<CSResource>& res) {
    if (!res || !res->MirrorObj) return false;
    // The host went while the load was pending: the resource goes back, and timers and any earlier
    // instance go with it.
    if (!sceneObject) {
        Release(res->Path);
        CancelParticleInvoke();
        engine::Destroy(ParticleObj);
        return false;
    }
    // A newer request has taken over. Only this resource is given back, since the timers and the
    // instance may belong to the newer effect.
    if (res->FileName != resName) {
        Release(res->Path);
        return false;
    }
    const Ref<SceneObject> effect = As<SceneObject>(res->GetObjInst());
    if (!effect) return false;
    ParticleObj = effect;
    mPath = res->Path;
    mRenderers = effect->FindComponentsInChildren<engine::Renderer>();

    const Ref<engine::Transform>& transform = effect->GetTransform();
    transform->SetParent(sceneObject->GetTransform(), false);
    const auto scale = static_cast<float>(objScale);
    // Scale and position are relative to the host, so they follow the parenting.
    transform->LocalScale({scale, scale, scale});
    transform->LocalPosition(mPosition.value_or(engine::Vector3(0, 0, 0)));
    RenderQueueModifier::OnEffectLoadedUnder(*sceneObject->GetTransform());
    // The emitters are collected now because OnCloseParticle stops those in the list. With a play
    // time of 3 they are told to stop after three seconds, and the polling for their end begins
    // then.
    if (mParticlePlayTime != 0) {
        CollectSystems();
        mCSInvoke = UIInvoke::Invoke(sceneObject, static_cast<float>(mParticlePlayTime),
                                     BindWeak(this, &UIParticlePlay::OnCloseParticle));
    }
    return true;
}

void UIParticlePlay::OnLoadParticleEffect(const Ref<CSResource>& res) {
    if (!Place(res)) return;
    // These materials are shared: the shader changes for everything else that uses them too.
    for (const Ref<engine::Renderer>& renderer : mRenderers) RebindShader(renderer->SharedMaterial());
    PutOnInterfaceLayer(*ParticleObj);
    ParticleObj->FindOrAttachComponent<RenderQueue>()->sortingStage = sortingOrder;
    renderCallBack.InvokeIfSet();
    if (finishHide && mParticlePlayTime == 0) {
        CollectSystems();
        ArmFinishCheck();
    }
    // The callback above may have destroyed this player, which clears the host, so it is checked
    // again.
    if (sceneObject) sceneObject->SetActive(true);
}

void UIParticlePlay::OnLoadIncreaseParticleEffect(const Ref<CSResource>& res) {
    if (!Place(res)) return;
    // Each renderer gets a material of its own, so a render queue meant for this effect does not
    // reach other users of the shared one.
    for (const Ref<engine::Renderer>& renderer : mRenderers) RebindShader(renderer->OwnMaterial());
    PutOnInterfaceLayer(*ParticleObj);
    ParticleObj->FindOrAttachComponent<UISetRenderQueue>()->renderQueue = renderQueue;
    sceneObject->SetActive(true);
}

void UIParticlePlay::OnLoadIncreaseParticleEffectAtPanel(const Ref<CSResource>& res) {
    if (!Place(res) || !panel) return;
    // Queues start above the panel's batches and rise with each renderer. For a panel that starts
    // at 3000 with 12 draw calls the base is 3032, and the renderer at index 2 with sorting order
    // 5 gets 3039.
    const int base = panel->StartingRenderQueue() + panel->DrawCallCount() + kAbovePanel;
    for (std::size_t index = 0; index < mRenderers.size(); ++index) {
        const Ref<engine::Renderer>& renderer = mRenderers[index];
        const Ref<engine::Material>& material = renderer->OwnMaterial();
        RebindShader(material);
        if (material) material->RenderQueue(base + static_cast<int>(index) + renderer->SortingOrder());
        // The sorting order has gone into the queue above; left in place it would act a second
        // time.
        renderer->SortingOrder(0);
    }
}

void UIParticlePlay::CollectSystems() {
    particleSystems = ParticleObj ? ParticleObj->FindComponentsInChildren<engine::ParticleEmitter>(true)
                                  : std::vector<Ref<engine::ParticleEmitter>>{};
}

// An empty list counts as stopped, and emitters that have gone are skipped, so an effect without
// emitters ends at the first poll.
bool UIParticlePlay::AllStopped() const {
    for (const Ref<engine::ParticleEmitter>& system : particleSystems) {
        if (system && !system->IsStopped()) return false;
    }
    return true;
}

void UIParticlePlay::ArmFinishCheck() {
    mCSInvokeRepeating =
        UIInvoke::InvokeRepeating(sceneObject, 0, kPollSeconds, BindWeak(this, &UIParticlePlay::ChechFinish));
}

// Stopping and destroying are separate steps: the emitters are told to stop here, and
// OnDesParticle is polled until they report that they have.
void UIParticlePlay::OnCloseParticle() {
    if (ParticleObj) {
        for (const Ref<engine::ParticleEmitter>& system : particleSystems) {
            if (system) system->Stop();
        }
    }
    mCSInvokeRepeating =
        UIInvoke::InvokeRepeating(sceneObject, 0, kPollSeconds, BindWeak(this, &UIParticlePlay::OnDesParticle));
}

void UIParticlePlay::OnDesParticle() {
    if (!AllStopped()) return;
    // The poll ends before the teardown, so it cannot run again on a player that is back in its
    // pool.
    UIInvoke::CancelInvoke(mCSInvokeRepeating);
    // The id must not keep a player that goes back to its pool: reused, it would end another effect.
    if (const Ref<EffectMainManager> manager = EffectMainManager::Instance()) manager->Forget(*this);
    Destroy();
}

// Hides the host but keeps the instance, the name and the path, so a later call with the same name
// and `repeat` can show it again without a load.
void UIParticlePlay::ChechFinish() {
    if (!AllStopped()) return;
    UIInvoke::CancelInvoke(mCSInvokeRepeating);
    if (sceneObject) sceneObject->SetActive(false);
}

void UIParticlePlay::CancelParticleInvoke() {
    // The fields are not reset when a timer ends, so each is asked after before it is cancelled.
    if (UIInvoke::IsInvoke(mCSInvoke)) UIInvoke::StopInvoke(mCSInvoke);
    if (UIInvoke::IsInvokeRepeating(mCSInvokeRepeating)) UIInvoke::CancelInvoke(mCSInvokeRepeating);
}

// Clears the way for the next effect in the same player, which therefore does not go back to its
// pool here, as it does in DestroyEffect. The host goes too if the old effect was shown with
// `destroyHost`.
void UIParticlePlay::ResDestory() {
    if (!ParticleObj) return;
    CancelParticleInvoke();
    engine::Destroy(ParticleObj);
    ParticleObj = nullptr;
    if (IsDestroy) engine::Destroy(sceneObject);
}

void UIParticlePlay::DestroyEffect() {
    // Cleared even when no instance exists yet: a load still pending then fails the name check in
    // Place and gives its resource back.
    resName.clear();
    if (!ParticleObj) return;
    CancelParticleInvoke();
    engine::Destroy(ParticleObj);
    ParticleObj = nullptr;
    // The path is still set here, because the base's Destroy clears it only after this call.
    if (!mPath.empty()) Recycle();
}

void UIParticlePlay::Destroy() {
    // Needs the instance and the path as they are, so the fields below are reset after it; a
    // reused player then starts without the old play time and emitters.
    UIEffectPlayBase::Destroy();
    mParticlePlayTime = 0;
    particleSystems.clear();
    mRenderers.clear();
    finishHide = false;
}

}  // namespace qv
