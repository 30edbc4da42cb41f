/*
 * Shows how many elements the collections behind a typed name hold. The text is split into a class
 * and a path; the path starts at a registered static and goes on from object to object through
 * their fields. The rows are the countable statics of the class reached, then the collection
 * fields of the object itself. All of it is looked up again at each drawing, so the counts follow
 * the running program.
 */
#include "debug/tool/debug_collection_profiler_panel.h"

#include <algorithm>

#include "base/list.h"
#include "base/text.h"
#include "base/type_registry.h"
#include "debug/messagelog/ui_debug_info.h"
#include "debug/tool/inspected_fields.h"
#include "engine/gui/gui.h"
#include "runtime/script_type.h"

namespace qv {

using engine::Gui;

namespace {

constexpr float kCountWidth = 80;

template <class Collection>
DebugCollectionProfilerPanel::StaticField Countable(const char* className, const char* name, Collection& (*get)()) {
    // Both functions call the getter anew, so a collection that was replaced is followed. A null
    // one has no count and gets no row, while an empty one shows 0.
    return {className, name, [get] { return Value::From(get()); },
            [get]() -> std::optional<int> { return get() ? std::optional<int>(get()->Count()) : std::nullopt; }};
}

// Built at the first call, so RegisterStatic also works during the static initialization of other
// source files.
std::vector<DebugCollectionProfilerPanel::StaticField>& Statics() {
    static std::vector<DebugCollectionProfilerPanel::StaticField> fields = {
        Countable("UIDebugInfo", "groupDataList", &UIDebugInfo::groupDataList),
        Countable("UIDebugInfo", "copyGroupDataList", &UIDebugInfo::copyGroupDataList),
        Countable("UIDebugInfo", "togNameList", &UIDebugInfo::togNameList),
        Countable("UIDebugInfo", "FrequencyMSG", &UIDebugInfo::FrequencyMSG),
        Countable("UIDebugInfo", "popNameList", &UIDebugInfo::popNameList),
    };
    return fields;
}

std::optional<int> CountOf(const Value& value) {
    if (value.GetKind() != Value::Kind::Reference) return std::nullopt;
    return ElementCountOf(*value.GetObject());
}

// The class whose statics an object shows: a script object's own, else the bound class that the registry has for it.
std::string ClassOf(const Object& object) {
    if (dynamic_cast<const runtime::ScriptBacked*>(&object)) return InspectedClassName(object);
    const ClassInfo* info = TypeRegistry::Of(object);
    return info ? info->name : std::string();
}

}  // namespace

// Duplicates are not filtered: a field registered twice gives two rows, and a path goes through
// the first. One without a count function gets no row but can still start a path.
void DebugCollectionProfilerPanel::RegisterStatic(StaticField field) {
    Statics().push_back(std::move(field));
}

std::optional<DebugCollectionProfilerPanel::InspectedClass> DebugCollectionProfilerPanel::FindType(
    std::string_view fullName) {
    if (fullName.empty()) return std::nullopt;
    if (const ClassInfo* info = TypeRegistry::Find(fullName)) return InspectedClass{info->name};
    // Classes that the registry does not know are still found when a static was registered under
    // their name.
    for (const StaticField& field : Statics()) {
        if (field.className == fullName) return InspectedClass{field.className};
    }
    return std::nullopt;
}

// The first name has to be a registered static of the class, and each later one a field of the
// object reached so far. A name not found, or a value that is no reference, ends the walk with
// null. An empty path gives null too, so in either case Collections lists the statics of the class
// alone.
Ref<Object> DebugCollectionProfilerPanel::GetField(const InspectedClass& type, std::string_view path) {
    if (path.empty()) return nullptr;
    const std::vector<std::string_view> names = Split(path, '.');
    Ref<Object> current;
    for (const StaticField& field : Statics()) {
        if (field.className == type.name && field.name == names.front()) {
            const Value value = field.read();
            if (value.GetKind() == Value::Kind::Reference) current = value.GetObject();
            break;
        }
    }
    for (std::size_t i = 1; i < names.size() && current; ++i) {
        const std::vector<InspectedField> fields = InspectedFieldsOf(*current);
        const auto found = std::find_if(fields.begin(), fields.end(),
                                        [&](const InspectedField& field) { return field.name == names[i]; });
        const bool reached = found != fields.end() && found->value.GetKind() == Value::Kind::Reference;
        current = reached ? found->value.GetObject() : nullptr;
    }
    return current;
}

std::optional<std::vector<DebugCollectionProfilerPanel::Row>> DebugCollectionProfilerPanel::Collections(
    std::string_view text) {
    // A.B.C is the class A.B.C, else A.B with the path C, else A with the path B.C.
    std::optional<InspectedClass> type = FindType(text);
    std::string_view path;
    // For "A.B.C" the cut moves from 5 to 3, which tries "A.B" with path "C", then to 1, which
    // tries "A" with path "B.C"; after that no dot is left and the result is nothing. The longest
    // class name wins. "A." finds A with an empty path.
    for (std::size_t cut = text.size(); !type;) {
        cut = cut == 0 ? std::string_view::npos : text.rfind('.', cut - 1);
        if (cut == std::string_view::npos || cut == 0) return std::nullopt;
        type = FindType(text.substr(0, cut));
        path = text.substr(cut + 1);
    }
    const Ref<Object> object = GetField(*type, path);
    std::vector<Row> rows;
    // From here on the class is the object's own.
    const std::string own = object ? ClassOf(*object) : type->name;
    for (const StaticField& field : Statics()) {
        // An object whose class has no known name skips all statics and shows only its fields.
        if (own.empty() || field.className != own || !field.count) continue;
        if (const std::optional<int> count = field.count()) rows.push_back({field.name, *count});
    }
    if (!object) return rows;
    for (const InspectedField& field : InspectedFieldsOf(*object)) {
        if (const std::optional<int> count = CountOf(field.value)) rows.push_back({field.name, *count});
    }
    return rows;
}

// Both early returns stand where no group is open, so every Begin still meets its End. A name
// typed only halfway that matches no class shows no table.
void DebugCollectionProfilerPanel::DrawContent() {
    Gui::BeginHorizontal();
    Gui::Label("Object");
    m_ObjectName = Gui::TextField(m_ObjectName, Gui::kFill);
    Gui::EndHorizontal();
    if (m_ObjectName.empty()) return;
    const std::optional<std::vector<Row>> rows = Collections(m_ObjectName);
    if (!rows) return;
    Gui::BeginBox();
    const auto row = [](std::string_view name, std::string_view count) {
        Gui::BeginHorizontal();
        // The name takes what the count column leaves: of 300 with a spacing of 4 that is 216. The
        // lower bound of 1 keeps the width positive in a very narrow panel.
        Gui::Label(name, std::max(Gui::AvailableWidth() - kCountWidth - Gui::Spacing(), 1.0f));
        Gui::Label(count, kCountWidth);
        Gui::EndHorizontal();
    };
    row("<b>Name</b>", "<b>Count</b>");
    for (const Row& found : *rows) row(found.name, std::to_string(found.count));
    Gui::EndBox();
}

}  // namespace qv
