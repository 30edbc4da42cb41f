#pragma once

#include <string>

#include "ui/toolkit/qv_widget.h"

namespace qv::engine {
class Font;
}  // namespace qv::engine

namespace qv::widgets {
class BitmapFont;
}  // namespace qv::widgets

namespace qv {

/// The toolkit's text: it always takes the size of its printed text, never wraps, and puts its origin at the top
/// centre of the text. Shadow and outline are copies of the glyph quads drawn beneath them.
class QV_REGISTERED QVLabel final : public QVWidget {
public:
    enum class Effect { None = 0, Shadow = 1, Outline = 2 };
    enum class Alignment { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };

    /// While it is on, the printer's horizontal gradient is off before each print.
    static inline bool applayHorizontalGradient = true;

    QVLabel() = default;

    QV_PROPERTY QV_STORED const std::string& text() const { return mText; }
    QV_PROPERTY void text(std::string_view value);
    QV_PROPERTY QV_STORED int fontSize() const { return mFontSize; }
    QV_PROPERTY void fontSize(int value);
    /// The font size with a true-type font, else the bitmap font's own size, else 20.
    int defaultFontSize() const;
    /// Its own, else the bitmap font's dynamic font.
    Ref<engine::Font> trueTypeFont() const;
    /// Drops the bitmap font.
    void trueTypeFont(const Ref<engine::Font>& value);
    const Ref<widgets::BitmapFont>& bitmapFont() const { return mFont; }
    /// Drops the true-type font.
    void bitmapFont(const Ref<widgets::BitmapFont>& value);
    /// The bitmap font when there is one, else the true-type font.
    Ref<Object> ambigiousFont() const;
    /// A bitmap font sets `bitmapFont`; anything else sets `trueTypeFont`, to null unless it is a font.
    void ambigiousFont(const Ref<Object>& value);
    Ref<engine::Material> material() const override;
    void material(const Ref<engine::Material>& value) override;
    bool applyGradient() const { return mApplyGradient; }
    void applyGradient(bool value) { ChangeLook(mApplyGradient, value); }
    void gradientTop(const engine::Color& value);
    void gradientBottom(const engine::Color& value);
    int spacingX() const { return mSpacingX; }
    void spacingX(int value) { ChangeLook(mSpacingX, value); }
    int spacingY() const { return mSpacingY; }
    void spacingY(int value) { ChangeLook(mSpacingY, value); }
    bool supportEncoding() const { return mEncoding; }
    void supportEncoding(bool value) { ChangeSetting(mEncoding, value); }
    Effect effectStyle() const { return mEffectStyle; }
    void effectStyle(Effect value) { ChangeSetting(mEffectStyle, value); }
    const engine::Color& effectColor() const { return mEffectColor; }
    void effectColor(const engine::Color& value);
    /// The shadow's offset in pixels.
    const engine::Vector2& effectDistance() const { return mEffectDistance; }
    void effectDistance(const engine::Vector2& value) { ChangeSetting(mEffectDistance, value); }
    float effectiveSpacingX() const { return static_cast<float>(mSpacingX); }
    float effectiveSpacingY() const { return static_cast<float>(mSpacingY); }
    Alignment alignment() const { return mAlignment; }
    /// Shows at the next refill that something else causes.
    void alignment(Alignment value) { mAlignment = value; }
    void shouldBeProcessed(bool value);
    const std::string& processedText();
    bool isValid() const { return mFont || mTrueTypeFont; }
    /// Whether its material's shader takes premultiplied alpha; its glyphs and shadows are then coloured so.
    bool premultiply() const { return mPremultiply; }

    engine::Vector2 pivotOffset() const override { return {0.5f, 1}; }
    QVQuad localCorners() override;
    QVQuad worldCorners() override;
    engine::Vector4 drawingDimensions() override;
    QVQuad GetSides(const engine::Transform* relativeTo) override;
    void MarkAsChanged() override;
    void MakePixelPerfect() override;
    void AssumeNaturalSize();
    void ProcessAndRequest();
    void ProcessText();

protected:
    void OnCreated() override;
    void OnInit() override;
    void OnStart() override;
    void OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                std::vector<engine::Color32>& cols) override;
    void DropReferences() override;
    void OnPauseChanged(bool paused) override;

private:
    template <class T>
    void ChangeLook(T& field, T value) {
        if (field == value) return;
        field = value;
        MarkAsChanged();
    }
    template <class T>
    void ChangeSetting(T& field, T value) {
        if (field == value) return;
        field = value;
        mChanged = mShouldBeProcessed = true;
    }
    void UpdatePrinterSettings() const;
    /// Read when the label starts, and again whenever the material it draws with may have changed.
    void UpdatePremultiply();
    /// The bitmap font's size over the label's; 1 with a true-type font.
    float FontScale() const;
    void ApplyShadow(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                     std::vector<engine::Color32>& cols, std::size_t start, std::size_t end, float x, float y);
    void OnFontRebuildCallBack(const Ref<engine::Font>& font);

    Ref<engine::Font> mTrueTypeFont;
    Ref<widgets::BitmapFont> mFont;
    std::string mText;
    int mFontSize = 14;
    bool mEncoding = true;
    Effect mEffectStyle = Effect::Outline;
    engine::Color mEffectColor = engine::Color::Black();
    engine::Vector2 mEffectDistance{1, 1};
    Ref<engine::Material> mMaterial;
    bool mApplyGradient = false;
    engine::Color mGradientTop = engine::Color::White();
    engine::Color mGradientBottom{0.7f, 0.7f, 0.7f, 1};
    int mSpacingX = 0;
    int mSpacingY = 5;
    bool mShouldBeProcessed = true;
    std::string mProcessedText;
    bool mPremultiply = false;
    engine::Vector2 mCalculatedSize{0, 0};
    int mPrintedSize = 0;
    int mLastWidth = 0;
    int mLastHeight = 0;
    Alignment mAlignment = Alignment::Center;
};

}  // namespace qv
