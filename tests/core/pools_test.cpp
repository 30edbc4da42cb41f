/*
 * Exercises the pools at two levels: named pools, which a manager ages as frames pass, and typed
 * pools, which are shared by type and work without a world. The named tests take items, return
 * them and let simulated time run to see what is hidden, reused or destroyed. The typed tests
 * overfill a pool to find its limit and the order in which objects come out. Typed pools outlive a
 * test, so those tests destroy what they filled.
 */
#include <vector>

#include "base/disposable.h"
#include "core/cs_dynamic_change_setting.h"
#include "core/pools/cs_main_pool_manager.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "core/pools/object_pool.h"
#include "core/pools/qw_pool_manager.h"
#include "core/pools/utility_main_object_pool.h"
#include "support/allocations.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

using MainProject::QvFramework::QWPoolManager;

// Counts its disposals, so that a test can tell how often a pool took it back. The pool hands it
// its item through PoolItem; the item is held weakly, so the object does not keep it alive.
struct Spark final : Object, IDisposable {
    void Dispose() override { ++disposals; }
    void PoolItem(const Ref<CSObjectPoolItem>& value) { item = value; }

    int disposals = 0;
    Weak<CSObjectPoolItem> item;
};

struct Record final : IMainPoolData {
    void Dispose() override { ++disposals; }
    void Destroy() override { destroyed = true; }

    int disposals = 0;
    bool destroyed = false;
};

class NamedPools : public test::WorldFixture {
protected:
    NamedPools() {
        // A frame is a quarter of a second, so RunFor(1.25) covers five frames.
        world.Step(0.25);
        CSObjectPoolMgr::CreateInstance(nullptr);
        manager = CSObjectPoolMgr::Instance();
    }

    /// Takes five items with scene objects from a pool of size 2, and returns them all.
    std::vector<Ref<engine::SceneObject>> FillWithFreeItems(const std::string& name, bool forever) {
        std::vector<Ref<engine::SceneObject>> objects;
        std::vector<Ref<CSObjectPoolItem>> items;
        for (int i = 0; i < 5; ++i) {
            objects.push_back(MakeObject(name));
            items.push_back(manager->GetAndAddPoolItem_H(name, objects.back(), EPoolType::Normal, 2, forever));
        }
        // Returned only after all five were taken, so that five items are in use at once and the
        // pool exceeds its size of 2.
        for (const auto& item : items) manager->RemovePoolItem(item);
        return objects;
    }

    Ref<CSObjectPoolMgr> manager;
};

// Surplus items go gradually: of five free ones, four are left after 1.25 seconds and two, the
// pool's size, after 300. The idle pool itself goes within two more frames, while the one kept
// forever stays at two. A reference to a destroyed scene object tests as false although the vector
// still holds it.
TEST_F(NamedPools, APoolShrinksToItsSizeAndUnlessKeptForeverGoesWhenLongIdle) {
    const auto objects = FillWithFreeItems("brief", false);
    FillWithFreeItems("lasting", true);
    const auto brief = manager->GetPool("brief");
    EXPECT_FALSE(objects[0]->ActiveSelf());

    RunFor(1.25);
    EXPECT_EQ(brief->Count(), 4);
    RunFor(298.75);
    EXPECT_EQ(brief->Count(), 2);
    RunFrames(2);
    EXPECT_FALSE(manager->ContainsKey("brief"));
    for (const auto& object : objects) EXPECT_FALSE(object);
    EXPECT_EQ(manager->GetPool("lasting")->Count(), 2);
}

// The item counts its users, here two. The first removal leaves one, so even with the flag set to
// true the object stays shown. Without the flag, the last removal merely hides the object, and the
// next request revives the same item; with it, object and pool are gone a frame later.
TEST_F(NamedPools, AResourcesUsersShareOneItemAndTheLastMayEndThePoolAtOnce) {
    MakeComponent<CSDynamicChangeSetting>()->PoolRealseApseat(0.01f);
    const auto object = MakeObject("atlas");
    const auto item = manager->GetAndAddPoolItem_Resource("path", object);
    EXPECT_EQ(manager->GetAndAddPoolItem_Resource("path", object), item);

    manager->RemovePoolItem(item, true);
    RunFor(5);
    EXPECT_TRUE(object->ActiveSelf());
    manager->RemovePoolItem(item);
    RunFor(2);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(manager->GetAndAddPoolItem_Resource("path", object), item);
    EXPECT_TRUE(object->ActiveSelf());

    manager->RemovePoolItem(item, true);
    RunFrames();
    EXPECT_FALSE(object);
    EXPECT_FALSE(manager->ContainsKey("path"));
}

TEST_F(NamedPools, RefreshHidesFreeItemsThatWereShownAgain) {
    const auto objects = FillWithFreeItems("labels", true);
    manager->GetPool("labels")->isRefresh = true;
    objects[0]->SetActive(true);
    RunFrames(30);
    EXPECT_FALSE(objects[0]->ActiveSelf());
}

// A size of 0 and an unknown pool type give no item and leave no pool behind. An item of "a" is
// ignored by the removal of "b" and refused by its AddPoolItem, so the count of "b" stays at 1.
// Once its pool is destroyed, returning the item changes nothing, and it remains marked as in use.
TEST_F(NamedPools, ForeignAndOrphanedItemsDoNoHarm) {
    EXPECT_FALSE(manager->GetAndAddPoolItem_H("none", nullptr, EPoolType::Normal, 0));
    EXPECT_FALSE(manager->GetAndAddPoolItem_H("odd", nullptr, EPoolType{7}, 1));
    EXPECT_EQ(manager->PoolDic()->Count(), 0);

    const auto item = manager->GetAndAddPoolItem_Class_H("a", nullptr);
    const auto other = manager->GetAndAddPoolItem_Class_H("b", nullptr)->owner();
    other->RemovePoolItem(item);
    EXPECT_THROW(other->AddPoolItem(*item), ArgumentError);
    EXPECT_THROW(manager->GetAndAddPoolItem_Class("b", nullptr, TypeOf<CSObjectPoolItem>()), InvalidOperationError);
    EXPECT_EQ(other->refCount, 1);

    EXPECT_TRUE(manager->DestroyPool("a"));
    EXPECT_FALSE(manager->DestroyPool("a"));
    manager->RemovePoolItem(item);
    manager->RemovePoolItem(nullptr);
    EXPECT_TRUE(item->isUse);
}

