#include "core/pools/cs_main_pool_manager.h"

#include <vector>

#include "core/pools/type_table.h"

namespace qv {
namespace {

constexpr int kStampCount = 65535;

TypeTable<Ref<CSMainPoolData>> pools;

}  // namespace

Ref<IMainPoolData> CSMainPoolData::Get() {
    Ref<IMainPoolData> data = mSpares.IsEmpty() ? Cast<IMainPoolData>(mType->Create()) : mSpares.Pop();
    data->index = mNextStamp;
    mNextStamp = static_cast<std::uint16_t>((mNextStamp + 1) % kStampCount);
    return data;
}

void CSMainPoolData::Recycle(const Ref<IMainPoolData>& data) {
    if (!data) return;
    if (!mType->IsInstance(*data)) ThrowInvalidCast();
    data->Dispose();
    if (mSpares.Count() < POOL_SIZE_LIMIT) mSpares.Push(data);
}

void CSMainPoolData::Destroy() {
    while (!mSpares.IsEmpty()) mSpares.Pop()->Destroy();
}

CSMainPoolManager::CSMainPoolManager(const Type& type, int capacity, bool autoControl) : mType(&type) {
    if (autoControl) mHandedOut = New<Dictionary<std::uint16_t, Ref<IMainPoolData>>>(capacity);
    GetPool();
}

Ref<CSMainPoolData> CSMainPoolManager::GetPool() {
    auto& pool = pools.FindOrAdd(*mType).value;
    if (!pool) pool = New<CSMainPoolData>(*mType);
    mPool = pool;
    return mPool;
}

Ref<IMainPoolData> CSMainPoolManager::Get() {
    Ref<IMainPoolData> data = Pool()->Get();
    if (mHandedOut) mHandedOut->Set(data->index, data);
    return data;
}

void CSMainPoolManager::Recycle(const Ref<IMainPoolData>& obj) {
    if (!obj) return;
    if (mHandedOut) {
        // Stamps repeat, so the record may be of another object, which is still in use.
        if (mHandedOut->GetOrDefault(obj->index) != obj) return;
        mHandedOut->Remove(obj->index);
    }
    Pool()->Recycle(obj);
}

void CSMainPoolManager::RecycleAll() {
    if (mHandedOut) {
        // An object's `Dispose` may recycle others, so each is looked up again when its turn comes.
        std::vector<std::uint16_t> stamps;
        for (const auto& record : mHandedOut) stamps.push_back(record.Key);
        for (const std::uint16_t stamp : stamps) {
            const Ref<IMainPoolData> data = mHandedOut->GetOrDefault(stamp);
            mHandedOut->Remove(stamp);
            Pool()->Recycle(data);
        }
    }
    mPool = nullptr;
}

void CSMainPoolManager::DestroyPool() {
    pools.TakeAll([](const Ref<CSMainPoolData>& pool) { pool->Destroy(); });
}

void CSMainPoolManager::DestroyPool(const Type& type) {
    if (const auto pool = pools.Take(type)) pool->Destroy();
}

}  // namespace qv
