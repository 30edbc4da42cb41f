/*
 * Maps ids to effect players and draws new ones from a pool per class. `Recycle` takes a player
 * out of the map and destroys it, whereas `RecycleEffect` returns one to its pool and leaves the
 * map alone. After `Destroy` the map is null: lookups then find nothing and `GetEffectPlay`
 * creates nothing.
 */
#include "ui/effects/effect_main_manager.h"

#include "core/pools/object_pool.h"
#include "core/utility/utility_object.h"
#include "engine/world/scene_object.h"
#include "ui/effects/ui_effect_play.h"
#include "ui/effects/ui_particle_play.h"
#include "ui/effects/ui_texture_play.h"

namespace qv {

using Quorvane::Model::Pool::ObjectPool;

Ref<UIEffectPlayBase> EffectMainManager::GetEffectPlay(const Type& type, int id) {
    if (!_uiEffectPlays) return nullptr;
    Ref<UIEffectPlayBase> player;
    // An id in use is never given a second player: a null entry or one of another class yields
    // null.
    if (_uiEffectPlays->TryGetValue(id, player)) return player && type.IsInstance(*player) ? player : nullptr;
    // Compares the exact class, so a class derived from a pooled one is created directly below.
    if (&type == &TypeOf<UIEffectPlay>()) {
        player = ObjectPool<UIEffectPlay>::Get();
    } else if (&type == &TypeOf<UITexturePlay>()) {
        player = ObjectPool<UITexturePlay>::Get();
    } else if (&type == &TypeOf<UIParticlePlay>()) {
        player = ObjectPool<UIParticlePlay>::Get();
    } else {
        // The cast gives null for a class that is no effect player, and then nothing is stored
        // under the id.
        player = As<UIEffectPlayBase>(type.Create());
    }
    if (player) _uiEffectPlays->Set(id, player);
    return player;
}

void EffectMainManager::Recycle(const Ref<engine::SceneObject>& host) {
    if (host) Recycle(IdOf(host));
}

void EffectMainManager::Recycle(int id) {
    Ref<UIEffectPlayBase> player;
    if (!_uiEffectPlays || !_uiEffectPlays->TryGetValue(id, player)) return;
    // Removed before it is destroyed, so that a call coming back from `Destroy` finds the id
    // already free.
    _uiEffectPlays->Remove(id);
    if (player) player->Destroy();
}

void EffectMainManager::RecycleEffect(const Ref<UIEffectPlayBase>& player) {
    if (const Ref<UIEffectPlay> sprite = As<UIEffectPlay>(player)) return ObjectPool<UIEffectPlay>::Release(sprite);
    if (const Ref<UITexturePlay> texture = As<UITexturePlay>(player))
        return ObjectPool<UITexturePlay>::Release(texture);
    // The last pooled class; a player of any other class simply falls through and goes to no pool.
    if (const Ref<UIParticlePlay> particle = As<UIParticlePlay>(player)) {
        ObjectPool<UIParticlePlay>::Release(particle);
    }
}

void EffectMainManager::Forget(const UIEffectPlayBase& player) {
    if (!_uiEffectPlays) return;
    // The ids are gathered first because removing entries during the loop would disturb the
    // iteration.
    std::vector<int> ids;
    for (const auto& entry : *_uiEffectPlays) {
        if (entry.Value.Get() == &player) ids.push_back(entry.Key);
    }
    for (const int id : ids) _uiEffectPlays->Remove(id);
}

bool EffectMainManager::IsContains(int id) const {
    return _uiEffectPlays && _uiEffectPlays->ContainsKey(id);
}

void EffectMainManager::Destroy() {
    _uiEffectPlays = nullptr;
    Instance(nullptr);
    ObjectPool<UIEffectPlay>::Clear();
    ObjectPool<UITexturePlay>::Clear();
    ObjectPool<UIParticlePlay>::Clear();
}

int EffectMainManager::IdOf(const Ref<engine::SceneObject>& host) {
    return UtilityObject::GetObjectHashCode(Value(host));
}

}  // namespace qv
