#pragma once

#include <string_view>

#include "base/callback.h"
#include "engine/world/engine_object.h"

namespace qv::engine {

/// What ships with the program, in the folder "assets" beside it.
class QV_SCRIPT BuiltInAssets {
public:
    BuiltInAssets() = delete;

    /// By its path in that folder, such as "Font/PreChinese". Otherwise as `Bundle::Load`.
    QV_GENERIC static Ref<EngineObject> Load(const Type& type, std::string_view path);

    template <class T>
    static Ref<T> Load(std::string_view path) {
        return As<T>(Load(TypeOf<T>(), path));
    }

    /// For `World::findScene`: the scenes in "scenes/".
    QV_NATIVE static Action FindScene(std::string_view name);
};

}  // namespace qv::engine
