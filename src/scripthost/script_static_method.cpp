/*
 * Binds a static script method once, at construction; the parameter count both helps to pick the
 * method and sizes the base's argument array.
 */
#include "scripthost/script_static_method.h"

namespace qv {

ScriptStaticMethod::ScriptStaticMethod(std::string_view typeName, std::string_view methodName, int paramsCount)
    : StaticMethodBase(runtime::ScriptMethod::FindStatic(typeName, methodName, paramsCount), paramsCount) {}

}  // namespace qv
