#include "core/pools/cs_object_pool.h"

#include <algorithm>
#include <vector>

#include "base/numbers.h"
#include "core/cs_dynamic_change_setting.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "engine/world/time.h"

namespace qv {
namespace {

using engine::Time;

constexpr float kUsualReleaseTime = 300;
constexpr float kRemovalRetryDelay = 10;
constexpr int kFramesBetweenHiding = 30;

void SetActive(const CSObjectPoolItem& item, bool active) {
    if (const Ref<engine::SceneObject> object = item.go) object->SetActive(active);
}

}  // namespace

CSObjectPoolItem::CSObjectPoolItem(CSObjectPoolBase& owner) : mOwner(&owner) {}

Ref<CSObjectPoolBase> CSObjectPoolItem::owner() const {
    return mOwner.Lock();
}

void CSObjectPoolBase::isForever(bool forever) {
    if (isForeverCanChange) mIsForever = forever;
}

float CSObjectPoolBase::releaseTime() const {
    const auto settings = CSDynamicChangeSetting::Instance();
    return kUsualReleaseTime * (settings ? settings->PoolRealseApseat() : 1);
}

void CSObjectPoolBase::Init(const Ref<CSObjectPoolMgr>& mgr) {
    mMgr = mgr;
}

void CSObjectPoolBase::DestroyPoolItem(const Ref<CSObjectPoolItem>& item) {
    if (!Holds(item) || item->isUse) return;
    const Ref<CSObjectPoolBase> self = this;
    const Ref<CSObjectPoolItem> doomed = item;  // NOLINT(performance-unnecessary-copy-initialization): kept to the end

    engine::Destroy(std::exchange(doomed->go, nullptr));
    doomed->mListed = false;
    mItems.erase(doomed->mPlace);
    doomed->objParam = nullptr;  // A class object usually refers back to its item.

    if (mItems.empty() && mMgr && !mMgr->DestroyPool(poolName)) OnRemovalFailed(*doomed);
}

void CSObjectPoolBase::CSUpdate() {
    const float now = Time::Now();
    if (mItems.empty() || now - mLastShrinkTime <= releaseInterval) return;

    if (Count() > poolNum) {
        mLastShrinkTime = now;
        DestroyPoolItem(mItems.front());
    } else if (!mIsForever && refCount == 0 && now - mIdleSince > releaseTime()) {
        DestroyPoolItem(mItems.front());
    }
}

void CSObjectPoolBase::CSOnDestroy() {
    const Items items = std::exchange(mItems, {});
    for (const auto& item : items) item->mListed = false;
    for (const auto& item : items) {
        if (!item->isUse) item->objParam = nullptr;
    }
}

bool CSObjectPoolBase::Holds(const Ref<CSObjectPoolItem>& item) const {
    return item && item->mListed && item->mOwner.Get() == this;
}

void CSObjectPoolBase::Book(CSObjectPoolItem& item) {
    MoveToBack(item);
    item.isUse = true;
    refCount = WrappingAdd(refCount, 1);
}

void CSObjectPoolBase::Free(CSObjectPoolItem& item) {
    mItems.splice(mItems.begin(), mItems, item.mPlace);
    item.isUse = false;
    refCount = std::max(refCount, 1) - 1;
    if (refCount == 0) mIdleSince = Time::Now();
}

void CSObjectPoolBase::MoveToBack(CSObjectPoolItem& item) {
    if (item.mOwner.Get() != this) throw ArgumentError("The item belongs to another pool.", "item");
    if (item.mListed) {
        mItems.splice(mItems.end(), mItems, item.mPlace);
    } else {
        item.mPlace = mItems.insert(mItems.end(), &item);
        item.mListed = true;
    }
}

Ref<CSObjectPoolItem> CSObjectPoolNormal::GetGOFromPool() {
    const Items& items = GetItems();
    return items.empty() || items.front()->isUse ? New<CSObjectPoolItem>(*this) : items.front();
}

void CSObjectPoolNormal::RemovePoolItem(const Ref<CSObjectPoolItem>& item, bool /*isDestroyResImmi*/) {
    if (!Holds(item)) return;
    Free(*item);
    SetActive(*item, false);
}

void CSObjectPoolNormal::CSUpdate() {
    const Ref<CSObjectPoolBase> self = this;
    CSObjectPoolBase::CSUpdate();
    if (isRefresh && Time::FrameCount() % kFramesBetweenHiding == 0) HideFreeItems();
}

void CSObjectPoolNormal::HideFreeItems() {
    // Deactivation runs other code, which may take and return items.
    std::vector<Ref<CSObjectPoolItem>> showing;
    for (const auto& item : GetItems()) {
        if (!item->isUse && item->go && item->go->ActiveSelf()) showing.push_back(item);
    }
    for (const auto& item : showing) {
        if (!item->isUse) SetActive(*item, false);
    }
}

Ref<CSObjectPoolItem> CSObjectPoolAtlas::GetGOFromPool() {
    return GetItems().empty() ? New<CSObjectPoolItem>(*this) : GetItems().front();
}

void CSObjectPoolAtlas::AddPoolItem(CSObjectPoolItem& item) {
    Book(item);
    if (refCount == 1) SetActive(item, true);
}

void CSObjectPoolAtlas::RemovePoolItem(const Ref<CSObjectPoolItem>& item, bool isDestroyResImmi) {
    if (!Holds(item)) return;
    Free(*item);
    if (refCount > 0) return;
    if (isDestroyResImmi) mIdleSince = 0;
    SetActive(*item, false);
}

void CSObjectPoolAtlas::OnRemovalFailed(CSObjectPoolItem& item) {
    mIdleSince = std::min(Time::Now(), mIdleSince + kRemovalRetryDelay);
    MoveToBack(item);
}

}  // namespace qv
