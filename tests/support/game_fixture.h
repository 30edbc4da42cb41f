#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resources/cs_resource_manager.h"
#include "support/bundle_writer.h"
#include "support/world_fixture.h"

namespace qv::test {

/// A world in which the global managers stand and the resource folders are set, as after start-up.
///
///     PutBundle("Model/Effect/fire", {{"fire.txt", "..."}});
///     const auto file = Load("fire", ResourceType::Effect);
class GameFixture : public WorldFixture {
protected:
    /// Starts from what a new process has: the data folders and the resource list that an earlier test's world left
    /// behind would otherwise stand in for this world's own.
    GameFixture();

    /// The full path of a file in the data folder, which is also what releases go by.
    static std::string DataPath(std::string_view relativePath);
    static void PutFile(std::string_view relativePath, std::string_view content);
    static void PutBundle(std::string_view relativePath, const std::vector<BundleEntry>& entries);

    /// Requests the file and runs frames until it has completed. Null if there is no such file.
    Ref<CSResource> Load(const std::string& name, int resType);
    /// Runs frames until the item is done, and fails the test if it never is.
    void Await(const Loadable& item);

    Ref<CSResourceManager> resources;
};

}  // namespace qv::test
