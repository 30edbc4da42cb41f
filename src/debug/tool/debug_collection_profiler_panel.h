#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/value.h"
#include "debug/tool/gui_panel.h"

namespace qv {

/// A page that shows the element count of every collection held by a class's static fields, or by the instance
/// fields of an object reached from one, named as a dotted path: "UIDebugInfo" or "UIDebugInfo.copyGroupDataList".
///
/// Instance fields come from the type registry, and those of the scripts' own classes from the runtime. Neither lists
/// static fields, so those that can be inspected are registered here, each with how to read it and, for a collection,
/// how to count it.
class QV_SCRIPT DebugCollectionProfilerPanel final : public GUIScrollPanel {
public:
    struct Row {
        std::string name;
        int count = 0;

        bool operator==(const Row&) const = default;
    };

    /// A static field of a class, which the page can read.
    struct StaticField {
        std::string className;
        std::string name;
        Callback<Value()> read;
        /// Empty when it is no collection.
        Callback<std::optional<int>()> count;
    };

    /// A class that the page knows: by the type registry, or by its registered statics alone.
    struct QV_NATIVE InspectedClass {
        std::string name;
    };

    std::string m_ObjectName;

    void DrawContent() override;

    /// In the order registered; the client's own are there from the start.
    QV_NATIVE static void RegisterStatic(StaticField field);
    /// None for an empty or unknown name.
    QV_NATIVE static std::optional<InspectedClass> FindType(std::string_view fullName);
    /// The object at the end of `path` from the class, or null: the first name is a static field, each further one a
    /// field of the object reached so far.
    QV_NATIVE static Ref<Object> GetField(const InspectedClass& type, std::string_view path);
    /// The rows for a path; none when no class matches it. The class is the longest prefix that names one.
    QV_NATIVE static std::optional<std::vector<Row>> Collections(std::string_view text);
};

}  // namespace qv
