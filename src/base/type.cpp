/*
 * Derives the names that scripts use from the demangled C++ names.
 */
#include "base/type.h"

#include "base/text.h"

namespace qv {

std::string Type::Name() const {
    // "Engine.SharedList<Engine.Camera>" gives "SharedList<Engine.Camera>": the search for the dot
    // runs backwards from the "<".
    const std::string fullName = FullName();
    // Type arguments have namespaces of their own, which stay.
    return fullName.substr(fullName.rfind('.', fullName.find('<')) + 1);
}

std::string FullNameOf(const std::type_info& type) {
    std::string name = Demangle(type.name());
    name = ReplaceAll(name, "(anonymous namespace)::", "");
    // The longer prefixes must go before the bare "qv::", which would break them up.
    name = ReplaceAll(name, "qv::engine::", "Engine.");
    name = ReplaceAll(name, "qv::widgets::", "Widgets.");
    name = ReplaceAll(name, "qv::", "");
    return ReplaceAll(name, "::", ".");
}

}  // namespace qv
