#pragma once

#include <string>

#include "base/object.h"

namespace qv::engine {
class RenderTexture;
class Transform;
}  // namespace qv::engine

namespace qv {

/// The kinds of atlas that are packed at run time. A kind is also the resource type of its images.
class QV_SCRIPT DynamicType {
public:
    DynamicType() = delete;

    static constexpr int DY_ICON = 23;
};

/// The sides of pages, which also name them.
enum class QV_SCRIPT DynamicAtlasSize { SIZE_256 = 256, SIZE_512 = 512, SIZE_1024 = 1024, SIZE_2048 = 2048 };

/// "SIZE_1024" for 1024; the number itself for a side that has no name.
std::string NameOfAtlasSize(int side);

class QV_SCRIPT DynamicTools {
public:
    DynamicTools() = delete;

    /// Puts `target` under `parent` with no offset and unit scale. Either may be null, and then it changes nothing.
    static void SetParnet(const Ref<engine::Transform>& parent, const Ref<engine::Transform>& target);
    /// Transparent black, with no mipmaps and clamped edges. The depth is accepted for callers that give one.
    static Ref<engine::RenderTexture> CreateRenderTexture(int width, int height, int depth);
};

}  // namespace qv
