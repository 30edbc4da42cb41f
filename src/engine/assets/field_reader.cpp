#include "engine/assets/field_reader.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "base/json.h"
#include "base/list.h"
#include "base/owned_data.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/bundle.h"
#include "engine/assets/stored_fields.h"
#include "engine/maths/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/text/font.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"

namespace qv::engine {
namespace {

using Values = List<Value>;

bool IsText(const Json& json) {
    return json.ValueKind() == Json::Kind::Text;
}

bool IsNull(const Json& json) {
    return json.ValueKind() == Json::Kind::Null;
}

Value ReadNumber(Value::Kind kind, const Json& json) {
    switch (kind) {
        case Value::Kind::Bool: return json.AsBool();
        case Value::Kind::Float: return ReadFloat(json);
        case Value::Kind::Double: return json.AsDouble();
        default: return json.AsInt64();
    }
}

Color ReadHexColor(const Json& json) {
    Color color;
    if (!Color::TryParseHex(json.AsString(), color)) throw InvalidDataError(json.Serialize() + " is no colour.");
    return color;
}

// A material's number: one float, a colour in hex, or up to four floats.
Vector4 ReadProperty(const Json& json) {
    if (IsText(json)) return ToVector(ReadHexColor(json));
    if (!json.IsArray()) return {ReadFloat(json), 0, 0, 0};
    if (json.Count() > 4) throw InvalidDataError("A property has at most four numbers.");
    Vector4 vector(0);
    for (int index = 0; index < json.Count(); ++index) vector[index] = ReadFloat(*json.Item(index));
    return vector;
}

Ref<Values> ChannelsOf(const Shape& shape, const Color& color) {
    if (shape.name == FullNameOf(typeid(Color))) return ListOf<Value>({color.r, color.g, color.b, color.a});
    if (shape.name != FullNameOf(typeid(Color32))) throw InvalidDataError(fmt::format("{} is no text.", shape.name));
    const Color32 bytes = color;
    return ListOf<Value>({bytes.r, bytes.g, bytes.b, bytes.a});
}

int IndexOfField(const Shape& record, std::string_view name) {
    const auto isNamed = [&](const FieldInfo& field) { return field.name == name; };
    const auto found = std::find_if(record.fields.begin(), record.fields.end(), isNamed);
    if (found == record.fields.end()) throw InvalidDataError(fmt::format("{} has no \"{}\".", record.name, name));
    return static_cast<int>(found - record.fields.begin());
}

// What is missing is left out and not refused: a missing picture should not cost the whole panel.
void WarnOfMissing(std::string_view what, const SceneObject& root, const AssetStore& store) {
    Log::Warning(fmt::format("{} in {} refers to {}, which is missing.", root.Name(), store.Origin(), what));
}

}  // namespace

float ReadFloat(const Json& json) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (IsText(json) && json.AsString() == "Infinity") return kInfinity;
    if (IsText(json) && json.AsString() == "-Infinity") return -kInfinity;
    const double number = json.AsDouble();
    if (std::abs(number) > std::numeric_limits<float>::max()) throw InvalidDataError("The number is too large.");
    return static_cast<float>(number);
}

void FieldReader::ReadInto(Object& object, const Json& members) {
    const ClassInfo& info = *TypeRegistry::Of(object);
    for (const auto& [name, json] : members.Members()) {
        if (name == "type") continue;
        const FieldInfo* field = info.FindField(name);
        try {
            if (!field || !field->stored) throw InvalidDataError("There is no such stored field.");
            const bool isRecord = field->shape->kind == Shape::Kind::Record;
            field->Set(object, Read(*field->shape, *json, isRecord ? field->Get(object) : Value()));
        } catch (const Error& error) {
            throw InvalidDataError(fmt::format("{}.{}: {}", info.name, name, error.Message()));
        }
    }
}

Value FieldReader::Read(const Shape& shape, const Json& json, const Value& current) {
    if (IsNull(json)) return {};
    switch (shape.kind) {
        case Shape::Kind::Number: return ReadNumber(shape.number, json);
        case Shape::Kind::Text: return json.AsString();
        case Shape::Kind::Enum: return IsText(json) ? Value(json.AsString()) : Value(json.AsInt64());
        case Shape::Kind::Record: return ReadRecord(shape, json, current);
        case Shape::Kind::Sequence: return ReadSequence(shape, json);
        case Shape::Kind::Reference: return ReadReference(ClassNamed(shape.name), json);
        case Shape::Kind::Other: break;
    }
    throw InvalidDataError(fmt::format("A template cannot hold a {}.", shape.name));
}

