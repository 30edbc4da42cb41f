/*
 * Declares leaves that differ mainly in three overrides: the skin style they start from, the
 * layout that measures them and the GUI call that draws them. Their text or image sits in the
 * inherited `content`, and setters that change it mark the layout dirty. Input comes back through
 * public state, and for text inputs and sliders also through a callback.
 */
#pragma once

#include <string>
#include <string_view>

#include "debug/messagelog/uidebug/layouts.h"

// The leaves, each drawn by one control of the immediate-mode GUI: buttons, texts, bitmaps and sliders.
namespace qv::UIDebug {

class Button : public LayoutDisplayObject {
public:
    Button(int width, int height);
    const std::string& label() const { return content.text; }
    void label(std::string_view text);
    // Replaces the whole style, so changes made to it before this call are lost.
    void OnInitStyle() override { style = SkinStyle(Style::Kind::Button); }
    void OnRender(int baseX, int baseY) override;
    void OnInitLayout() override;
};

class ToggleButton final : public Button {
public:
    // The base constructor has already set the name to "Button", hence the assignment in the body.
    ToggleButton(int width, int height) : Button(width, height) { name = "ToggleButton"; }
    bool selected = false;
    void OnInitStyle() override { style = SkinStyle(Style::Kind::Toggle); }
    void OnRender(int baseX, int baseY) override;
};

class Label : public LayoutDisplayObject {
public:
    Label() { name = "Label"; }
    const std::string& text() const { return content.text; }
    void text(std::string_view value);
    engine::Color color() const { return style.normalText; }
    // Marks no layout, since a colour changes no size. It lives in the style, so `OnInitStyle`
    // overwrites it.
    void color(const engine::Color& value) { style.normalText = value; }
    void OnInitStyle() override { style = SkinStyle(Style::Kind::Label); }
    void OnRender(int baseX, int baseY) override;
    void OnInitLayout() override;
};

class TextInput final : public Label {
public:
    TextInput() { name = "TextInput"; }
    // Called for edits by the user, not for text set through `text`.
    Callback<void(TextInput&)> onChange;
    void OnInitStyle() override { style = SkinStyle(Style::Kind::TextField); }
    void OnRender(int baseX, int baseY) override;
    void OnDestroy() override;
};

class Bitmap final : public LayoutDisplayObject {
public:
    Bitmap() { name = "Bitmap"; }
    engine::ScaleMode scaleMode = engine::ScaleMode::StretchToFill;
    const Ref<engine::Texture>& texture() const { return content.image; }
    void texture(const Ref<engine::Texture>& value);
    void OnRender(int baseX, int baseY) override;
    void OnInitLayout() override;
};

class Slider final : public LayoutDisplayObject {
public:
    Slider();
    /// From 0 to 1.
    float value = 0;
    // Space between caption and bar, used only when the caption has a width.
    int gap = 2;
    Callback<void(Slider&)> onChange;
    // This and the next four fields are results of `SliderLayout`, relative to the slider's own
    // corner. `OnRender` only reads them, so they are as fresh as the last layout.
    int barLocalX = 0;
    int textLocalY = 0;
    int barWidth = 0;
    int textWidth = 0;
    int textHeight = 0;
    // For the caption alone. The layout measures with it, so a new font size shows in the bar's
    // place only after another layout.
    Style textStyle;

    const std::string& text() const { return content.text; }
    void text(std::string_view value);
    void OnInitStyle() override;
    void OnRender(int baseX, int baseY) override;
    void OnInitLayout() override;
    void OnDestroy() override;
};

/// The slider's caption, then its bar.
class SliderLayout final : public LayoutBase {
public:
    void Layout() override;
};

}  // namespace qv::UIDebug
