/*
 * Converts native records to boxed C# structs and back. Static initializers fill a process-wide
 * table keyed by native type, and the runtime state links its entries to Mono classes in both
 * directions, on demand and under `recordMutex`. A nonzero `layoutSize` selects a block copy,
 * while 0 hands the work to the entry's own functions. `RecordBox` reads and writes single fields
 * of such a box by name.
 */
#include "runtime/records.h"

#include <cstring>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <mono/metadata/class.h>

#include "base/error.h"
#include "runtime/marshal.h"
#include "runtime/runtime_state.h"
#include "runtime/script_callback.h"
#include "runtime/script_runtime_detail.h"

namespace qv::runtime {
namespace {

// Allocated on first use and never destroyed, because `AddRecords` runs from static initializers,
// whose order across source files is not fixed.
std::unordered_map<std::type_index, const RecordInfo*>& Records() {
    static auto& records = *new std::unordered_map<std::type_index, const RecordInfo*>;
    return records;
}

const RecordInfo& InfoOf(const std::type_info& native) {
    const auto found = Records().find(native);
    if (found == Records().end()) throw NotSupportedError(FullNameOf(native) + " is not a bound record.");
    return *found->second;
}

// With the records' lock held.
MonoClass* ClassOfLocked(const RecordInfo& info) {
    RuntimeState& state = State();
    if (!state.domain) throw InvalidOperationError("No script domain is running.");
    const auto found = state.recordClasses.find(&info);
    if (found != state.recordClasses.end()) return found->second;
    // Only the core's: a game's own struct of the same name is another type.
    MonoClass* type = ClassByName(state.coreImage, info.name);
    if (!type) throw InvalidOperationError(std::string("The scripts have no struct ") + info.name + ".");
    // Both maps are filled together, so a class resolved for boxing is also recognised when a box
    // comes back.
    state.recordClasses.emplace(&info, type);
    state.recordsByClass.emplace(type, &info);
    return type;
}

// `recordMutex` is not recursive: code that already holds it must call `ClassOfLocked`, as the
// class lookup below does.
MonoClass* ClassOf(const RecordInfo& info) {
    const std::lock_guard lock(State().recordMutex);
    return ClassOfLocked(info);
}

// The record type of a boxed struct, if it is one: every record's class is found once per domain.
const RecordInfo* InfoOf(MonoClass* type) {
    RuntimeState& state = State();
    const std::lock_guard lock(state.recordMutex);
    if (!state.allRecordClasses) {
        for (const auto& [native, info] : Records()) {
            // A record whose struct the core lacks is skipped here, since `ClassOfLocked` would
            // throw and cut the loop short.
            if (!state.recordClasses.contains(info) && ClassByName(state.coreImage, info->name)) ClassOfLocked(*info);
        }
        // Set only after the whole loop, so an exception midway leaves the rest to the next call.
        state.allRecordClasses = true;
    }
    const auto found = state.recordsByClass.find(type);
    return found == state.recordsByClass.end() ? nullptr : found->second;
}

// The two field functions stay null because a nonzero `layoutSize` never reaches them. With glm's
// default packed layout, `glm::vec3` gives 12 bytes, three floats, and the C# struct must match
// that.
template <class T>
constexpr RecordInfo Vector(const char* name) {
    return {name, &typeid(T), sizeof(T), nullptr, nullptr, &BoxRecordValue<T>, &UnboxRecordValue<T>};
}

// The vectors and the quaternion are C# structs of the managed core.
const RecordInfo kVectors[] = {
    Vector<glm::vec2>("Engine.Vector2"),    Vector<glm::vec3>("Engine.Vector3"), Vector<glm::vec4>("Engine.Vector4"),
    Vector<glm::quat>("Engine.Quaternion"), Vector<glm::mat4>("Engine.Matrix"),
};
[[maybe_unused]] const bool kVectorsAdded = (AddRecords(kVectors), true);

}  // namespace

void AddRecords(std::span<const RecordInfo> records) {
    // The map keeps the address of each table element, and `emplace` leaves an earlier entry for
    // the same type in place.
    for (const RecordInfo& record : records) Records().emplace(*record.native, &record);
}

MonoObject* BoxRecord(const std::type_info& native, const void* record) {
    const RecordInfo& info = InfoOf(native);
    if (info.layoutSize == 0) return info.box(record);
    // Mono copies as many bytes as the C# struct holds, so that size must agree with `layoutSize`.
    return mono_value_box(State().domain, ClassOf(info), const_cast<void*>(record));
}

void UnboxRecord(const std::type_info& native, MonoObject* box, void* record) {
    if (!box) return;
    const RecordInfo& info = InfoOf(native);
    if (mono_object_get_class(box) != ClassOf(info)) ThrowInvalidCast();
    if (info.layoutSize == 0) {
        info.unbox(box, record);
    } else {
        std::memcpy(record, mono_object_unbox(box), info.layoutSize);
    }
}

void RecordToPlace(const std::type_info& native, const void* record, void* place) {
    MonoObject* box = BoxRecord(native, record);
    // The place may lie inside a managed array, so Mono does the copy and applies the write
    // barriers that references need.
    mono_value_copy(place, mono_object_unbox(box), mono_object_get_class(box));
}

void RecordFromPlace(const std::type_info& native, const void* place, void* record) {
    MonoObject* box = mono_value_box(State().domain, ClassOf(InfoOf(native)), const_cast<void*>(place));
    UnboxRecord(native, box, record);
}

MonoObject* RecordValueToScript(const Value& value) {
    // The value must hold a `Box`: the cast is unchecked and the object is dereferenced at once.
    const auto& box = static_cast<const Box&>(*value.GetObject());
    const auto found = Records().find(box.ContentType());
    return found == Records().end() ? nullptr : found->second->boxValue(value);
}

std::optional<Value> RecordValueFromScript(MonoObject* box) {
    MonoClass* type = mono_object_get_class(box);
    // Reference types leave before the lock is taken. A boxed `int` passes this test but has no
    // entry, so it gives nothing either.
    if (!mono_class_is_valuetype(type)) return std::nullopt;
    const RecordInfo* info = InfoOf(type);
    if (!info) return std::nullopt;
    return info->unboxValue(box);
}

// `mClass` is declared before `mBox` and so is ready for the allocation. Mono zero-fills the new
// struct and runs no constructor.
RecordBox::RecordBox(const std::type_info& native)
    : mClass(ClassOf(InfoOf(native))), mBox(mono_object_new(State().domain, mClass)) {}

RecordBox::RecordBox(const std::type_info& native, MonoObject* box) : mClass(ClassOf(InfoOf(native))), mBox(box) {
    if (!box) ThrowNullReference();
    if (mono_object_get_class(box) != mClass) ThrowInvalidCast();
}

MonoClassField* RecordBox::Field(const char* name) const {
    MonoClassField* field = mono_class_get_field_from_name(mClass, name);
    if (!field)
        throw InvalidOperationError(fmt::format("The struct {} has no field {}.", mono_class_get_name(mClass), name));
    return field;
}

void RecordBox::SetReference(const char* field, MonoObject* value) const {
    MonoClassField* place = Field(field);
    MonoClass* type = mono_class_from_mono_type(mono_field_get_type(place));
    // A native callback becomes a delegate of the field's type, as a binding's result does.
    if (value && mono_class_is_delegate(type) && !mono_object_isinst(value, type)) value = DelegateOver(value, type);
    // Tested again after the conversion, because `mono_field_set_value` does not check types. Null
    // skips both tests and clears the field.
    if (value && !mono_object_isinst(value, type)) ThrowInvalidCast();
    mono_field_set_value(mBox, place, value);
}

MonoObject* RecordBox::Reference(const char* field) const {
    MonoObject* value = nullptr;
    mono_field_get_value(mBox, Field(field), &value);
    return value;
}

// The offset counts from the start of the object, header included, so it is added to the box and
// not to the unboxed data. `size` must equal the C# field's width. A plain copy has no write
// barrier, so references go through `SetReference`.
void RecordBox::SetBytes(const char* field, const void* bytes, std::size_t size) const {
    MonoClassField* place = Field(field);
    std::memcpy(reinterpret_cast<char*>(mBox) + mono_field_get_offset(place), bytes, size);
}

void RecordBox::GetBytes(const char* field, void* bytes, std::size_t size) const {
    MonoClassField* place = Field(field);
    std::memcpy(bytes, reinterpret_cast<const char*>(mBox) + mono_field_get_offset(place), size);
}

void RecordBox::SetNested(const char* field, const std::type_info& native, const void* record) const {
    // The field's struct is copied out of a box of its own, with the barriers that its references need.
    MonoObject* nested = BoxRecord(native, record);
    // A struct field is set from a pointer to its bytes, whereas `SetReference` passes the object
    // itself.
    mono_field_set_value(mBox, Field(field), mono_object_unbox(nested));
}

void RecordBox::GetNested(const char* field, const std::type_info& native, void* record) const {
    MonoObject* nested = mono_field_get_value_object(State().domain, Field(field), mBox);
    UnboxRecord(native, nested, record);
}

}  // namespace qv::runtime
