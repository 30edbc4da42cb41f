#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "base/object.h"
#include "engine/maths/color.h"
#include "engine/maths/vector.h"

namespace qv::engine {

class Texture;

/// The number that stands for a shader property's name throughout the run.
int PropertyId(std::string_view name);

// The ids of the properties that the engine itself knows.
inline constexpr int kMainTextureId = 0;    // "_MainTex"
inline constexpr int kMainTexelSizeId = 1;  // "_MainTexelSize"
inline constexpr int kTimeId = 2;           // "_Time"
inline constexpr int kColorId = 3;          // "_Color"

inline Vector4 ToVector(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

/// Values of one type by property id. There are only ever a few, so it is a list.
template <class T>
class PropertyTable {
public:
    void Set(int id, const T& value) {
        for (auto& entry : mEntries) {
            if (entry.first != id) continue;
            entry.second = value;
            return;
        }
        mEntries.emplace_back(id, value);
    }

    /// Null if it has not been set.
    const T* Find(int id) const {
        for (const auto& entry : mEntries) {
            if (entry.first == id) return &entry.second;
        }
        return nullptr;
    }

    void Clear() { mEntries.clear(); }

private:
    std::vector<std::pair<int, T>> mEntries;
};

/// Values for a shader's properties. Copying into one that has held as many allocates nothing.
struct PropertyValues {
    /// Floats (in x), vectors and colours.
    PropertyTable<Vector4> numbers;
    PropertyTable<Ref<Texture>> textures;

    void Clear() {
        numbers.Clear();
        textures.Clear();
    }
};

/// The numbers that hold wherever neither a block nor a material sets the property.
PropertyTable<Vector4>& GlobalProperties();

}  // namespace qv::engine
