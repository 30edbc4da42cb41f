#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/type.h"

namespace qv::engine {

class AssetStore;
class EngineObject;

/// An asset that has come as far as it can off the main thread.
struct DecodedAsset {
    /// Makes the engine object, once, on the main thread.
    Callback<Ref<EngineObject>(std::string_view name, AssetStore& store)> make;
    /// The assets of the same store that `make` is going to ask for.
    std::vector<std::string> companions;
};

/// What the files with one extension become.
struct AssetKind {
    std::string_view extension;
    const Type& (*type)();
    /// Runs on any thread, and raises an error for a damaged file.
    DecodedAsset (*decode)(std::vector<std::uint8_t> file);

    /// Null for an extension that is no asset's.
    static const AssetKind* OfFile(std::string_view name);

    bool IsTemplate() const;
    /// Whether asking for `wanted` can lead to an asset of this kind. A template stands for its root's components too.
    bool Serves(const Type& wanted) const;
};

}  // namespace qv::engine
