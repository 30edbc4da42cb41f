#include "widgets/label.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/scope_exit.h"
#include "engine/render/material.h"
#include "engine/text/font.h"
#include "engine/world/transform.h"
#include "widgets/bitmap_font.h"

namespace qv::widgets {

using namespace engine;

namespace {

/// One text material for each font, so that every label of a font can share a batch.
Ref<Material> TextMaterial(const Ref<Font>& font) {
    static auto& materials = *new std::unordered_map<int, Ref<Material>>;
    Ref<Material>& material = materials[font->InstanceId()];
    if (!material) {
        material = New<Material>(Shader::Find("Unlit/Text"));
        material->MainTexture(font->GetTexture());
    }
    return material;
}

int EvenAbove(float size) {
    const int whole = static_cast<int>(std::ceil(size));
    return whole + (whole & 1);
}

}  // namespace

void Label::Text(std::string_view text) {
    if (text == mText) return;
    mText = text;
    MarkAsChanged();
}

void Label::TrueTypeFont(const Ref<Font>& font) {
    if (font == mFont) return;
    mFont = font;
    OnMaterialChanged();
    MarkAsChanged();
}

void Label::BitmapFont(const Ref<widgets::BitmapFont>& font) {
    if (font == mBitmapFont) return;
    mBitmapFont = font;
    OnMaterialChanged();
    MarkAsChanged();
}

Ref<Font> Label::CurrentFont() const {
    if (mBitmapFont) return mBitmapFont->dynamicFont;
    return mFont ? mFont : Font::Find("");
}

Ref<Material> Label::Material() const {
    if (mBitmapFont && !mBitmapFont->IsDynamic()) return mBitmapFont->Material();
    const Ref<Font> font = CurrentFont();
    return font ? TextMaterial(font) : nullptr;
}

Ref<Texture> Label::MainTexture() const {
    if (mBitmapFont && !mBitmapFont->IsDynamic()) return mBitmapFont->MainTexture();
    const Ref<Font> font = CurrentFont();
    return font ? Ref<Texture>(font->GetTexture()) : nullptr;
}

void Label::MarkAsChanged() {
    Widget::MarkAsChanged();
    ProcessText();
}

void Label::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    ApplyPrinterSettings();
    // Printers of other kinds of label know nothing of bitmap fonts.
    const ScopeExit reset([] { TextPrinter::bitmapFont = nullptr; });
    TextPrinter::maxWidth = 0;
    TextPrinter::maxLines = mMaxLines;
    const Vector2 size = TextPrinter::CalculatePrintedSize(mText);
    SetDimensions(EvenAbove(size.x), EvenAbove(size.y));
}

void Label::ApplyPrinterSettings() const {
    TextPrinter::font = CurrentFont();
    TextPrinter::bitmapFont = mBitmapFont;
    TextPrinter::fontSize = mFontSize;
    TextPrinter::spacingX = mSpacingX;
    TextPrinter::spacingY = mSpacingY;
    TextPrinter::maxWidth = WrapWidth();
    TextPrinter::maxLines = mMaxLines;
    TextPrinter::encoding = mEncoding;
    TextPrinter::premultiply = TextPrinter::IsPremultiplied(Material());
    TextPrinter::alignment = PrintedAlignment();
    TextPrinter::tint = engine::Color::White();
    TextPrinter::gradient = mGradient;
    TextPrinter::gradientTop = mGradientTop;
    TextPrinter::gradientBottom = mGradientBottom;
}

TextAlignment Label::PrintedAlignment() const {
    if (mAlignment != TextAlignment::Automatic) return mAlignment;
    // Text reads from the side that the label is anchored at.
    const float side = PivotOffset().x;
    return side < 0.5f ? TextAlignment::Left : (side > 0.5f ? TextAlignment::Right : TextAlignment::Center);
}

int Label::WrapWidth() const {
    return mOverflow == widgets::Overflow::ResizeFreely ? 0 : Width();
}

