#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"

namespace qv {
class Json;
}

// Makes scene objects from the JSON that docs/formats.md describes. A fault in it raises the invalid-data error, which
// says where it is, and leaves no object behind.
namespace qv::engine {

class AssetStore;
class SceneObject;

/// The tree is left backstage. Its root is called `name` unless it has a name of its own.
Ref<SceneObject> ReadTemplate(const Json& root, std::string_view name, AssetStore& store);

/// Fills the current scene.
void ReadScene(const Json& scene, AssetStore& store);

/// The assets of its own store that a template refers to. For any thread.
std::vector<std::string> OwnAssetsNamedIn(const Json& root);

}  // namespace qv::engine
