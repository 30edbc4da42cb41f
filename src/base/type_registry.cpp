/*
 * Keeps the class descriptions in tables by name and by native type, and reads and writes fields
 * through them. `Add` fills the tables, and look-ups then follow `nativeBase` links from one
 * description to the next. For an object whose own class is not listed, the bases come from the
 * C++ ABI's run-time type information.
 */
#include "base/type_registry.h"

#include <typeindex>
#include <unordered_map>

#include <cxxabi.h>

namespace qv {
namespace {

struct Tables {
    std::vector<const ClassInfo*> all;
    std::unordered_map<std::string_view, const ClassInfo*> byName;
    std::unordered_map<std::type_index, const ClassInfo*> byType;
};

Tables& TheTables() {
    // Made on first use, so registration during static initialisation works in whatever order it
    // runs, and never deleted, so look-ups in late destructors still find it.
    static Tables& tables = *new Tables;
    return tables;
}

template <class Map>
const ClassInfo* FindIn(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

// Gives the address of the declaring class's part of the object, to which offsets and accessors
// apply. With multiple inheritance it can differ from the address of the `Object`.
void* OwnerIn(const FieldInfo& field, const Object& object) {
    void* owner = field.owner ? field.owner(const_cast<Object&>(object)) : nullptr;
    if (!owner) ThrowInvalidCast();
    return owner;
}

// Goes depth first: for D with bases B and C, where B derives from A, the order is D, B, A, C. A
// base reached by two routes is listed twice. A class without bases matches neither ABI type and
// ends the recursion.
void AppendAncestry(const std::type_info& type, std::vector<const std::type_info*>& ancestry) {
    ancestry.push_back(&type);
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        AppendAncestry(*single->__base_type, ancestry);
    } else if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (const auto& base : std::span(several->__base_info, several->__base_count)) {
            AppendAncestry(*base.__base_type, ancestry);
        }
    }
}

}  // namespace

Value FieldInfo::Get(const Object& object) const {
    void* self = OwnerIn(*this, object);
    return getter ? getter(*shape, self) : shape->Read(static_cast<char*>(self) + offset);
}

void FieldInfo::Set(Object& object, const Value& value) const {
    // Tested before the owner is looked up, so a read-only field raises this error even for an
    // object of the wrong class.
    if (!writable) throw InvalidOperationError(std::string(name) + " cannot be set.");
    void* self = OwnerIn(*this, object);
    if (setter) {
        setter(*shape, self, value);
    } else {
        shape->Write(static_cast<char*>(self) + offset, value);
    }
}

const ClassInfo* ClassInfo::Base() const {
    // Also null if the base has not been added to the tables.
    return nativeBase ? FindIn(TheTables().byType, *nativeBase) : nullptr;
}

std::vector<const FieldInfo*> ClassInfo::Fields() const {
    const ClassInfo* base = Base();
    auto fields = base ? base->Fields() : std::vector<const FieldInfo*>();
    for (const FieldInfo& field : ownFields) fields.push_back(&field);
    return fields;
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    // Own fields come first, so a field hides one of the same name in a base.
    for (const FieldInfo& field : ownFields) {
        if (field.name == fieldName) return &field;
    }
    const ClassInfo* base = Base();
    return base ? base->FindField(fieldName) : nullptr;
}

const ClassInfo* TypeRegistry::Find(std::string_view fullName) {
    return FindIn(TheTables().byName, fullName);
}

const ClassInfo* TypeRegistry::Of(const Object& object) {
    // Spares listed classes the building of the ancestry.
    if (const ClassInfo* exact = FindIn(TheTables().byType, typeid(object))) return exact;
    for (const std::type_info* type : Ancestry(typeid(object))) {
        if (const ClassInfo* info = FindIn(TheTables().byType, *type)) return info;
    }
    return nullptr;
}

std::span<const ClassInfo* const> TypeRegistry::All() {
    return TheTables().all;
}

void TypeRegistry::Add(std::span<const ClassInfo> classes) {
    Tables& tables = TheTables();
    for (const ClassInfo& info : classes) {
        tables.all.push_back(&info);
        // The key is a view of `info.name`, and `emplace` keeps the first entry if a name or type
        // comes twice, though `all` lists both.
        tables.byName.emplace(info.name, &info);
        tables.byType.emplace(*info.native, &info);
    }
}

std::vector<const std::type_info*> Ancestry(const std::type_info& type) {
    std::vector<const std::type_info*> ancestry;
    AppendAncestry(type, ancestry);
    return ancestry;
}

}  // namespace qv
