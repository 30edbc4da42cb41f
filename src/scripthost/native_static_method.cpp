/*
 * Looks up a native class's static method once and hands it to the base with its parameter count.
 */
#include "scripthost/native_static_method.h"

namespace qv {

NativeStaticMethod::NativeStaticMethod(const Type& type, std::string_view methodName)
    : NativeStaticMethod(runtime::ScriptMethod::FindBound(type, methodName)) {}

NativeStaticMethod::NativeStaticMethod(runtime::ScriptMethod method)
    : StaticMethodBase(method, method.ParameterCount()) {}

}  // namespace qv
