#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qv::engine {

class Shader;
struct ShaderSource;

/// The vertex attributes of every program. The shader's number properties follow the last.
enum Attribute : unsigned { kPositionsAttribute, kUvAttribute, kColorAttribute, kSlotAttribute, kFirstNumberAttribute };

/// The compiled forms of the shaders. Main textures are read from the first units, and the others from those after
/// `BatchLimits::kMostTextures`.
class Programs {
public:
    /// `indexesSamplers`: the device can choose a sampler by a number that differs from triangle to triangle.
    explicit Programs(bool indexesSamplers) : mIndexesSamplers(indexesSamplers) {}
    ~Programs();
    Programs(const Programs&) = delete;
    Programs& operator=(const Programs&) = delete;

    /// The program's name; 0 if it does not compile.
    unsigned For(const Shader& shader, int pass, std::uint32_t keywordBits, int mainTextures);
    /// Logs each failure once. It is a step of its own because the log's listeners may change anything.
    void ReportFailures();

private:
    struct Variant {
        int shader;
        int pass;
        std::uint32_t keywordBits;
        int mainTextures;

        auto operator<=>(const Variant&) const = default;  // NOLINT(modernize-use-nullptr): the compiler's own 0
    };

    unsigned Compile(const ShaderSource& source, const Variant& variant);

    bool mIndexesSamplers;
    std::map<Variant, unsigned> mPrograms;
    std::vector<std::string> mFailures;
};

}  // namespace qv::engine
