#include "engine/assets/stored_fields.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/core.h>

#include "base/owned_data.h"
#include "engine/world/engine_object.h"

namespace qv::engine {
namespace {

// In rising order: a whole is what its highest part is.
enum class Content { Data, References, State };

Content ContentOf(const Shape& shape, std::vector<const Shape*> enclosing = {}) {
    if (std::find(enclosing.begin(), enclosing.end(), &shape) != enclosing.end()) return Content::Data;
    enclosing.push_back(&shape);

    switch (shape.kind) {
        case Shape::Kind::Number:
        case Shape::Kind::Text:
        case Shape::Kind::Enum: return Content::Data;
        case Shape::Kind::Sequence: return ContentOf(*shape.element, enclosing);
        case Shape::Kind::Record: {
            Content whole = Content::Data;
            for (const FieldInfo& field : shape.fields) whole = std::max(whole, ContentOf(*field.shape, enclosing));
            return whole;
        }
        case Shape::Kind::Reference: {
            const ClassInfo* info = TypeRegistry::Find(shape.name);
            const bool followed =
                info && (DerivesFrom(*info, typeid(EngineObject)) || DerivesFrom(*info, typeid(OwnedData)));
            return followed ? Content::References : Content::State;
        }
        case Shape::Kind::Other: break;
    }
    return Content::State;
}

bool IsPlainNumbers(const Shape& shape) {
    if (shape.content) return false;
    if (shape.kind != Shape::Kind::Record) return shape.kind == Shape::Kind::Number || shape.kind == Shape::Kind::Enum;
    return std::all_of(shape.fields.begin(), shape.fields.end(),
                       [](const FieldInfo& field) { return IsPlainNumbers(*field.shape); });
}

std::size_t SizeOf(Value::Kind number) {
    using enum Value::Kind;
    switch (number) {
        case Bool:
        case Int8:
        case UInt8: return 1;
        case Char:
        case Int16:
        case UInt16: return 2;
        case Int32:
        case UInt32:
        case Float: return 4;
        default: return 8;
    }
}

// Neighbours become one step.
void AddByteSteps(const Shape& shape, std::ptrdiff_t offset, std::vector<ClonePlan::Step>& steps) {
    if (shape.kind == Shape::Kind::Record) {
        for (const FieldInfo& field : shape.fields) AddByteSteps(*field.shape, offset + field.offset, steps);
    } else if (!steps.empty() && !steps.back().field &&
               steps.back().offset + std::ptrdiff_t(steps.back().size) == offset) {
        steps.back().size += SizeOf(shape.number);
    } else {
        steps.push_back({.offset = offset, .size = SizeOf(shape.number)});
    }
}

std::ptrdiff_t OffsetIn(const Object& object, const FieldInfo& field) {
    const char* place = static_cast<const char*>(field.owner(const_cast<Object&>(object))) + field.offset;
    return place - reinterpret_cast<const char*>(&object);
}

ClonePlan PlanFor(const Object& object) {
    ClonePlan plan;
    const ClassInfo* info = TypeRegistry::Of(object);
    if (!info) return plan;
    if (*info->native == typeid(object)) plan.type = &info->GetType();

    for (const FieldInfo* field : info->Fields()) {
        if (!field->stored || !field->writable) continue;
        if (plan.type && !field->getter && IsPlainNumbers(*field->shape)) {
            AddByteSteps(*field->shape, OffsetIn(object, *field), plan.steps);
        } else if (const Content content = ContentOf(*field->shape); content != Content::State) {
            plan.steps.push_back({field, content == Content::References});
        }
    }
    return plan;
}

}  // namespace

const ClassInfo& ClassNamed(std::string_view name) {
    const ClassInfo* info = TypeRegistry::Find(name);
    if (!info) throw InvalidDataError(fmt::format("There is no class named \"{}\".", name));
    return *info;
}

bool DerivesFrom(const ClassInfo& info, const std::type_info& base) {
    const auto ancestry = Ancestry(*info.native);
    return std::any_of(ancestry.begin(), ancestry.end(), [&](const std::type_info* type) { return *type == base; });
}

const ClonePlan& ClonePlan::Of(const Object& object) {
    // By address, which is quicker than by name; a class that had two would merely be planned twice.
    static auto& plans = *new std::unordered_map<const std::type_info*, ClonePlan>;
    auto found = plans.find(&typeid(object));
    if (found == plans.end()) found = plans.emplace(&typeid(object), PlanFor(object)).first;
    return found->second;
}

}  // namespace qv::engine
