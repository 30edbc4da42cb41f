#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths as text, with "/" between their parts. Nothing here touches the disk.
namespace qv {

/// `name` inside `folder`: the only way from a name that a script, a file or a peer chose to a file.
/// None if the folder is unset or the name is empty or could lead elsewhere: absolute, with a ".." part, a backslash
/// or a NUL.
std::optional<std::string> JoinConfined(std::string_view folder, std::string_view name);

/// Two paths that the host itself chose, with one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

// For "ui/icons/sword.png" these give "ui/icons", "sword.png", "sword" and ".png". A missing piece is empty.
std::string_view FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);
std::string_view StemOf(std::string_view path);
std::string_view ExtensionOf(std::string_view path);

}  // namespace qv
