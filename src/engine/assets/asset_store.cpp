/*
 * Finds assets by name and type, decodes their files and makes each engine object on the main
 * thread. Load goes through IndexOf to LoadAt, which returns the living asset or calls Make.
 * LoadAsync first lets a worker fill the entry's decoded content, then takes the same LoadAt path.
 * The entry's mutex guards that content, and TakeDecoded either collects it or decodes on the
 * spot. Entries refer to assets weakly, so an asset that has died is made again on the next
 * request.
 */
#include "engine/assets/asset_store.h"

#include <fmt/core.h>

#include "base/path.h"
#include "base/scope_exit.h"
#include "engine/assets/loaded_assets.h"
#include "engine/world/background.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"

namespace qv::engine {
namespace {

// Templates load the templates that they refer to, and files decide how long that chain is.
constexpr int kDeepestChain = 16;
// Shared by all stores, so a chain that passes from one store to another is still counted as one.
int gChainLength = 0;

void Discard(const Weak<EngineObject>& loaded) {
    const Ref<EngineObject> object = loaded.Lock();
    if (object.IsEmpty()) return;
    LoadedAssets::Forget(*object);
    DestroyImmediately(object);
}

}  // namespace

// The entries are sized from the member, because the parameter has been moved from by then; this
// relies on `mNames` being declared before `mEntries`. An entry holds a mutex and cannot be moved,
// so the vector keeps its size for good.
AssetStore::AssetStore(std::string origin, std::vector<std::string> names, FileReader read)
    : mOrigin(std::move(origin)), mNames(std::move(names)), mRead(std::move(read)), mEntries(mNames.size()) {
    for (std::size_t index = 0; index < mNames.size(); ++index) mEntries[index].kind = AssetKind::OfFile(mNames[index]);
}

Ref<EngineObject> AssetStore::Load(std::string_view name, const Type& type) {
    return LoadAt(IndexOf(name, type), type);
}

void AssetStore::LoadAsync(std::string_view name, const Type& type, Callback<void(Ref<EngineObject>)> completion) {
    const int index = IndexOf(name, type);
    if (index < 0 || mEntries[index].asset) return completion(LoadAt(index, type));

    // Which companions the file names is known only after it is decoded, so every entry without a
    // living asset is released to the workers.
    for (Entry& entry : mEntries) entry.needsDecoding = !entry.asset;
    // Both callbacks hold the store, so it outlives the work even if its owner lets go meanwhile.
    const Ref<AssetStore> self = this;
    RunInBackground([self, index] { self->DecodeAheadWithCompanions(index); },
                    [self, index, type = Ref<const Type>(&type), completion = std::move(completion)] {
                        completion(self->LoadAt(index, *type));
                    });
}

void AssetStore::AddPart(EngineObject& part) {
    std::erase_if(mParts, [](const Weak<EngineObject>& earlier) { return !earlier; });
    mParts.emplace_back(&part);
}

void AssetStore::Close() {
    mClosed = true;
    // Workers that have not started on an entry find nothing to do; loads that finish later are
    // stopped by `mClosed`.
    for (Entry& entry : mEntries) entry.needsDecoding = false;
}

void AssetStore::DestroyLoaded() {
    for (const Entry& entry : mEntries) Discard(entry.asset);
    for (const Weak<EngineObject>& part : mParts) Discard(part);
}

bool AssetStore::IsNamed(int index, std::string_view name) const {
    const std::string_view full = mNames[index];
    const AssetKind* kind = mEntries[index].kind;
    // For "ui/icon.png" both the full name and "ui/icon" match. A file of no known kind matches
    // nothing, so its null `kind` is never followed in IndexOf.
    return kind && (name == full || name == full.substr(0, full.size() - kind->extension.size()));
}

int AssetStore::IndexOf(std::string_view name, const Type& type) const {
    for (int index = 0; InRange(index, mEntries.size()); ++index) {
        // The type settles names that share a stem: with "a.png" listed before "a.wav", a request
        // for "a" as an AudioClip passes over the first.
        if (IsNamed(index, name) && mEntries[index].kind->Serves(type)) return index;
    }
    return -1;
}

// An error is kept for the main thread, which raises it again and logs it.
DecodedAsset AssetStore::Decode(int index) const {
    try {
        return mEntries[index].kind->decode(mRead(index));
    } catch (...) {
        return {[error = std::current_exception()](std::string_view, AssetStore&) -> Ref<EngineObject> {
            std::rethrow_exception(error);
        }};
    }
}

std::vector<std::string> AssetStore::DecodeAhead(int index) {
    Entry& entry = mEntries[index];
    // Held through the decoding, so a main thread that needs this entry waits for the result
    // instead of decoding the file a second time.
    const std::lock_guard lock(entry.mutex);
    if (entry.needsDecoding && !entry.decoded.make) entry.decoded = Decode(index);
    return entry.decoded.companions;
}

// Goes one level deep: what the companions name in turn is decoded when it is made.
void AssetStore::DecodeAheadWithCompanions(int index) {
    for (const std::string& name : DecodeAhead(index)) {
        for (int other = 0; InRange(other, mEntries.size()); ++other) {
            if (IsNamed(other, name)) DecodeAhead(other);
        }
    }
}

DecodedAsset AssetStore::TakeDecoded(int index) {
    Entry& entry = mEntries[index];
    const std::lock_guard lock(entry.mutex);
    // Cleared under the lock, so a worker that arrives later does not decode content nobody will
    // collect.
    entry.needsDecoding = false;
    return entry.decoded.make ? std::exchange(entry.decoded, {}) : Decode(index);
}

Ref<EngineObject> AssetStore::LoadAt(int index, const Type& type) {
    if (index < 0 || mClosed) return nullptr;
    const Entry& entry = mEntries[index];
    // An entry still being made is not started again, so a template that leads back to itself gets
    // null there instead of recursing.
    if (!entry.asset && !entry.beingMade) Make(index);
    if (!entry.asset) return nullptr;

    Ref<EngineObject> asset = entry.asset.Lock();
    if (type.IsInstance(*asset)) return asset;
    const Ref<SceneObject> root = As<SceneObject>(asset);
    return root ? root->FindComponent(type) : nullptr;
}

void AssetStore::Make(int index) {
    Entry& entry = mEntries[index];
    entry.beingMade = true;
    ++gChainLength;
    // Runs on failure too, so an error leaves neither the entry blocked nor the chain count
    // raised.
    const ScopeExit leave([&] {
        entry.beingMade = false;
        --gChainLength;
    });
    try {
        // Sixteen nested makes pass and the seventeenth fails. The error is caught in this same
        // call, so the template that asked gets null and carries on.
        if (gChainLength > kDeepestChain) throw InvalidDataError("Too many templates lead to it.");
        entry.asset = &LoadedAssets::Keep(TakeDecoded(index).make(StemOf(mNames[index]), *this));
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Cannot load {} from {}: {}", mNames[index], mOrigin, error.what()));
    }
}

}  // namespace qv::engine
