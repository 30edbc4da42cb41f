#include "debug/tool/debug_collection_profiler_panel.h"

#include <exception>

#include "base/list.h"
#include "base/text.h"
#include "base/type_registry.h"
#include "debug/messagelog/ui_debug_info.h"
#include "engine/gui/gui.h"

namespace qv {

using engine::Gui;

namespace {

constexpr float kCountWidth = 80;

template <class Collection>
DebugCollectionProfilerPanel::StaticField Countable(const char* className, const char* name, Collection& (*get)()) {
    return {className, name, [get] { return Value::From(get()); },
            [get]() -> std::optional<int> { return get() ? std::optional<int>(get()->Count()) : std::nullopt; }};
}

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

// A collection as the type registry reads it: a sequence arrives as a list of values.
std::optional<int> CountOf(const Value& value) {
    if (value.GetKind() != Value::Kind::Reference) return std::nullopt;
    if (const auto list = As<List<Value>>(value.GetObject())) return list->Count();
    return std::nullopt;
}

// A field that cannot be read is left out.
std::optional<Value> Read(const FieldInfo& field, const Object& object) {
    try {
        return field.Get(object);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void DebugCollectionProfilerPanel::RegisterStatic(StaticField field) {
    Statics().push_back(std::move(field));
}

std::optional<DebugCollectionProfilerPanel::InspectedClass> DebugCollectionProfilerPanel::FindType(
    std::string_view fullName) {
    if (fullName.empty()) return std::nullopt;
    if (const ClassInfo* info = TypeRegistry::Find(fullName)) return InspectedClass{info->name, info};
    for (const StaticField& field : Statics()) {
        if (field.className == fullName) return InspectedClass{field.className, nullptr};
    }
    return std::nullopt;
}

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
        const ClassInfo* info = TypeRegistry::Of(*current);
        const FieldInfo* field = info ? info->FindField(names[i]) : nullptr;
        const std::optional<Value> value = field ? Read(*field, *current) : std::nullopt;
        current = value && value->GetKind() == Value::Kind::Reference ? value->GetObject() : nullptr;
    }
    return current;
}

std::optional<std::vector<DebugCollectionProfilerPanel::Row>> DebugCollectionProfilerPanel::Collections(
    std::string_view text) {
    // A.B.C is the class A.B.C, else A.B with the path C, else A with the path B.C.
    std::optional<InspectedClass> type = FindType(text);
    std::string_view path;
    for (std::size_t cut = text.size(); !type;) {
        cut = cut == 0 ? std::string_view::npos : text.rfind('.', cut - 1);
        if (cut == std::string_view::npos || cut == 0) return std::nullopt;
        type = FindType(text.substr(0, cut));
        path = text.substr(cut + 1);
    }
    const Ref<Object> object = GetField(*type, path);
    std::vector<Row> rows;
    // From here on the class is the object's own.
    const ClassInfo* info = object ? TypeRegistry::Of(*object) : type->info;
    const std::string own = object ? (info ? info->name : std::string()) : type->name;
    for (const StaticField& field : Statics()) {
        if (own.empty() || field.className != own || !field.count) continue;
        if (const std::optional<int> count = field.count()) rows.push_back({field.name, *count});
    }
    if (object && info) {
        for (const FieldInfo* field : info->Fields()) {
            const std::optional<Value> value = Read(*field, *object);
            if (const std::optional<int> count = value ? CountOf(*value) : std::nullopt) {
                rows.push_back({field->name, *count});
            }
        }
    }
    return rows;
}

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
        Gui::Label(name, std::max(Gui::AvailableWidth() - kCountWidth - Gui::Spacing(), 1.0f));
        Gui::Label(count, kCountWidth);
        Gui::EndHorizontal();
    };
    row("<b>Name</b>", "<b>Count</b>");
    for (const Row& found : *rows) row(found.name, std::to_string(found.count));
    Gui::EndBox();
}

}  // namespace qv
