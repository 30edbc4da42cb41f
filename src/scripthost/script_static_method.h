#pragma once

#include <string_view>

#include "scripthost/static_method_base.h"

namespace qv {

/// A static method of a class of the script assembly, inherited ones included, by name and parameter count.
class QV_SCRIPT ScriptStaticMethod final : public StaticMethodBase {
public:
    /// Raises the null-reference error when no domain runs or no script class has the full name `typeName`. A class
    /// without such a method gives a handle whose `Run` changes nothing.
    ScriptStaticMethod(std::string_view typeName, std::string_view methodName, int paramsCount);
};

}  // namespace qv
