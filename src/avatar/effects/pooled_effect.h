#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "engine/maths/vector.h"

namespace qv {

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace widgets {
class UIAtlas;
}

class CSObjectPoolItem;
class CSResource;
class CSResourceManager;
class CSSprite;

/// What the two kinds of pooled effect share: a scene object under a parent, built when an atlas of the effect table
/// arrives, ended by a destroy timer or by going back to its class pool.
class QV_SCRIPT PooledEffect : public Object {
public:
    Ref<engine::SceneObject> gameObject;
    Ref<engine::Transform> transform;
    /// What the object is put under.
    Ref<engine::Transform> mParent;
    Ref<CSSprite> mSprite;
    /// Run once the effect is built.
    Action mOnLoadCallBack;
    engine::Vector3 mLocalPosition{0};
    bool isLoop = false;
    /// Whether the object is shown.
    bool isActive = false;
    int mFps = 0;
    /// An `EEffectShaderType`, or another value that changes nothing.
    int mShaderType = 0;
    /// Plays requested since the last recycling; with none the object is built hidden.
    int mRefCount = 0;
    /// Whether it goes back to its pool when it ends.
    bool mIsRecycle = false;
    /// The pending destroy timer; 0 for none.
    std::int64_t mTimerGuid = 0;
    /// Seconds from the arrival of the atlas to the end; 0 for none.
    float mDestroyTime = 0;

    /// The item that holds this effect in its pool; null while it is out of the pool's books.
    QV_PROPERTY Ref<CSObjectPoolItem> PoolItem() const;
    QV_PROPERTY void PoolItem(const Ref<CSObjectPoolItem>& item);

    virtual void Stop() { SetActive(false); }
    virtual void OnLoaded(const Ref<CSResource>& res) = 0;
    /// Recycles when the effect was played to be recycled.
    virtual void OnRecycle();
    virtual void SetActive(bool value);
    /// Hides it without returning it to its pool; an atlas that arrives later builds it hidden.
    virtual void RemoveNotRecycle();
    /// Back to its pool, the object hidden and kept.
    virtual void Recycle() = 0;
    /// Back to its pool, and the object destroyed.
    virtual void Destroy() = 0;

protected:
    /// `destroyTime` in milliseconds; `playType` 0 loops; `fps` below 1 means 10.
    void TakeRow(int x, int y, int z, int playType, int fps, int shaderType, int destroyTime);
    /// Keeps what a play needs and counts it; the resource manager, or null when there is none.
    Ref<CSResourceManager> BeginPlay(const Ref<engine::Transform>& parent, const std::string& resName, int resType,
                                     const Action& onLoadCallBack, bool isRecycle);
    /// Asks for the atlas, with `OnLoaded` to hear of it, and holds the reference in `held`; false for a file that is
    /// not there, which never calls back.
    bool RequestAtlas(CSResourceManager& resources, const std::string& resName, int resType, int resAssistType,
                      bool isCanBeDelete, Ref<CSResource>& held);
    /// Lets go of one reference to the atlas; `awaited` keeps the load callback, which a play still waits on.
    void ReleaseAtlas(const Ref<CSResource>& res, bool awaited = false);
    /// Whether the resource is the one of the current use: one asked for earlier arrives too late to be shown.
    bool IsCurrent(const Ref<CSResource>& res) const;
    /// The atlas that the resource's object carries, or null.
    static Ref<widgets::UIAtlas> AtlasOf(const Ref<CSResource>& res);
    /// Gives the sprite the shared material of the shader type, if it has one.
    void ApplyShader(const Ref<widgets::UIAtlas>& atlas) const;
    /// Shows or hides the object by the plays requested, under the parent at the local position.
    void Place(const engine::Vector3& scale);
    void StartDestroyTimer();
    /// What both recyclings do first: the timer, the pool's item and the fields of a use.
    void ForgetUse();
    /// What both destructions do first: back to the pool, and the object destroyed and forgotten.
    void DestroyObject();

private:
    void CancelDestroyTimer();

    Weak<CSObjectPoolItem> mPoolItem;
    /// The full path of the atlas of the current use.
    std::string mRequestedPath;
};

}  // namespace qv
