/*
 * Reads script objects for display through Mono's reflection calls. ScriptFieldsOf and EnumTextOf
 * first reduce a native object to the script object behind it, and give an empty answer when there
 * is none or no domain runs. ClassNameOf needs no script object and falls back on the C++ type.
 */
#include "runtime/script_fields.h"

#include <string_view>
#include <utility>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "runtime/marshal.h"
#include "runtime/runtime_state.h"
#include "runtime/script_object.h"
#include "runtime/script_runtime_detail.h"
#include "runtime/script_type.h"

namespace qv::runtime {
namespace {

MonoObject* ScriptSideOf(const Object& object) {
    if (const auto* held = dynamic_cast<const ScriptObject*>(&object)) return held->Target();
    if (const auto* backed = dynamic_cast<const ScriptBacked*>(&object)) return backed->ScriptObject();
    return nullptr;
}

// An auto-property's field is "<Name>k__BackingField".
std::string ShownName(std::string_view name) {
    constexpr std::string_view kBacking = ">k__BackingField";
    // Of the 23 characters of "<Health>k__BackingField" the suffix takes 16 and the opening
    // bracket one, so six are kept from index 1: "Health".
    if (name.starts_with('<') && name.ends_with(kBacking))
        return std::string(name.substr(1, name.size() - 1 - kBacking.size()));
    return std::string(name);
}

}  // namespace

std::vector<ScriptField> ScriptFieldsOf(const Object& object) {
    std::vector<ScriptField> fields;
    MonoObject* target = ScriptSideOf(object);
    const RuntimeState& state = State();
    if (!target || !state.domain) return fields;
    for (MonoClass* type = mono_object_get_class(target); type; type = mono_class_get_parent(type)) {
        // The bound classes and the class library hold no fields of the script's.
        MonoImage* image = mono_class_get_image(type);
        if (image == state.coreImage || image == mono_get_corlib()) break;
        // Mono keeps its place here, so it must start at null for each class. The call lists only
        // the fields a class declares itself; inherited ones come from the outer loop.
        void* walk = nullptr;
        while (MonoClassField* field = mono_class_get_fields(type, &walk)) {
            if (mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) continue;
            char* typeName = mono_type_get_name(mono_field_get_type(field));
            std::string spelled = typeName ? typeName : "";
            // Mono allocates the name for its caller, so it is copied before it is freed.
            mono_free(typeName);
            // Mono boxes the value of a value-type field, so the conversion deals with objects
            // alone.
            fields.push_back({ShownName(mono_field_get_name(field)), std::move(spelled),
                              FromScriptObject(mono_field_get_value_object(state.domain, field, target))});
        }
    }
    return fields;
}

std::optional<std::string> EnumTextOf(const Object& object) {
    MonoObject* target = ScriptSideOf(object);
    if (!target || !State().domain || !mono_class_is_enum(mono_object_get_class(target))) return std::nullopt;
    MonoObject* exception = nullptr;
    // Runs the value's ToString. An exception it throws lands in `exception` and becomes an empty
    // answer instead of reaching the caller.
    MonoString* text = mono_object_to_string(target, &exception);
    if (exception || !text) return std::nullopt;
    return FromScript(text);
}

std::string ClassNameOf(const Object& object) {
    if (const auto* script = dynamic_cast<const ScriptBacked*>(&object)) return script->GetScriptType().FullName();
    return FullNameOf(typeid(object));
}

}  // namespace qv::runtime
