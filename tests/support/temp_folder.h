#pragma once

#include <string>
#include <string_view>

namespace qv::test {

/// A new, empty folder that is removed with all it holds when the test is over.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return mPath; }
    std::string operator/(std::string_view name) const { return mPath + "/" + std::string(name); }

private:
    std::string mPath;
};

}  // namespace qv::test
