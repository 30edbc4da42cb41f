#pragma once

#include <list>
#include <string>

#include "base/value.h"

namespace qv::engine {
class SceneObject;
}

namespace qv {

class CSObjectPoolBase;
class CSObjectPoolMgr;

enum class QV_SCRIPT EPoolType {
    /// Each item has one user at a time.
    Normal = 0,
    /// One item, shared by all the users of a resource.
    Resource = 1,
};

/// What a named pool hands out and takes back.
class QV_SCRIPT CSObjectPoolItem final : public Object {
public:
    QV_NATIVE explicit CSObjectPoolItem(CSObjectPoolBase& owner);

    /// Null once the pool is gone.
    QV_PROPERTY Ref<CSObjectPoolBase> owner() const;

    bool isUse = true;
    /// Null for an item that only carries a class object.
    Ref<engine::SceneObject> go;
    /// The class object, or null.
    Value objParam;

private:
    friend class CSObjectPoolBase;

    Weak<CSObjectPoolBase> mOwner;
    bool mListed = false;
    std::list<Ref<CSObjectPoolItem>>::iterator mPlace;  // In the owner's list, while `mListed`.
};

/// A named pool. It destroys free items while it is too large, and all of them once it has been idle for long.
///
/// Taking and returning an item costs the same at any size, and allocates nothing once the pool is warm.
class QV_SCRIPT CSObjectPoolBase : public Object {
public:
    std::string poolName;
    /// How many users it has.
    int refCount = 0;
    /// The size above which free items are destroyed, one in each `releaseInterval`.
    int poolNum = 10;
    /// In scaled seconds.
    float releaseInterval = 1;
    /// Whether a normal pool now and then deactivates the scene objects of its free items.
    bool isRefresh = false;
    bool isForeverCanChange = true;

    /// Whether it keeps its items however long it is idle. Setting it needs `isForeverCanChange`.
    QV_PROPERTY bool isForever() const { return mIsForever; }
    QV_PROPERTY void isForever(bool forever);
    /// For how many scaled seconds it may be idle.
    QV_PROPERTY float releaseTime() const;
    /// Its items, used and free.
    QV_PROPERTY int Count() const { return static_cast<int>(mItems.size()); }

    /// A pool that has a manager has that remove it when its last item is destroyed.
    void Init(const Ref<CSObjectPoolMgr>& mgr);

    /// The item for the next user, which `AddPoolItem` then books.
    virtual Ref<CSObjectPoolItem> GetGOFromPool() = 0;
    /// An item of another pool raises the argument error.
    virtual void AddPoolItem(CSObjectPoolItem& item) = 0;
    /// Takes an item back. One that the pool does not hold changes nothing.
    virtual void RemovePoolItem(const Ref<CSObjectPoolItem>& item, bool isDestroyResImmi = false) = 0;
    /// Destroys a free item and its scene object. Any other changes nothing.
    virtual void DestroyPoolItem(const Ref<CSObjectPoolItem>& item);

    /// The tick, once a frame.
    virtual void CSUpdate();
    /// Lets go of the items. Their scene objects stay.
    void CSOnDestroy();

protected:
    using Items = std::list<Ref<CSObjectPoolItem>>;

    const Items& GetItems() const { return mItems; }
    bool Holds(const Ref<CSObjectPoolItem>& item) const;

    /// Counts a user in, and puts the item at the back.
    void Book(CSObjectPoolItem& item);
    /// Counts a user out, and puts the item at the front.
    void Free(CSObjectPoolItem& item);
    void MoveToBack(CSObjectPoolItem& item);

    /// The manager had no pool of this name to remove, though this item was the last.
    virtual void OnRemovalFailed(CSObjectPoolItem& /*item*/) {}

    float mIdleSince = 0;

private:
    Items mItems;  // The free ones first.
    Weak<CSObjectPoolMgr> mMgr;
    float mLastShrinkTime = 0;
    bool mIsForever = false;
};

/// A pool of `EPoolType::Normal`.
class QV_SCRIPT CSObjectPoolNormal final : public CSObjectPoolBase {
public:
    Ref<CSObjectPoolItem> GetGOFromPool() override;
    void AddPoolItem(CSObjectPoolItem& item) override { Book(item); }
    /// Deactivates the item's scene object. The flag changes nothing.
    void RemovePoolItem(const Ref<CSObjectPoolItem>& item, bool isDestroyResImmi = false) override;
    void CSUpdate() override;

private:
    void HideFreeItems();
};

/// A pool of `EPoolType::Resource`. Its scene object is active while it has users.
class QV_SCRIPT CSObjectPoolAtlas final : public CSObjectPoolBase {
public:
    Ref<CSObjectPoolItem> GetGOFromPool() override;
    void AddPoolItem(CSObjectPoolItem& item) override;
    /// With the flag, the last user leaves the pool as if it had been idle since the game began.
    void RemovePoolItem(const Ref<CSObjectPoolItem>& item, bool isDestroyResImmi = false) override;

private:
    void OnRemovalFailed(CSObjectPoolItem& item) override;
};

}  // namespace qv
