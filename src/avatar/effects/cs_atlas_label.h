#pragma once

#include <string>

#include "engine/maths/color.h"
#include "engine/world/component.h"

namespace qv {

namespace engine {
class MeshHolder;
class MeshRenderer;
}  // namespace engine

namespace widgets {
class UIAtlas;
}

/// The kinds of floating combat text. The kinds from 11 on are named by the tables only.
class QV_SCRIPT ThrowTextType {
public:
    ThrowTextType() = delete;

    static constexpr int None = 0;
    static constexpr int NormalDamage = 1;
    static constexpr int Cure = 2;
    static constexpr int Mp = 3;
    static constexpr int Exp = 4;
    static constexpr int Energy = 5;
    static constexpr int Score = 6;
    static constexpr int Dodge = 7;
    static constexpr int Critical = 8;
    static constexpr int JaDe = 9;
    static constexpr int NightFighting = 10;
    static constexpr int DivineStrike = 11;
    static constexpr int PET_DAMAGE = 29;
};

/// A world-space label made of atlas glyphs: each character of its text shows the atlas sprite of that one-character
/// name, side by side from the object's origin, centred. Characters that the atlas lacks are left out.
class QV_SCRIPT CSAtlasLabel final : public engine::Component {
public:
    /// A `ThrowTextType`.
    int mType = ThrowTextType::None;

    QV_PROPERTY const Ref<widgets::UIAtlas>& Atlas() const { return mAtlas; }
    QV_PROPERTY void Atlas(const Ref<widgets::UIAtlas>& atlas);
    QV_PROPERTY const std::string& Text() const { return mText; }
    QV_PROPERTY void Text(const std::string& text);
    QV_PROPERTY const engine::Color& Color() const { return mColor; }

    /// Keeps the colour and gives it to every glyph shown now.
    void SetColor(const engine::Color& color);
    /// How many glyphs it shows.
    QV_PROPERTY int GlyphCount() const { return mGlyphs; }

private:
    void DropReferences() override;
    void Rebuild();

    Ref<widgets::UIAtlas> mAtlas;
    std::string mText;
    engine::Color mColor = engine::Color::White();
    int mGlyphs = 0;
    Ref<engine::MeshHolder> mMeshHolder;
    Ref<engine::MeshRenderer> mRenderer;
};

}  // namespace qv
