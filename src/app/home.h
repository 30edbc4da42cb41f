#pragma once

#include <string>

namespace qv::app {

/// The folder in which the client keeps all that it writes.
class Home {
public:
    /// Makes the folder, or takes up one that the client made before. A repair empties much of it, so any other folder
    /// that holds something is refused with the I/O error.
    explicit Home(std::string folder);

    std::string DataFolder() const;
    std::string CacheFolder() const;
    std::string PreferencesFile() const;

    /// Copies the package's resource files into the data folder, the only place that resources are read from. It does
    /// nothing if that has been done for this version, so that what an update changed or deleted stays so.
    void Install(const std::string& package, const std::string& version) const;

private:
    std::string mFolder;
};

}  // namespace qv::app
