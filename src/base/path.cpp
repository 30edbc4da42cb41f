/*
 * Builds and takes apart "/"-separated paths as plain text. The splitters return views into the
 * path they are given, and stem and extension both start from the file name.
 */
#include "base/path.h"

#include "base/text.h"

namespace qv {

std::optional<std::string> JoinConfined(std::string_view folder, std::string_view name) {
    // The explicit length keeps the NUL, at which a plain literal would end.
    constexpr std::string_view kForbidden("\\\0", 2);
    if (folder.empty() || name.empty() || name.starts_with('/')) return std::nullopt;
    if (name.find_first_of(kForbidden) != std::string_view::npos) return std::nullopt;
    // Whole parts are compared, so "a..b" passes while "a/../b" does not.
    for (const std::string_view part : Split(name, '/')) {
        if (part == "..") return std::nullopt;
    }
    return JoinPath(folder, name);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && !path.ends_with('/')) path += '/';
    return path.append(name.starts_with('/') && !path.empty() ? name.substr(1) : name);
}

std::string_view FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    // Keeps the root: "/a" gives "/", not an empty folder.
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string_view FileNameOf(std::string_view path) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

std::string_view StemOf(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    return name.substr(0, name.rfind('.'));
}

std::string_view ExtensionOf(std::string_view path) {
    return FileNameOf(path).substr(StemOf(path).size());
}

}  // namespace qv
