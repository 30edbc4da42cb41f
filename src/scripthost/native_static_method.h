#pragma once

#include <string_view>

#include "base/type.h"
#include "scripthost/static_method_base.h"

namespace qv {

/// A public static method of a bound native class, as scripts see it, found by its name alone.
class QV_SCRIPT NativeStaticMethod final : public StaticMethodBase {
public:
    /// Raises the null-reference error if the class has no public static method of that name, and the argument
    /// error if it has several.
    NativeStaticMethod(const Type& type, std::string_view methodName);

private:
    explicit NativeStaticMethod(runtime::ScriptMethod method);
};

}  // namespace qv