int Label::LineLimit() const {
    if (mOverflow != widgets::Overflow::ClampContent) return mMaxLines;
    // Only the lines that fit in the height.
    const Ref<Font> font = CurrentFont();
    const int lineHeight =
        font ? font->LineHeight(mFontSize) : (mBitmapFont ? mBitmapFont->LineHeightAt(mFontSize) : 0);
    const int step = lineHeight > 0 ? lineHeight + mSpacingY : 1;
    const int fitting = std::max((Height() + mSpacingY) / std::max(step, 1), 1);
    return mMaxLines > 0 ? std::min(mMaxLines, fitting) : fitting;
}

void Label::ProcessText() {
    ApplyPrinterSettings();
    // Printers of other kinds of label know nothing of bitmap fonts.
    const ScopeExit reset([] { TextPrinter::bitmapFont = nullptr; });
    TextPrinter::maxLines = LineLimit();
    TextPrinter::WrapText(mText, mProcessed);
    TextPrinter::maxWidth = 0;
    if (mOverflow == widgets::Overflow::ClampContent) return;
    const Vector2 size = TextPrinter::CalculatePrintedSize(mProcessed);
    const int width = mOverflow == widgets::Overflow::ResizeFreely ? EvenAbove(size.x) : Width();
    // The size setters come back here only when the size really changes, and then it is already right.
    SetDimensions(width, EvenAbove(size.y));
}

void Label::OnFill(Geometry& geometry) {
    ApplyPrinterSettings();
    // Printers of other kinds of label know nothing of bitmap fonts.
    const ScopeExit reset([] { TextPrinter::bitmapFont = nullptr; });
    TextPrinter::tint = DrawColor().ToColor();
    if (TextPrinter::alignment == TextAlignment::Justified) {
        // Only the printer's own wrapping tells the lines that it ended, which are those it spreads.
        TextPrinter::maxLines = LineLimit();
        TextPrinter::Print(mText, geometry);
    } else {
        TextPrinter::maxWidth = 0;  // The processed text is already wrapped.
        TextPrinter::maxLines = 0;
        TextPrinter::Print(mProcessed, geometry);
    }
    // The printer puts the first line's top left at the origin; the label puts it at its rectangle's.
    const Rect rect = LocalRect();
    const float shift = TextPrinter::AlignmentShare(TextPrinter::alignment);
    TextPrinter::maxWidth = 0;
    const Vector2 size = TextPrinter::CalculatePrintedSize(mProcessed);
    const Vector3 offset(rect.x + std::floor((rect.width - size.x) * shift), rect.YMax(), 0);
    for (Vector3& vertex : geometry.verts) vertex += offset;
    if (mHorizontal) ApplyHorizontalTint(geometry);
}

void Label::ApplyHorizontalTint(Geometry& geometry) const {
    if (geometry.verts.empty() || geometry.cols.size() != geometry.verts.size()) return;
    const auto [low, high] = std::minmax_element(geometry.verts.begin(), geometry.verts.end(),
                                                 [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
    const float left = low->x;
    const float span = high->x - left;
    for (std::size_t i = 0; i < geometry.verts.size(); ++i) {
        const float t = span > 0 ? (geometry.verts[i].x - left) / span : 0;
        const engine::Color tint = t < 0.5f ? engine::Lerp(mGradientLeft, mGradientMiddle, t * 2)
                                            : engine::Lerp(mGradientMiddle, mGradientRight, t * 2 - 1);
        geometry.cols[i] = engine::Color32(geometry.cols[i].ToColor() * tint);
    }
}

void Label::OnCreated() {
    Font::onTextureRebuilt += BindWeak(this, &Label::OnFontRebuilt);
}

void Label::DropReferences() {
    Font::onTextureRebuilt -= BindWeak(this, &Label::OnFontRebuilt);
    mFont = nullptr;
    mBitmapFont = nullptr;
    Widget::DropReferences();
}

void Label::OnFontRebuilt(const Ref<Font>& font) {
    if (font == CurrentFont()) Widget::MarkAsChanged();
}

}  // namespace qv::widgets
