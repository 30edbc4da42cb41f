/*
 * Makes a uniquely named folder in the system's temporary directory and removes it on destruction.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qv::test {

TempFolder::TempFolder() : mPath(std::filesystem::temp_directory_path() / "quorvane-XXXXXX") {
    // mkdtemp replaces the X's in mPath itself, so Path() gives the final name.
    if (!mkdtemp(mPath.data())) throw std::system_error(errno, std::generic_category(), mPath);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

}  // namespace qv::test
