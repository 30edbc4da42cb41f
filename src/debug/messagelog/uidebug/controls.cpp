/*
 * Draws each leaf afresh in every pass through the immediate-mode GUI, which returns the user's
 * input as the result of the drawing call. That result is stored in the object, and text inputs
 * and sliders then report it through `onChange`, so handlers run in the middle of drawing. The
 * setters for texts and textures return early on an equal value, so assigning the same one
 * repeatedly costs no new layout.
 */
#include "debug/messagelog/uidebug/controls.h"

#include <algorithm>

#include "base/numbers.h"
#include "debug/messagelog/uidebug/stage.h"
#include "engine/render/texture.h"

namespace qv::UIDebug {

using engine::Gui;

Button::Button(int width, int height) {
    name = "Button";
    explictWidth = width;
    explictHeight = height;
}

void Button::label(std::string_view text) {
    if (text == content.text) return;
    content.text = text;
    MarkLayoutDirty();
}

void Button::OnRender(int baseX, int baseY) {
    // Taps are the stage's pointer events, not the button's own.
    WithStyle(style, style.normalText, [&] {
        Gui::At(ScreenRect(baseX, baseY));
        Gui::Button(content.text);
    });
}

void Button::OnInitLayout() {
    layout(New<LayoutBase>());
}

void ToggleButton::OnRender(int baseX, int baseY) {
    WithStyle(style, style.normalText, [&] {
        Gui::At(ScreenRect(baseX, baseY));
        // The GUI flips the state during the draw and no callback tells of it, so owners read
        // `selected` afterwards.
        selected = Gui::Toggle(selected, content.text);
    });
}

void Label::text(std::string_view value) {
    if (value == content.text) return;
    content.text = value;
    MarkLayoutDirty();
}

void Label::OnRender(int baseX, int baseY) {
    WithStyle(style, style.normalText, [&] {
        Gui::At(ScreenRect(baseX, baseY));
        Gui::Label(content.text);
    });
}

void Label::OnInitLayout() {
    layout(New<LayoutBase>());
}

void TextInput::OnRender(int baseX, int baseY) {
    std::string edited;
    WithStyle(style, style.normalText, [&] {
        Gui::At(ScreenRect(baseX, baseY));
        edited = Gui::TextField(content.text);
    });
    // Compared after `WithStyle` has ended, so the handler runs outside the input's style. The
    // text is stored before the call, and the handler therefore reads the new one.
    if (edited == content.text) return;
    text(edited);
    if (onChange) onChange(*this);
}

void TextInput::OnDestroy() {
    // Releases whatever the handler captured, which might otherwise keep its owner alive.
    onChange = nullptr;
    Label::OnDestroy();
}

void Bitmap::texture(const Ref<engine::Texture>& value) {
    if (value == content.image) return;
    content.image = value;
    MarkLayoutDirty();
}

void Bitmap::OnRender(int baseX, int baseY) {
    // Without a texture nothing is drawn.
    if (content.image) Gui::DrawTexture(ScreenRect(baseX, baseY), content.image, scaleMode);
}

void Bitmap::OnInitLayout() {
    layout(New<LayoutBase>());
}

Slider::Slider() {
    name = "Slider";
    // `SliderLayout` works from these explicit sizes alone, so a slider needs them from the start.
    explictWidth = 100;
    explictHeight = 12;
}

void Slider::text(std::string_view value) {
    if (value == content.text) return;
    content.text = value;
    MarkLayoutDirty();
}

void Slider::OnInitStyle() {
    style = SkinStyle(Style::Kind::Slider);
    textStyle = SkinStyle(Style::Kind::Label);
    // Without a stage the caption keeps the skin's own label size and colour.
    if (const Ref<Stage> stage = Stage::instance()) {
        textStyle.fontSize = stage->defaultTextSize;
        textStyle.normalText = stage->defaultTextColor;
    }
}

void Slider::OnRender(int baseX, int baseY) {
    WithStyle(textStyle, textStyle.normalText, [&] {
        Gui::At({static_cast<float>(baseX + x), static_cast<float>(baseY + y + textLocalY),
                 static_cast<float>(textWidth), static_cast<float>(textHeight)});
        Gui::Label(content.text);
    });
    Gui::At({static_cast<float>(baseX + x + barLocalX), static_cast<float>(baseY + y), static_cast<float>(barWidth),
             static_cast<float>(height())});
    // The last argument stays at 1 or more, because a wide caption can use up the bar: width 100,
    // caption 99 and gap 2 leave -1.
    const float moved = Gui::HorizontalSlider(value, 0, 1, static_cast<float>(std::max(barWidth, 1)));
    // Only a change made by the user gets past here; setting `value` in code calls no handler.
    if (moved == value) return;
    value = moved;
    if (onChange) onChange(*this);
}

void Slider::OnInitLayout() {
    layout(New<SliderLayout>());
}

void Slider::OnDestroy() {
    onChange = nullptr;
    LayoutDisplayObject::OnDestroy();
}

// Splits the explicit width between caption and bar. With 100 by 12, a gap of 2 and a caption of
// 30 by 16, the bar starts at 32 and is 68 wide, and the caption's top is at -2, so it sticks out
// evenly above and below. A caption of no width drops the gap too, and the bar takes all 100.
void SliderLayout::Layout() {
    // The target is held weakly, so it may be gone by now.
    const auto slider = As<Slider>(target.Lock());
    if (!slider) return;
    const engine::Vector2 caption = slider->textStyle.Measure(slider->text());
    slider->textWidth = RoundToInt(caption.x);
    slider->textHeight = RoundToInt(caption.y);
    slider->barLocalX = slider->textWidth != 0 ? slider->textWidth + slider->gap : 0;
    slider->barWidth = slider->explictWidth - slider->barLocalX;
    slider->textLocalY = (slider->explictHeight - slider->textHeight) / 2;
    slider->measuredWidth = slider->explictWidth;
    slider->measuredHeight = slider->explictHeight;
}

}  // namespace qv::UIDebug
