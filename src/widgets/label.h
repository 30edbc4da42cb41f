#pragma once

#include <string>

#include "widgets/text_printer.h"
#include "widgets/widget.h"

namespace qv::engine {
class Font;
}  // namespace qv::engine

namespace qv::widgets {

class BitmapFont;

enum class QV_SCRIPT Overflow {
    /// The size follows the text; lines break only where the text breaks them.
    ResizeFreely,
    /// The width stays, lines wrap to it, and the height follows.
    ResizeHeight,
    /// Both stay; what does not fit is left out.
    ClampContent,
};

/// Text in a dynamic font. A change of text or settings takes effect on its size at once.
class QV_SCRIPT Label : public Widget {
public:
    Label() = default;

    QV_PROPERTY QV_STORED const std::string& Text() const { return mText; }
    QV_PROPERTY void Text(std::string_view text);
    /// Null uses the installed font.
    QV_PROPERTY QV_STORED const Ref<engine::Font>& TrueTypeFont() const { return mFont; }
    QV_PROPERTY void TrueTypeFont(const Ref<engine::Font>& font);
    /// When set, it draws the text in place of the true-type font: from its atlas, or with its dynamic font.
    QV_PROPERTY QV_STORED const Ref<widgets::BitmapFont>& BitmapFont() const { return mBitmapFont; }
    QV_PROPERTY void BitmapFont(const Ref<widgets::BitmapFont>& font);
    QV_PROPERTY QV_STORED int FontSize() const { return mFontSize; }
    QV_PROPERTY void FontSize(int size) { ChangeLook(mFontSize, std::max(size, 1)); }
    QV_PROPERTY QV_STORED widgets::Overflow Overflow() const { return mOverflow; }
    QV_PROPERTY void Overflow(widgets::Overflow overflow) { ChangeLook(mOverflow, overflow); }
    QV_PROPERTY QV_STORED TextAlignment Alignment() const { return mAlignment; }
    QV_PROPERTY void Alignment(TextAlignment alignment) { ChangeLook(mAlignment, alignment); }
    QV_PROPERTY QV_STORED int SpacingX() const { return mSpacingX; }
    QV_PROPERTY void SpacingX(int spacing) { ChangeLook(mSpacingX, spacing); }
    QV_PROPERTY QV_STORED int SpacingY() const { return mSpacingY; }
    QV_PROPERTY void SpacingY(int spacing) { ChangeLook(mSpacingY, spacing); }
    /// 0 for no limit.
    QV_PROPERTY QV_STORED int MaxLineCount() const { return mMaxLines; }
    QV_PROPERTY void MaxLineCount(int lines) { ChangeLook(mMaxLines, std::max(lines, 0)); }
    /// Whether colour and style codes are read.
    QV_PROPERTY QV_STORED bool SupportEncoding() const { return mEncoding; }
    QV_PROPERTY void SupportEncoding(bool encoding) { ChangeLook(mEncoding, encoding); }
    QV_PROPERTY QV_STORED bool ApplyGradient() const { return mGradient; }
    QV_PROPERTY void ApplyGradient(bool gradient) { ChangeLook(mGradient, gradient); }
    QV_PROPERTY QV_STORED engine::Color GradientTop() const { return mGradientTop; }
    QV_PROPERTY void GradientTop(const engine::Color& colour) { ChangeLook(mGradientTop, colour); }
    QV_PROPERTY QV_STORED engine::Color GradientBottom() const { return mGradientBottom; }
    QV_PROPERTY void GradientBottom(const engine::Color& colour) { ChangeLook(mGradientBottom, colour); }
    /// Tints the printed text from left to right through three colours, on top of the other tints.
    QV_PROPERTY QV_STORED bool ApplyHorizontalGradient() const { return mHorizontal; }
    QV_PROPERTY void ApplyHorizontalGradient(bool on) { ChangeLook(mHorizontal, on); }
    QV_PROPERTY QV_STORED engine::Color GradientLeft() const { return mGradientLeft; }
    QV_PROPERTY void GradientLeft(const engine::Color& colour) { ChangeLook(mGradientLeft, colour); }
    QV_PROPERTY QV_STORED engine::Color GradientMiddle() const { return mGradientMiddle; }
    QV_PROPERTY void GradientMiddle(const engine::Color& colour) { ChangeLook(mGradientMiddle, colour); }
    QV_PROPERTY QV_STORED engine::Color GradientRight() const { return mGradientRight; }
    QV_PROPERTY void GradientRight(const engine::Color& colour) { ChangeLook(mGradientRight, colour); }

    /// The text as printed, with the breaks that wrapping added.
    QV_PROPERTY const std::string& ProcessedText() const { return mProcessed; }
    /// The font that it prints with.
    QV_PROPERTY Ref<engine::Font> CurrentFont() const;

    Ref<engine::Material> Material() const override;
    Ref<engine::Texture> MainTexture() const override;
    void MarkAsChanged() override;
    void MakePixelPerfect() override;

    /// Sets the process-wide printer up for this label.
    void ApplyPrinterSettings() const;

protected:
    void OnFill(Geometry& geometry) override;
    void OnCreated() override;
    void DropReferences() override;

private:
    void ProcessText();
    /// The alignment that it prints with: Automatic goes by its pivot.
    TextAlignment PrintedAlignment() const;
    /// The width that lines wrap at, 0 for none.
    int WrapWidth() const;
    /// The most lines that it shows, 0 for no limit.
    int LineLimit() const;
    void ApplyHorizontalTint(Geometry& geometry) const;
    void OnFontRebuilt(const Ref<engine::Font>& font);

    std::string mText;
    std::string mProcessed;
    Ref<engine::Font> mFont;
    Ref<widgets::BitmapFont> mBitmapFont;
    int mFontSize = 20;
    widgets::Overflow mOverflow = widgets::Overflow::ResizeFreely;
    TextAlignment mAlignment = TextAlignment::Left;
    int mSpacingX = 0;
    int mSpacingY = 0;
    int mMaxLines = 0;
    bool mEncoding = true;
    bool mGradient = false;
    engine::Color mGradientTop = engine::Color::White();
    engine::Color mGradientBottom = engine::Color(0.7f, 0.7f, 0.7f);
    bool mHorizontal = false;
    engine::Color mGradientLeft = engine::Color::White();
    engine::Color mGradientMiddle = engine::Color::White();
    engine::Color mGradientRight = engine::Color::White();
};

}  // namespace qv::widgets
