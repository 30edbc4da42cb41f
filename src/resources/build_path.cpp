/*
 * Joins fixed folder names to the application's package and persistent folders; each path ends in
 * a slash, so a file name can be appended to it directly.
 */
#include "resources/build_path.h"

#include "engine/world/application.h"

namespace qv {

using engine::Application;

Ref<BuildPath> BuildPath::_Instance() {
    static const Ref<BuildPath> instance = New<BuildPath>();
    return instance;
}

BuildPath::BuildPath() {
    PCPath = MacPath = IphonePath = Application::PackageFolder() + "/../Captures/";
}

std::string BuildPath::ResourceFolder() const {
    return Application::PersistentFolder() + "/Android/";
}

std::string BuildPath::FileStreamFolder() const {
    return Application::PackageFolder() + "/Android/";
}

}  // namespace qv
