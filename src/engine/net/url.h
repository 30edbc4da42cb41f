#pragma once

#include <string>
#include <string_view>

namespace qv::engine {

/// Percent-encodes every byte but ASCII letters, digits and "-._~": for one name or value of a query or a form.
std::string EscapeUrlText(std::string_view text);

/// The same, but slashes stay: for a relative file name that is appended to a base URL.
std::string EscapeUrlPath(std::string_view path);

}  // namespace qv::engine
