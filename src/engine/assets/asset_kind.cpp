/*
 * Ties each file extension to the engine type it yields and to the function that decodes it. A
 * decoder does the thread-independent work at once and returns a callback that later makes the
 * engine object, so the costly part can run in the background. The store finds a kind through
 * OfFile and asks Serves whether that kind can answer a request for a type.
 */
#include "engine/assets/asset_kind.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/json.h"
#include "base/path.h"
#include "base/text.h"
#include "engine/assets/dependency_manifest.h"
#include "engine/assets/template_reader.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/text/typeface.h"
#include "engine/world/scene_object.h"

namespace qv::engine {
namespace {

using FileContent = std::vector<std::uint8_t>;

// For an asset class that is made from one decoded value.
template <class Asset, class Content>
DecodedAsset Awaiting(Content content) {
    // The callback owns the decoded content and moves it into the asset, so it can make only one;
    // `mutable` is what permits that move.
    return {[content = std::move(content)](std::string_view name, AssetStore&) mutable {
        Ref<EngineObject> asset = New<Asset>(std::move(content));
        asset->Name(name);
        return asset;
    }};
}

DecodedAsset DecodeTexture(FileContent file) {
    return Awaiting<Texture2D>(Image::Decode(file));
}

DecodedAsset DecodeClip(FileContent file) {
    return {[sound = DecodeSound(file)](std::string_view name, AssetStore&) mutable {
        return New<AudioClip>(name, std::move(sound));
    }};
}

DecodedAsset DecodeFont(FileContent file) {
    return Awaiting<Font>(New<Typeface>(std::move(file)));
}

DecodedAsset DecodeText(FileContent file) {
    return Awaiting<TextAsset>(std::move(file));
}

DecodedAsset DecodeManifest(FileContent file) {
    return Awaiting<DependencyManifest>(DependencyManifest::Parse(AsText(file)));
}

DecodedAsset DecodeTemplate(FileContent file) {
    const Ref<Json> root = Json::Parse(AsText(file));
    // The callback shares the parsed tree, so the text is parsed once. The companions are
    // collected now, which lets the store decode them before the template asks for them.
    return {[root](std::string_view name, AssetStore& store) { return ReadTemplate(*root, name, store); },
            OwnAssetsNamedIn(*root)};
}

constexpr AssetKind kKinds[] = {
    {".png", TypeOf<Texture2D>, DecodeTexture},
    {".jpg", TypeOf<Texture2D>, DecodeTexture},
    {".wav", TypeOf<AudioClip>, DecodeClip},
    {".ogg", TypeOf<AudioClip>, DecodeClip},
    {".ttf", TypeOf<Font>, DecodeFont},
    {".ttc", TypeOf<Font>, DecodeFont},
    {".otf", TypeOf<Font>, DecodeFont},
    {".bytes", TypeOf<TextAsset>, DecodeText},
    {".txt", TypeOf<TextAsset>, DecodeText},
    {".manifest", TypeOf<DependencyManifest>, DecodeManifest},
    {".template", TypeOf<SceneObject>, DecodeTemplate},
};

}  // namespace

const AssetKind* AssetKind::OfFile(std::string_view name) {
    const std::string_view extension = ExtensionOf(name);
    for (const AssetKind& kind : kKinds) {
        if (EqualsIgnoringCase(kind.extension, extension)) return &kind;
    }
    return nullptr;
}

bool AssetKind::IsTemplate() const {
    return &type() == &TypeOf<SceneObject>();
}

// Types are compared by address. A request for Texture is treated as one for Texture2D. A template
// also answers for types that no row of the table names, since they may be components of its root:
// it refuses AudioClip, which has rows of its own. A new row for a type therefore stops templates
// from serving that type.
bool AssetKind::Serves(const Type& wanted) const {
    if (&wanted == &TypeOf<EngineObject>()) return true;
    const Type& exact = &wanted == &TypeOf<Texture>() ? TypeOf<Texture2D>() : wanted;
    const auto is = [&](const AssetKind& kind) { return &kind.type() == &exact; };
    if (is(*this)) return true;
    return IsTemplate() && std::none_of(std::begin(kKinds), std::end(kKinds), is);
}

}  // namespace qv::engine
