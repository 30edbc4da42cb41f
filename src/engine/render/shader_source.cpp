#include "engine/render/shader_source.h"

#include <algorithm>
#include <span>

#include <fmt/core.h>

#include "base/file.h"
#include "base/numbers.h"
#include "base/text.h"
#include "engine/render/property_values.h"

namespace qv::engine {
namespace {

using Words = std::span<const std::string_view>;

constexpr std::string_view kDeclaration = "#pragma ";
constexpr std::string_view kNumberTypes[] = {"float", "vec2", "vec3", "vec4"};
constexpr std::pair<std::string_view, BlendMode> kBlendModes[] = {
    {"opaque", BlendMode::Opaque}, {"alpha", BlendMode::Alpha},   {"premultiplied", BlendMode::Premultiplied},
    {"add", BlendMode::Add},       {"screen", BlendMode::Screen},
};

BlendMode ParseBlendMode(std::string_view text) {
    for (const auto& [name, mode] : kBlendModes) {
        if (name == text) return mode;
    }
    throw FormatError(fmt::format("\"{}\" is no blend mode.", text));
}

/// "vec2 _Offset 0.5 0"
ShaderProperty ParseNumber(Words words) {
    // The type and the name count as words too, hence six.
    if (words.size() > 6) throw FormatError("A property has at most four numbers.");
    ShaderProperty property{std::string(words[1]), PropertyId(words[1]), std::string(words[0])};
    int component = 0;
    // Numbers left out keep the fallback's initial value: "vec2 _Offset 0.5" sets the first
    // component alone.
    for (const std::string_view word : words.subspan(2)) property.fallback[component++] = Parse<float>(word);
    return property;
}

void Read(ShaderSource& source, std::string_view text, const std::string* includeFolder);

void Declare(ShaderSource& source, std::string_view declaration, const std::string* includeFolder) {
    std::vector<std::string_view> words = Split(declaration, ' ');
    // Extra spaces must not count as words, or words[1] might not be the value.
    std::erase(words, "");
    if (words.size() < 2) throw FormatError(fmt::format("\"{}\" lacks a value.", declaration));
    const std::string_view kind = words[0];
    // The rest of the line as a whole, so a name may contain spaces. Cutting by the length of
    // `kind` works because Read has trimmed the declaration.
    const std::string_view value = Trim(declaration.substr(kind.size()));

    if (kind == "name") {
        source.name = value;
    } else if (kind == "blend") {
        source.blend = ParseBlendMode(value);
    } else if (kind == "queue") {
        source.queue = Parse<int>(value);
    } else if (kind == "passes") {
        source.passCount = Parse<int>(value);
    } else if (kind == "keywords") {
        // Lists add up over several lines and includes, while for name, blend, queue and passes
        // the last line wins.
        source.keywords.insert(source.keywords.end(), words.begin() + 1, words.end());
    } else if (kind == "texture") {
        source.textures.push_back({std::string(value), PropertyId(value)});
    } else if (std::ranges::count(kNumberTypes, kind) > 0) {
        source.numbers.push_back(ParseNumber(words));
    } else if (kind == "include" && includeFolder) {
        // The file's text is a temporary that lives until this Read returns, which is enough
        // because whatever is kept is copied into strings. The null folder makes an include within
        // an include end in the error below.
        Read(source, ReadTextFile(fmt::format("{}/{}", *includeFolder, value)), nullptr);
    } else {
        throw FormatError(fmt::format("\"{}\" cannot be declared here.", kind));
    }
}

/// A declaration leaves an empty line, so that the compiler's line numbers are the file's.
void Read(ShaderSource& source, std::string_view text, const std::string* includeFolder) {
    for (const std::string_view line : Split(text, '\n')) {
        if (line.starts_with(kDeclaration)) {
            Declare(source, Trim(line.substr(kDeclaration.size())), includeFolder);
        } else {
            source.code += line;
        }
        source.code += '\n';
    }
}

}  // namespace

ShaderSource ShaderSource::Parse(std::string_view text, const std::string& folder) {
    ShaderSource source;
    Read(source, text, &folder);
    // Checked after the whole text is read, since an included file may give the name and its
    // properties count towards the limits.
    if (source.name.empty()) throw FormatError("The shader has no name.");
    if (source.passCount < 1) throw FormatError("The shader has no pass.");
    if (source.numbers.size() > kMostNumbers || source.textures.size() > kMostTextures ||
        source.keywords.size() > kMostKeywords) {
        throw FormatError("The shader has too many properties or keywords.");
    }
    return source;
}

// The pointer leads into `numbers`, so it holds until that list changes.
const ShaderProperty* ShaderSource::FindNumber(int id) const {
    const auto found = std::ranges::find(numbers, id, &ShaderProperty::id);
    return found == numbers.end() ? nullptr : &*found;
}

}  // namespace qv::engine
