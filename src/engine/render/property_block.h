#pragma once

#include "engine/render/property_values.h"

namespace qv::engine {

/// Property values for one renderer or one draw, which hold over its material's and cost no draw call. Whatever takes
/// a block copies it, so one block can be filled and applied again and again.
class QV_SCRIPT PropertyBlock final : public Object {
public:
    PropertyBlock() = default;

    void SetFloat(int id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyId(name), value); }
    void SetVector(int id, const Vector4& value) { mValues.numbers.Set(id, value); }
    void SetVector(std::string_view name, const Vector4& value) { SetVector(PropertyId(name), value); }
    void SetColor(int id, const Color& value) { SetVector(id, ToVector(value)); }
    void SetColor(std::string_view name, const Color& value) { SetColor(PropertyId(name), value); }
    void SetTexture(int id, const Ref<Texture>& value) { mValues.textures.Set(id, value); }
    void SetTexture(std::string_view name, const Ref<Texture>& value) { SetTexture(PropertyId(name), value); }

    void Clear() { mValues.Clear(); }

    QV_NATIVE const PropertyValues& Values() const { return mValues; }
    /// Makes `target` a copy of the block's values, or empty for no block.
    QV_NATIVE static void CopyTo(PropertyValues& target, const Ref<PropertyBlock>& block) {
        if (block) {
            target = block->mValues;
        } else {
            target.Clear();
        }
    }

private:
    PropertyValues mValues;
};

}  // namespace qv::engine
