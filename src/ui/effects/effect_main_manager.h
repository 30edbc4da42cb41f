#pragma once

#include "base/dictionary.h"
#include "base/type.h"
#include "core/singleton.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv {

class UIEffectPlayBase;

/// Hands out the effect players by id and takes them back. Each kind of player comes from a pool of its own.
class QV_SCRIPT EffectMainManager final : public Singleton<EffectMainManager> {
public:
    EffectMainManager() = default;

    /// The player under the id, or a new one of that class from its pool; null when the id holds another class.
    QV_GENERIC Ref<UIEffectPlayBase> GetEffectPlay(const Type& type, int id);
    /// By the object's hash code, the id that scripts give its player.
    void Recycle(const Ref<engine::SceneObject>& host);
    /// Forgets the id and destroys its player.
    void Recycle(int id);
    /// Returns the player to the pool of its class.
    void RecycleEffect(const Ref<UIEffectPlayBase>& player);
    /// Forgets whichever id holds the player.
    QV_NATIVE void Forget(const UIEffectPlayBase& player);
    QV_PROPERTY const Ref<Dictionary<int, Ref<UIEffectPlayBase>>>& GetEffectPlayDic() const { return _uiEffectPlays; }
    bool IsContains(int id) const;
    /// Drops the players and the instance, and empties the pools.
    void Destroy();

    /// The id of a host's player.
    static int IdOf(const Ref<engine::SceneObject>& host);

    template <class T>
    Ref<T> GetEffectPlay(int id) {
        return As<T>(GetEffectPlay(TypeOf<T>(), id));
    }

private:
    Ref<Dictionary<int, Ref<UIEffectPlayBase>>> _uiEffectPlays = New<Dictionary<int, Ref<UIEffectPlayBase>>>();
};

}  // namespace qv
