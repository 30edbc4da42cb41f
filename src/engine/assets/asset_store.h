#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_kind.h"
#include "engine/world/engine_object.h"

namespace qv::engine {

/// Turns named files into assets, each once for as long as it lives: the insides of a bundle, and of the built-in
/// assets. It may be made on any thread, and is used on the main one.
class AssetStore final : public Object {
public:
    /// Gives the content of the file at that position among the names. Called on any thread.
    using FileReader = Callback<std::vector<std::uint8_t>(int index)>;

    /// `origin` is what the log calls the store.
    AssetStore(std::string origin, std::vector<std::string> names, FileReader read);

    const std::string& Origin() const { return mOrigin; }
    const std::vector<std::string>& Names() const { return mNames; }

    /// The first asset of that type with that name, which may lack the extension. Null if there is none; a damaged one
    /// also logs an error.
    Ref<EngineObject> Load(std::string_view name, const Type& type);
    /// The same, with the file read and decoded in the background. What needs no work completes before it returns.
    void LoadAsync(std::string_view name, const Type& type, Callback<void(Ref<EngineObject>)> completion);

    /// Counts an object that an asset has made for itself, such as a template's material, among those loaded here.
    void AddPart(EngineObject& part);
    /// Loads that are under way give null.
    void Close();
    void DestroyLoaded();

private:
    struct Entry {
        const AssetKind* kind = nullptr;
        Weak<EngineObject> asset;
        bool beingMade = false;
        std::atomic<bool> needsDecoding = false;  // The main thread's word to the workers.

        std::mutex mutex;
        DecodedAsset decoded;
    };

    bool IsNamed(int index, std::string_view name) const;
    int IndexOf(std::string_view name, const Type& type) const;

    DecodedAsset Decode(int index) const;
    std::vector<std::string> DecodeAhead(int index);
    void DecodeAheadWithCompanions(int index);
    DecodedAsset TakeDecoded(int index);

    Ref<EngineObject> LoadAt(int index, const Type& type);
    void Make(int index);

    const std::string mOrigin;
    const std::vector<std::string> mNames;
    const FileReader mRead;
    std::vector<Entry> mEntries;
    std::vector<Weak<EngineObject>> mParts;
    bool mClosed = false;
};

}  // namespace qv::engine
