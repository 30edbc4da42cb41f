/*
 * Measures a label's text, sizes the widget to it and fills the draw lists with its glyphs and
 * their shadow or outline. Setters store a value and raise mShouldBeProcessed where the layout
 * depends on it; ProcessText then measures, at once or when the corners, the processed text or the
 * fill next need it. Measuring and printing both go through the static settings of TextPrinter,
 * which all labels share, so UpdatePrinterSettings has to run before each use, and the fonts are
 * taken out again afterwards. The label draws with a bitmap font or a true type font, and setting
 * a new one of either kind clears the other.
 */
#include "ui/toolkit/qv_label.h"

#include "base/numbers.h"
#include "base/unicode.h"
#include "core/static_resource.h"
#include "engine/render/material.h"
#include "engine/text/font.h"
#include "engine/world/transform.h"
#include "ui/toolkit/qv_ui_math.h"
#include "widgets/bitmap_font.h"
#include "widgets/text_printer.h"

namespace qv {

using namespace engine;
using widgets::BitmapFont;
using widgets::TextAlignment;
using widgets::TextPrinter;

namespace {

// Rounds an odd size up, 97 to 98, so that half of it, the shift that OnFill centres by, is a
// whole number.
int EvenUp(int value) {
    return value + (value & 1);
}

TextAlignment PrinterAlignment(QVLabel::Alignment alignment) {
    switch (alignment) {
        case QVLabel::Alignment::Center: return TextAlignment::Center;
        case QVLabel::Alignment::Right: return TextAlignment::Right;
        case QVLabel::Alignment::Justified: return TextAlignment::Justified;
        // The label's pivot is fixed, so it says nothing of the side: the printer's own choice holds.
        case QVLabel::Alignment::Automatic: return TextAlignment::Automatic;
        default: return TextAlignment::Left;
    }
}

// Turns a backslash followed by n, as two typed characters, into a line break. A backslash before
// anything else, or at the end, is kept.
std::string WithLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

void QVLabel::text(std::string_view value) {
    if (value == mText) return;
    mText = value.empty() ? std::string() : WithLineBreaks(value);
    MarkAsChanged();
    ProcessAndRequest();
    if (autoResizeBoxCollider) ResizeCollider();
}

// Sizes are held to 0 to 256, so 300 is stored as 256. With a true type font, 0 makes ProcessText
// empty the printed text.
void QVLabel::fontSize(int value) {
    value = Clamp(value, 0, 256);
    if (value == mFontSize) return;
    mFontSize = value;
    mChanged = mShouldBeProcessed = true;
    ProcessAndRequest();
}

// The size to measure at: the label's own with a true type or dynamic font, otherwise the one the
// bitmap font was made at, which FontScale later brings to the label's size.
int QVLabel::defaultFontSize() const {
    if (trueTypeFont()) return mFontSize;
    return mFont ? mFont->defaultSize : 20;
}

Ref<Font> QVLabel::trueTypeFont() const {
    if (mTrueTypeFont) return mTrueTypeFont;
    return mFont ? mFont->dynamicFont : nullptr;
}

void QVLabel::trueTypeFont(const Ref<Font>& value) {
    if (value == mTrueTypeFont) return;
    mChanged = mShouldBeProcessed = true;
    mTrueTypeFont = value;
    mFont = nullptr;
    // This reads material(), which is chosen from the fonts, so both have to be set first.
    UpdatePremultiply();
    LeaveBatch();
    ProcessAndRequest();
}

void QVLabel::bitmapFont(const Ref<BitmapFont>& value) {
    if (value == mFont) return;
    mTrueTypeFont = nullptr;
    mFont = value;
    UpdatePremultiply();
    LeaveBatch();
    MarkAsChanged();
}

Ref<Object> QVLabel::ambigiousFont() const {
    if (mFont) return mFont;
    return mTrueTypeFont;
}

void QVLabel::ambigiousFont(const Ref<Object>& value) {
    if (const auto bitmap = As<BitmapFont>(value)) {
        bitmapFont(bitmap);
    } else {
        trueTypeFont(As<Font>(value));
    }
}

// The label's own material wins, then the bitmap font's, then that of the true type or dynamic
// font; null when there is none.
Ref<Material> QVLabel::material() const {
    if (mMaterial) return mMaterial;
    if (mFont && mFont->Material()) return mFont->Material();
    const Ref<Font> font = trueTypeFont();
    return font ? font->GetMaterial() : nullptr;
}

void QVLabel::material(const Ref<Material>& value) {
    if (value == mMaterial) return;
    mMaterial = value;
    UpdatePremultiply();
    LeaveBatch();
    MarkAsChanged();
}

void QVLabel::gradientTop(const Color& value) {
    if (value == mGradientTop) return;
    mGradientTop = value;
    if (mApplyGradient) MarkAsChanged();
}

void QVLabel::gradientBottom(const Color& value) {
    if (value == mGradientBottom) return;
    mGradientBottom = value;
    if (mApplyGradient) MarkAsChanged();
}

void QVLabel::effectColor(const Color& value) {
    if (value == mEffectColor) return;
    mEffectColor = value;
    // Without an effect the colour is only stored, since nothing drawn uses it.
    if (mEffectStyle != Effect::None) mChanged = mShouldBeProcessed = true;
}

void QVLabel::shouldBeProcessed(bool value) {
    mShouldBeProcessed = value;
    if (value) mChanged = true;
}

const std::string& QVLabel::processedText() {
    // Catches a size that was set without raising the flag. ProcessText may change the size
    // itself, in which case the next call measures once more and then settles.
    if (mWidth != mLastWidth || mHeight != mLastHeight) {
        mLastWidth = mWidth;
        mLastHeight = mHeight;
        mShouldBeProcessed = true;
    }
    if (mShouldBeProcessed) ProcessText();
    return mProcessedText;
}

QVQuad QVLabel::localCorners() {
    // ProcessText sets the width and height, so it has to run before the base works out corners
    // from them. The three methods below do the same.
    if (mShouldBeProcessed) ProcessText();
    return QVWidget::localCorners();
}

QVQuad QVLabel::worldCorners() {
    if (mShouldBeProcessed) ProcessText();
    return QVWidget::worldCorners();
}

Vector4 QVLabel::drawingDimensions() {
    if (mShouldBeProcessed) ProcessText();
    return QVWidget::drawingDimensions();
}

QVQuad QVLabel::GetSides(const Transform* relativeTo) {
    if (mShouldBeProcessed) ProcessText();
    return QVWidget::GetSides(relativeTo);
}

void QVLabel::MarkAsChanged() {
    mChanged = mShouldBeProcessed = true;
    QVWidget::MarkAsChanged();
}

void QVLabel::MakePixelPerfect() {
    if (!isValid()) {
        QVWidget::MakePixelPerfect();
        return;
    }
    const Ref<Transform>& transform = GetTransform();
    const Vector3 position = transform->LocalPosition();
    transform->LocalPosition({static_cast<float>(RoundToInt(position.x)), static_cast<float>(RoundToInt(position.y)),
                              static_cast<float>(RoundToInt(position.z))});
    transform->LocalScale({1, 1, 1});
    AssumeNaturalSize();
}

void QVLabel::AssumeNaturalSize() {
    if (!isValid()) return;
    // A large size for the moment gets past the test in ProcessText that gives up on an empty box.
    // The measured size then replaces it, without regard to the minimum width and height.
    mWidth = mHeight = 100000;
    ProcessText();
    mWidth = EvenUp(RoundToInt(mCalculatedSize.x));
    mHeight = EvenUp(RoundToInt(mCalculatedSize.y));
    MarkAsChanged();
}

void QVLabel::ProcessAndRequest() {
    // An invalid label keeps its flag raised, so the text is still processed later.
    if (isValid()) ProcessText();
}

void QVLabel::ProcessText() {
    if (!isValid()) return;
    mShouldBeProcessed = false;
    mChanged = true;
    mPrintedSize = std::abs(defaultFontSize());
    // A box with no width prints nothing, and its size is left as it is.
    if (mWidth <= 0 || mHeight < 0) {
        mProcessedText.clear();
        return;
    }
    UpdatePrinterSettings();
    // This has to follow UpdatePrinterSettings, which sets the limit to the label's width.
    TextPrinter::maxWidth = 0;  // Labels never wrap.
    if (mPrintedSize <= 0) {
        GetTransform()->LocalScale({1, 1, 1});
        mProcessedText.clear();
    } else {
        mProcessedText = mText;
        mCalculatedSize = TextPrinter::CalculatePrintedSize(mText);
        // The box follows the text in both directions: a measured width of 97.4 gives 98, or 100
        // when the minimum is 100.
        mWidth = EvenUp(std::max(minWidth(), RoundToInt(mCalculatedSize.x)));
        mHeight = EvenUp(std::max(minHeight(), RoundToInt(mCalculatedSize.y)));
    }
    TextPrinter::font = nullptr;
    TextPrinter::bitmapFont = nullptr;
}

// How much a bitmap font is enlarged: made at 20 and shown at 30, it gives 1.5, and the printer
// gets 20 * 1.5 = 30. Other fonts are measured at the label's size already and give 1, as does a
// default size of 0, which could not be divided by.
float QVLabel::FontScale() const {
    if (trueTypeFont() || !mFont || mFont->defaultSize <= 0) return 1;
    return static_cast<float>(mFontSize) / static_cast<float>(mFont->defaultSize);
}

void QVLabel::UpdatePrinterSettings() const {
    // The printer scales a bitmap font by the size that it is given.
    TextPrinter::fontSize = RoundToInt(static_cast<float>(mPrintedSize) * FontScale());
    TextPrinter::maxWidth = mWidth;
    TextPrinter::maxLines = 0;
    TextPrinter::gradient = mApplyGradient;
    TextPrinter::gradientTop = mGradientTop;
    TextPrinter::gradientBottom = mGradientBottom;
    TextPrinter::encoding = mEncoding;
    TextPrinter::premultiply = mPremultiply;
    TextPrinter::spacingX = mSpacingX;
    TextPrinter::spacingY = mSpacingY;
    // A dynamic bitmap font only names its dynamic font.
    const Ref<Font> dynamic = mFont ? mFont->dynamicFont : mTrueTypeFont;
    TextPrinter::font = dynamic;
    TextPrinter::bitmapFont = mFont && !mFont->IsDynamic() ? mFont : nullptr;
    TextPrinter::alignment = PrinterAlignment(mAlignment);
    // The glyphs are requested at the size they will be printed at, before the printer measures or
    // draws them.
    if (dynamic && mPrintedSize > 0) dynamic->RequestCharacters(ToUtf16(mText), mPrintedSize);
}

void QVLabel::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color32>& cols) {
    if (!isValid()) return;
    // The lists may already hold other vertices; the shift and the effects touch only those from
    // here on.
    const std::size_t start = verts.size();
    // Fetched before the settings are made, because processing the text ends by taking the fonts
    // out of the printer.
    const std::string& printed = processedText();
    UpdatePrinterSettings();
    TextPrinter::maxWidth = 0;
    TextPrinter::tint = Color(mColor.r, mColor.g, mColor.b, finalAlpha);
    widgets::Geometry into;
    // The caller's lists are swapped in and back, so their contents are never copied; they are
    // empty to the caller until the swap back.
    into.verts.swap(verts);
    into.uvs.swap(uvs);
    into.cols.swap(cols);
    TextPrinter::Print(printed, into);
    into.verts.swap(verts);
    into.uvs.swap(uvs);
    into.cols.swap(cols);
    TextPrinter::font = nullptr;
    TextPrinter::bitmapFont = nullptr;

    // The origin is the top centre of the text.
    const float dx = static_cast<float>(RoundToInt(QVUIMath::Lerp(0, -static_cast<float>(mWidth), 0.5f)));
    for (std::size_t i = start; i < verts.size(); ++i) verts[i].x += dx;

    if (mEffectStyle == Effect::None) return;
    const std::size_t end = verts.size();
    ApplyShadow(verts, uvs, cols, start, end, mEffectDistance.x, -mEffectDistance.y);
    if (mEffectStyle != Effect::Outline) return;
    // Each pass turns the topmost copy into another diagonal of the rim and appends a fresh copy
    // above it. A glyph of 4 vertices becomes 8 with a shadow and 20 with an outline, and the last
    // 4 are the glyph itself.
    std::size_t from = end;
    for (const Vector2 step : {Vector2(-1, 1), Vector2(1, 1), Vector2(-1, -1)}) {
        const std::size_t to = verts.size();
        ApplyShadow(verts, uvs, cols, from, to, step.x * mEffectDistance.x, step.y * mEffectDistance.y);
        from = to;
    }
}

// Moves and recolours the vertices from start to end in place and appends their untouched copies.
// Later vertices draw over earlier ones, so the effect lies beneath the text.
void QVLabel::ApplyShadow(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color32>& cols,
                          std::size_t start, std::size_t end, float x, float y) {
    // Premultiplied like the glyphs, once, from the colour as it is meant.
    const auto shade = [this](const Color& colour) {
        return mPremultiply ? TextPrinter::Premultiplied(colour) : colour;
    };
    Color effect = mEffectColor;
    effect.a *= finalAlpha;
    const Color32 solid(shade(effect));
    for (std::size_t i = start; i < end; ++i) {
        verts.push_back(verts[i]);
        uvs.push_back(uvs[i]);
        cols.push_back(cols[i]);
        verts[i] += Vector3(x, y, 0);
        const Color32 own = cols[i];
        if (own.a == 255) {
            cols[i] = solid;
        } else {
            // A vertex that is not opaque weakens the effect in proportion: an effect alpha of 0.5
            // under a vertex alpha of 51 gives 0.5 * 51 / 255 = 0.1.
            cols[i] = shade(effect.WithAlpha(effect.a * own.a / 255.0f));
        }
    }
}

void QVLabel::OnFontRebuildCallBack(const Ref<Font>& font) {
    (void)font;
    const Ref<Font> own = trueTypeFont();
    if (!own) return;
    // The rebuilt texture may have moved or lost this text's glyphs, so they are requested again
    // and the old uvs are given up by marking the label changed.
    own->RequestCharacters(ToUtf16(mText), mPrintedSize);
    mChanged = mShouldBeProcessed = true;
}

void QVLabel::OnCreated() {
    mTrueTypeFont = As<Font>(StaticResources::Object("simhei"));
}

void QVLabel::OnInit() {
    QVWidget::OnInit();
    // Removed before it is added, so that a repeated init leaves a single subscription.
    Font::onTextureRebuilt -= BindWeak(this, &QVLabel::OnFontRebuildCallBack);
    Font::onTextureRebuilt += BindWeak(this, &QVLabel::OnFontRebuildCallBack);
}

void QVLabel::OnStart() {
    QVWidget::OnStart();
    // Settled before the text is processed, since UpdatePrinterSettings hands mPremultiply on to
    // the printer.
    UpdatePremultiply();
    ProcessAndRequest();
}

void QVLabel::UpdatePremultiply() {
    const bool premultiplied = TextPrinter::IsPremultiplied(material());
    if (premultiplied == mPremultiply) return;
    mPremultiply = premultiplied;
    mChanged = true;
}

void QVLabel::DropReferences() {
    Font::onTextureRebuilt -= BindWeak(this, &QVLabel::OnFontRebuildCallBack);
    mTrueTypeFont = nullptr;
    mFont = nullptr;
    mMaterial = nullptr;
    QVWidget::DropReferences();
}

void QVLabel::OnPauseChanged(bool paused) {
    // Only a resume counts, and only for a label with a true type or dynamic font.
    if (!paused && trueTypeFont()) QVWidget::Invalidate(false);
}

}  // namespace qv