TEST_F(NamedPools, AnEffectIsReusedWithoutAllocatingAndGoesWithTheEntityManager) {
    EXPECT_FALSE(UtilityMainObjectPool::AddPool<Spark>());
    CSObjectPoolMgr_Entity::CreateInstance(nullptr);
    // Held weakly, so that the last check can see the object die with the manager.
    const Weak<Spark> first = UtilityMainObjectPool::AddPool<Spark>();
    EXPECT_NE(UtilityMainObjectPool::AddPool<Spark>(), first.Lock());

    const test::AllocationCounter allocations;
    CSObjectPoolMgr_Entity::RemoveItem(first->item.Lock());
    // Compared outside an assertion, so that only the pool's own work falls between the counter's
    // start and its reading.
    const bool reused = UtilityMainObjectPool::AddPool<Spark>() == first.Lock();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_TRUE(reused);

    CSObjectPoolMgr_Entity::Instance()->Destroy();
    RunFrames();
    EXPECT_FALSE(first);
}

// Stamps run from 0 to 65534. The oldest record and the 65,534 rounds of the loop use them up, so
// the next record gets 0 again while the oldest is still out. Recycling by stamp alone would then
// hit the wrong record.
TEST(TypedPools, AWrappedStampNeverRecyclesAnotherLiveObject) {
    const auto manager = New<CSMainPoolManager>(TypeOf<Record>(), 4, true);
    const auto oldest = As<Record>(manager->Get());
    for (int i = 1; i < 65535; ++i) manager->Recycle(manager->Get());
    const auto namesake = As<Record>(manager->Get());
    ASSERT_EQ(namesake->index, 0);
    // Set back because the record may have been disposed in earlier rounds. RecycleAll and the
    // Recycle after it must together dispose of it once.
    namesake->disposals = 0;

    manager->Recycle(oldest);
    EXPECT_EQ(namesake->disposals, 0);
    manager->RecycleAll();
    manager->Recycle(namesake);
    EXPECT_EQ(namesake->disposals, 1);
    CSMainPoolManager::DestroyPool(TypeOf<Record>());
}

TEST(TypedPools, ManagersShareALimitedPoolUntilItIsDestroyed) {
    const auto manager = New<CSMainPoolManager>(TypeOf<Record>(), 0, false);
    std::vector<Ref<Record>> records;
    records.reserve(5001);
    for (int i = 0; i < 5001; ++i) records.push_back(As<Record>(manager->Get()));
    for (const auto& record : records) manager->Recycle(record);
    // The pool keeps 5,000 records and hands out the latest first, so the last of the 5,001 found
    // no room and a second manager gets number 4999. That one is out when the pools are destroyed,
    // which is why it is spared.
    EXPECT_EQ(New<CSMainPoolManager>(TypeOf<Record>(), 0, false)->Get(), records[4999]);

    CSMainPoolManager::DestroyPool();
    EXPECT_TRUE(records[0]->destroyed);
    EXPECT_FALSE(records[4999]->destroyed);
    EXPECT_THROW(New<CSMainPoolManager>(TypeOf<Spark>(), 0, false)->Get(), InvalidCastError);
}

// The stack keeps 4,097 objects: the last of the 4,098 is disposed but not kept, and index 4096
// comes out first. ObjectPool disposes on release too, which brings sparks[0] to two disposals.
TEST(TypedPools, StacksDisposeWhatComesBackAndHandItOutAgain) {
    std::vector<Ref<Spark>> sparks;
    sparks.reserve(4098);
    for (int i = 0; i < 4098; ++i) sparks.push_back(As<Spark>(QWPoolManager::Pop(TypeOf<Spark>())));
    for (const auto& spark : sparks) QWPoolManager::Push(TypeOf<Spark>(), spark);
    EXPECT_EQ(sparks.back()->disposals, 1);
    EXPECT_EQ(QWPoolManager::Pop(TypeOf<Spark>()), sparks[4096]);
    EXPECT_THROW(QWPoolManager::Push(TypeOf<Spark>(), New<Record>()), InvalidCastError);

    using Pool = Quorvane::Model::Pool::ObjectPool<Spark>;
    Pool::Release(sparks[0]);
    Pool::Release(nullptr);
    EXPECT_EQ(Pool::Get(), sparks[0]);
    EXPECT_EQ(sparks[0]->disposals, 2);
    QWPoolManager::Destroy(TypeOf<Spark>());
}

TEST(TypedPools, AClassOfANewRunDisplacesTheSparesOfItsNamesake) {
    const auto before = New<detail::NativeType<Spark>>();
    const auto after = New<detail::NativeType<Spark>>();
    auto spark = QWPoolManager::Pop(*before);
    QWPoolManager::Push(*before, spark);
    // Drops the test's own reference, so that from here on only the pool keeps the object alive.
    const Weak<Object> spare = std::exchange(spark, nullptr);
    ASSERT_TRUE(spare);

    const auto fresh = QWPoolManager::Pop(*after);
    EXPECT_FALSE(spare);
}

}  // namespace
}  // namespace qv