// What the JSON leaves out keeps its current value, which in a new record is its default.
Value FieldReader::ReadRecord(const Shape& shape, const Json& json, const Value& current) {
    if (IsText(json)) return ChannelsOf(shape, ReadHexColor(json));

    const auto record =
        current.IsNull() ? New<Values>(std::vector<Value>(shape.fields.size())) : current.As<Ref<Values>>();
    const auto readField = [&](int index, const Json& item) {
        record[index] = Read(*shape.fields[index].shape, item, record[index]);
    };
    if (json.IsArray()) {
        if (json.Count() > record->Count()) throw InvalidDataError(fmt::format("{} has fewer fields.", shape.name));
        for (int index = 0; index < json.Count(); ++index) readField(index, *json.Item(index));
    } else {
        for (const auto& [name, item] : json.Members()) readField(IndexOfField(shape, name), *item);
    }
    return record;
}

Value FieldReader::ReadSequence(const Shape& shape, const Json& json) {
    const auto items = New<Values>(json.Count());
    for (const Ref<Json>& item : json.Items()) items->Add(Read(*shape.element, *item, {}));
    return items;
}

Ref<Object> FieldReader::ReadReference(const ClassInfo& wanted, const Json& json) {
    if (const Ref<Json> path = json.Find("object")) return FindInTree(wanted.GetType(), path->AsString());
    if (json.Find("asset")) return FindAsset(wanted.GetType(), json);
    if (*wanted.native == typeid(Material)) return ReadMaterial(json);
    if (*wanted.native == typeid(Shader)) return FindShader(json);
    return ReadInPlace(wanted, json);
}

Ref<Shader> FieldReader::FindShader(const Json& name) const {
    Ref<Shader> shader = Shader::Find(name.AsString());
    if (!shader) WarnOfMissing("the shader " + name.Serialize(), mRoot, mStore);
    return shader;
}

Ref<Object> FieldReader::FindInTree(const Type& wanted, const std::string& path) const {
    const Ref<Transform> place = mRoot.GetTransform()->Find(path);
    if (!place) throw InvalidDataError(fmt::format("There is no object at \"{}\".", path));
    if (wanted.IsInstance(*place->Owner())) return place->Owner();
    Ref<Component> component = place->Owner()->FindComponent(wanted);
    if (!component) throw InvalidDataError(fmt::format("The object at \"{}\" has no {}.", path, wanted.FullName()));
    return component;
}

Ref<EngineObject> FieldReader::FindAsset(const Type& wanted, const Json& reference) const {
    const std::string name = reference.Item("asset")->AsString();
    Ref<EngineObject> asset;
    if (const Ref<Json> bundleName = reference.Find("bundle")) {
        if (const Ref<Bundle> bundle = Bundle::FindOpen(bundleName->AsString())) asset = bundle->Load(wanted, name);
    } else {
        asset = mStore.Load(name, wanted);
    }
    if (!asset && &wanted == &TypeOf<Font>()) asset = Font::Find(name);
    if (!asset) WarnOfMissing(reference.Serialize(), mRoot, mStore);
    return asset;
}

Ref<Object> FieldReader::ReadInPlace(const ClassInfo& wanted, const Json& json) {
    const Ref<Json> className = json.Find("type");
    const ClassInfo& info = className ? ClassNamed(className->AsString()) : wanted;
    const bool isMesh = *info.native == typeid(Mesh);
    if (!isMesh && !DerivesFrom(info, typeid(OwnedData))) {
        throw InvalidDataError(fmt::format("{} is not OwnedData, so it cannot be written in place.", info.name));
    }
    Ref<Object> data = info.GetType().Create();
    ReadInto(*data, json);
    if (isMesh) mStore.AddPart(*As<Mesh>(data));
    return data;
}

Ref<Material> FieldReader::ReadMaterial(const Json& json) {
    auto material = New<Material>(FindShader(*json.Item("shader")));
    for (const auto& [key, value] : json.Members()) {
        if (key == "textures") {
            for (const auto& [name, item] : value->Members()) {
                material->SetTexture(name, As<Texture>(FindAsset(TypeOf<Texture>(), *item)));
            }
        } else if (key == "numbers") {
            for (const auto& [name, item] : value->Members()) material->SetVector(name, ReadProperty(*item));
        } else if (key == "keywords") {
            for (const Ref<Json>& keyword : value->Items()) material->EnableKeyword(keyword->AsString());
        } else if (key == "queue") {
            material->RenderQueue(value->AsInt());
        } else if (key != "shader") {
            throw InvalidDataError(fmt::format("A material has no \"{}\".", key));
        }
    }
    mStore.AddPart(*material);
    return material;
}

}  // namespace qv::engine
