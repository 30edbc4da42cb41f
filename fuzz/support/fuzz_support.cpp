/*
 * Gives a fuzz process one private folder, named after its process id under the system's temporary
 * folder, and keeps the input file and the world's folders in it. Each piece is made on first use
 * by a function-local static and then shared by the later inputs of the run, so what one input
 * does to the world is still there for the next.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/world/world.h"

namespace qv::fuzz {
namespace {

const std::filesystem::path& Folder() {
    // Never destroyed: the exit handler that removes the folder runs after the static destructors.
    static const auto* folder = [] {
        auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("quorvane-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*path);
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return path;
    }();
    return *folder;
}

std::string Made(const std::string& name) {
    const auto path = Folder() / name;
    std::filesystem::create_directories(path);
    return path;
}

}  // namespace

const std::string& FileOf(ByteView bytes) {
    static const std::string path = Folder() / "input";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the path is returned. Truncating matters because the file is reused: 10 bytes written after
    // 100 must leave 10.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void EnsureWorld() {
    // Evaluating these settings calls Folder() before the world is finished, so the folder's exit
    // handler is registered first and runs after the world's destructor.
    static const auto world = std::make_unique<engine::World>(engine::WorldSettings{
        .step = 1.0 / 30,
        .persistentFolder = Made("data"),
        .cacheFolder = Made("cache"),
        .packageFolder = Made("package"),
        .version = "1.0.0",
        .preferencesFile = Folder() / "preferences.json"});
}

}  // namespace qv::fuzz
