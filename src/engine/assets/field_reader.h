#pragma once

#include <string>

#include "base/value.h"

namespace qv {
class Json;
struct ClassInfo;
struct Shape;
}  // namespace qv

namespace qv::engine {

class AssetStore;
class EngineObject;
class Material;
class SceneObject;
class Shader;

/// Sets stored fields from a template's JSON, which it reads by the shape of each field.
class FieldReader {
public:
    /// References lead into the tree under `root` and to the assets of `store`.
    FieldReader(SceneObject& root, AssetStore& store) : mRoot(root), mStore(store) {}

    /// Every member but "type" must name a stored field. They are set in the order in which they are written.
    void ReadInto(Object& object, const Json& members);

private:
    Value Read(const Shape& shape, const Json& json, const Value& current);
    Value ReadRecord(const Shape& shape, const Json& json, const Value& current);
    Value ReadSequence(const Shape& shape, const Json& json);

    Ref<Object> ReadReference(const ClassInfo& wanted, const Json& json);
    Ref<Shader> FindShader(const Json& name) const;
    Ref<Object> FindInTree(const Type& wanted, const std::string& path) const;
    Ref<EngineObject> FindAsset(const Type& wanted, const Json& reference) const;
    Ref<Object> ReadInPlace(const ClassInfo& wanted, const Json& json);
    Ref<Material> ReadMaterial(const Json& json);

    SceneObject& mRoot;
    AssetStore& mStore;
};

/// A number, or the text "Infinity" or "-Infinity".
float ReadFloat(const Json& json);

}  // namespace qv::engine
