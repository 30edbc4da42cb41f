/*
 * Reads the shader files beside the executable into a library sorted by name, once, when it is
 * first asked for. Finding a shader creates its object from the stored source on demand, and later
 * finds return the same object while it exists. A file that cannot be used is logged and skipped,
 * so the others still load.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <map>

#include <fmt/core.h>

#include "base/file.h"
#include "engine/render/device.h"
#include "engine/render/property_values.h"
#include "engine/world/log.h"

namespace qv::engine {
namespace {

struct ShippedShader {
    ShaderSource source;
    /// Made on demand, and again if it has been destroyed.
    Ref<Shader> shader;
};

using Library = std::map<std::string, ShippedShader, std::less<>>;

void ReadShaders(Library& library) {
    const std::string folder = ExecutableFolder() + "/assets/shaders";
    for (const std::string& file : ListFilesBelow(folder)) {
        if (!file.ends_with(".glsl")) continue;
        try {
            const ShaderSource source = ShaderSource::Parse(ReadTextFile(fmt::format("{}/{}", folder, file)), folder);
            if (!library.emplace(source.name, ShippedShader{source}).second) throw FormatError("Its name is taken.");
        } catch (const Error& error) {
            Log::Error(fmt::format("The shader file {} is left out: {}", file, error.Message()));
        }
    }
}

Library& ShippedShaders() {
    static Library library;
    static bool read = false;
    // The flag is set before reading, so a log listener that looks up a shader meanwhile does not
    // start a second read.
    if (!std::exchange(read, true)) ReadShaders(library);
    return library;
}

}  // namespace

// The base is initialised before mSource, so the name is read before the source is moved from.
Shader::Shader(ShaderSource source) : EngineObject(source.name), mSource(std::move(source)) {}

Ref<Shader> Shader::Find(std::string_view name) {
    const auto found = ShippedShaders().find(name);
    if (found == ShippedShaders().end()) return nullptr;
    ShippedShader& shipped = found->second;
    if (!shipped.shader) shipped.shader = New<Shader>(shipped.source);
    return shipped.shader;
}

std::vector<std::string> Shader::Names() {
    std::vector<std::string> names;
    for (const auto& entry : ShippedShaders()) names.push_back(entry.first);
    return names;
}

int Shader::PropertyToId(std::string_view name) {
    return PropertyId(name);
}

void Shader::SetGlobalFloat(int id, float value) {
    GlobalProperties().Set(id, {value, 0, 0, 0});
}

bool Shader::IsSupported() const {
    // Without a device there is nothing to compile with, and the shader counts as supported.
    return !Device::Current() || Device::Current()->Compiles(*this);
}

bool Shader::HasProperty(int id) const {
    return id == kMainTextureId || mSource.FindNumber(id) ||
           std::ranges::count(mSource.textures, id, &ShaderProperty::id) > 0;
}

}  // namespace qv::engine
