#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/maths/vector.h"

namespace qv::engine {

enum class BlendMode { Opaque, Alpha, Premultiplied, Add, Screen };

struct ShaderProperty {
    std::string name;
    int id = 0;
    /// "float", "vec2", "vec3" or "vec4"; empty for a texture.
    std::string type;
    Vector4 fallback{0};
};

/// A shader file, taken apart. assets/shaders/README.md describes the format.
struct ShaderSource {
    // What fits in every device: 16 vertex attributes and 16 texture units, less those that every shader uses.
    static constexpr std::size_t kMostNumbers = 11;
    static constexpr std::size_t kMostTextures = 2;
    static constexpr std::size_t kMostKeywords = 32;

    /// Raises the format error for a bad declaration. Included files are read from `folder`.
    static ShaderSource Parse(std::string_view text, const std::string& folder);

    /// Null if there is none.
    const ShaderProperty* FindNumber(int id) const;

    std::string name;
    BlendMode blend = BlendMode::Alpha;
    int queue = 3000;
    int passCount = 1;
    std::vector<ShaderProperty> numbers;
    /// Those beside the main texture.
    std::vector<ShaderProperty> textures;
    std::vector<std::string> keywords;
    /// The GLSL that defines `Shade`.
    std::string code;
};

}  // namespace qv::engine
