#pragma once

#include <typeinfo>
#include <vector>

#include "base/type_registry.h"

// What templates and clones need to know of the bound classes.
namespace qv::engine {

/// Raises the invalid-data error if no bound class has that name.
const ClassInfo& ClassNamed(std::string_view name);
bool DerivesFrom(const ClassInfo& info, const std::type_info& base);

/// What a clone takes over from an object of one class.
struct ClonePlan {
    struct Step {
        /// Null for numbers that lie in the object itself, which are copied as `size` bytes at `offset`.
        const FieldInfo* field = nullptr;
        bool holdsReferences = false;
        std::ptrdiff_t offset = 0;
        std::size_t size = 0;
    };

    /// Worked out once for each class.
    static const ClonePlan& Of(const Object& object);

    /// Null unless the class itself is bound; the steps are then those of its nearest bound base.
    const Type* type = nullptr;
    /// The stored fields that hold data, engine objects and `OwnedData`. One that holds anything else, such as a
    /// callback, a dictionary or a loader, is run-time state that two objects must not share.
    std::vector<Step> steps;
};

}  // namespace qv::engine
