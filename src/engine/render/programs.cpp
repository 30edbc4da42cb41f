/*
 * Builds GL programs by wrapping a shader's code in a fixed vertex and fragment stage, and caches
 * one for each combination of shader, pass, keyword bits and number of main textures. Number
 * properties travel as vertex attributes and flat varyings instead of uniforms, so their values
 * can differ within one draw call. Failures are gathered while compiling and logged later by a
 * separate call. Compiling and destruction both need a current GL context.
 */
#include "engine/render/programs.h"

#include <numeric>

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include "engine/render/batcher.h"
#include "engine/render/shader.h"
#include "engine/world/log.h"

namespace qv::engine {
namespace {

// fmt fills in this text, so doubled braces stand for single ones in the GLSL. Its leading line
// break ends the version line put before it.
constexpr std::string_view kVertexStage = R"(
layout(location = 0) in vec4 inPositions;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
layout(location = 3) in int inSlot;
out vec2 position;
out vec2 uv;
out vec4 color;
flat out int slot;
{}
void main() {{
    gl_Position = vec4(inPositions.xy, 0, 1);
    position = inPositions.zw;
    uv = inUv;
    color = inColor;
    slot = inSlot;
    {}
}}
)";

// The line directive makes the compiler number errors from the start of the shader's own code.
constexpr std::string_view kFragmentStage = R"(
precision highp float;
precision highp sampler2D;
in vec2 position;
in vec2 uv;
in vec4 color;
flat in int slot;
out vec4 shaded;
uniform sampler2D mainTextures[{}];
{}
vec4 MainTex(vec2 at) {{
    {}
}}
#line 1
{}
void main() {{ shaded = Shade(); }}
)";

std::string VertexCode(const ShaderSource& source) {
    std::string declarations;
    std::string copies;
    // Locations 0 to 3 are taken by the fixed inputs, so the first number property gets 4 and the
    // next 5.
    unsigned location = kFirstNumberAttribute;
    for (const ShaderProperty& number : source.numbers) {
        declarations += fmt::format("layout(location = {0}) in {1} in{2};\nflat out {1} {2};\n", location++,
                                    number.type, number.name);
        copies += fmt::format("{0} = in{0};\n", number.name);
    }
    return fmt::format(kVertexStage, declarations, copies);
}

std::string MainTexBody(int mainTextures, bool indexed) {
    if (indexed) return "return texture(mainTextures[slot], at);";
    // GLSL ES 3.00 takes only constant indices into sampler arrays, so the slot is compared
    // instead: with three textures, 1 and 2 are tested and the rest falls to 0. Inside such a
    // branch implicit derivatives are undefined, hence the explicit level 0.
    std::string body;
    for (int slot = 1; slot < mainTextures; ++slot) {
        body += fmt::format("if (slot == {0}) return textureLod(mainTextures[{0}], at, 0.0);\n", slot);
    }
    return body + "return texture(mainTextures[0], at);";
}

std::string FragmentCode(const ShaderSource& source, int pass, std::uint32_t keywordBits, int mainTextures,
                         bool indexed) {
    std::string declarations = fmt::format("#define PASS {}\n", pass);
    for (std::size_t i = 0; i < source.keywords.size(); ++i) {
        // Bit i switches keyword i: a value of 5 defines the first and the third.
        if (keywordBits >> i & 1) declarations += fmt::format("#define {}\n", source.keywords[i]);
    }
    for (const auto& number : source.numbers) declarations += fmt::format("flat in {} {};\n", number.type, number.name);
    for (const auto& texture : source.textures) declarations += fmt::format("uniform sampler2D {};\n", texture.name);
    return fmt::format(kFragmentStage, mainTextures, declarations, MainTexBody(mainTextures, indexed), source.code);
}

std::string InfoLog(GLuint name, decltype(&glGetShaderInfoLog) read) {
    char text[2048];
    GLsizei length = 0;
    read(name, sizeof text, &length, text);
    return {text, static_cast<std::size_t>(length)};
}

/// Gives the compiler's complaints.
std::string AttachStage(GLuint program, GLenum kind, const std::string& code) {
    const GLuint stage = glCreateShader(kind);
    const char* text = code.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    glAttachShader(program, stage);
    glDeleteShader(stage);  // It lasts as long as the program.
    // The stage is still attached, so its deletion is only pending and the log can be read.
    return InfoLog(stage, glGetShaderInfoLog);
}

void AssignTextureUnits(GLuint program, const ShaderSource& source, int mainTextures) {
    glUseProgram(program);
    std::array<GLint, BatchLimits::kMostTextures> units{};
    std::iota(units.begin(), units.end(), 0);
    glUniform1iv(glGetUniformLocation(program, "mainTextures"), mainTextures, units.data());
    GLint unit = BatchLimits::kMostTextures;
    for (const auto& texture : source.textures)
        glUniform1i(glGetUniformLocation(program, texture.name.c_str()), unit++);
}

}  // namespace

Programs::~Programs() {
    for (const auto& entry : mPrograms) glDeleteProgram(entry.second);
}

unsigned Programs::For(const Shader& shader, int pass, std::uint32_t keywordBits, int mainTextures) {
    const auto [entry, isNew] = mPrograms.try_emplace({shader.InstanceId(), pass, keywordBits, mainTextures});
    // A failed compile stores 0 under the same key, so it is not tried again on each request.
    if (isNew) entry->second = Compile(shader.Source(), entry->first);
    return entry->second;
}

void Programs::ReportFailures() {
    // The list is emptied before logging, so failures added through a listener go to the new list
    // and do not disturb this loop.
    for (const std::string& failure : std::exchange(mFailures, {})) Log::Error(failure);
}

unsigned Programs::Compile(const ShaderSource& source, const Variant& variant) {
    const bool indexed = mIndexesSamplers && variant.mainTextures > 1;
    const std::string version = indexed ? "#version 320 es" : "#version 300 es";
    const GLuint program = glCreateProgram();
    std::string complaints = AttachStage(program, GL_VERTEX_SHADER, version + VertexCode(source));
    complaints +=
        AttachStage(program, GL_FRAGMENT_SHADER,
                    version + FragmentCode(source, variant.pass, variant.keywordBits, variant.mainTextures, indexed));
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        complaints += InfoLog(program, glGetProgramInfoLog);
        glDeleteProgram(program);
        mFailures.push_back(fmt::format("The shader \"{}\" does not compile: {}", source.name, complaints));
        return 0;
    }
    AssignTextureUnits(program, source, variant.mainTextures);
    return program;
}

}  // namespace qv::engine
