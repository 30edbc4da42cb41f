#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/world/engine_object.h"

namespace qv::engine {

/// Says which bundles must be open for the assets of another one to be whole.
class QV_SCRIPT DependencyManifest final : public EngineObject {
public:
    /// The direct dependencies of each bundle.
    using Lists = std::unordered_map<std::string, std::vector<std::string>>;

    /// The asset's name in the bundle that holds it.
    QV_NATIVE static constexpr std::string_view kAssetName = "DependencyManifest";

    /// Raises an error unless the text is a JSON object of lists of names.
    QV_NATIVE static Lists Parse(std::string_view text);

    QV_NATIVE explicit DependencyManifest(Lists direct) : mDirect(std::move(direct)) {}

    /// Direct and indirect ones, each once and after those that it needs itself. An unknown bundle has none.
    std::vector<std::string> AllDependencies(const std::string& bundleName) const;
    /// Another manifest of the same name and lists.
    QV_NATIVE Ref<DependencyManifest> Copy() const;

private:
    Lists mDirect;
};

}  // namespace qv::engine
