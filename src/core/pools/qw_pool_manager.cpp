/*
 * Keeps one stack of spare script objects for each class, made when `Pop` or `Push` first asks for
 * it and dropped whole by `Destroy`.
 */
#include "core/pools/qw_pool_manager.h"

#include "base/disposable.h"
#include "base/stack.h"
#include "core/pools/type_table.h"

namespace qv::MainProject::QvFramework {
namespace {

TypeTable<Ref<Stack<Ref<Object>>>> pools;

Ref<Stack<Ref<Object>>> SparesOf(const Type& type) {
    auto& spares = pools.FindOrAdd(type).value;
    if (!spares) spares = New<Stack<Ref<Object>>>();
    return spares;
}

}  // namespace

Ref<Object> QWPoolManager::Pop(const Type& type) {
    const auto spares = SparesOf(type);
    return spares->IsEmpty() ? type.Create() : spares->Pop();
}

void QWPoolManager::Push(const Type& type, const Ref<Object>& value) {
    if (!value) return;
    if (!type.IsInstance(*value)) ThrowInvalidCast();
    if (const auto disposable = As<IDisposable>(value)) disposable->Dispose();

    // Looked up only after `Dispose`, which runs script code that may itself use these pools.
    const auto spares = SparesOf(type);
    // With 4096 spares held one more still goes in, making 4097; after that objects are disposed
    // and dropped.
    if (spares->Count() <= MaxPool) spares->Push(value);
}

void QWPoolManager::Destroy(const Type& type) {
    pools.Take(type);
}

}  // namespace qv::MainProject::QvFramework
