#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "engine/maths/color.h"
#include "engine/maths/rect.h"
#include "engine/maths/vector.h"

namespace qv::engine {

class Texture;

/// How a button looks: framed, or bare text that only `Gui::backgroundColor` shades.
enum class ButtonStyle { Button, Label };

/// How a texture fills a rectangle: stretched to it, scaled to cover it and cropped, or scaled to fit inside it.
enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

/// The immediate-mode GUI: controls that are drawn and asked in the same call, once for each of its events, from a
/// component's `OnGui`. Sizes are GUI units, which `scale` turns into screen pixels; positions are from the top left.
/// Texts are rich (see `ParseRichText`) and never an id or a format: controls are told apart by their order.
///
/// It starts on first use and then runs each frame after drawing, while any component has `OnGui`. Between its
/// events, a control, or a question about the room left in the current window, raises.
class Gui {
public:
    Gui() = delete;

    /// A width or height that takes the rest of the row or of the view.
    static constexpr float kFill = -1;

    /// Changes nothing when it runs already for the current world.
    static void Start();
    static bool IsStarted();

    // The state of the current event. Each event starts with the defaults.

    /// Screen pixels to a GUI unit.
    static inline float scale = 1;
    /// Tints what follows.
    static inline Color color{1, 1, 1, 1};
    /// Shades label-style buttons that follow, while it is not clear.
    static inline Color backgroundColor{};
    /// Of labels and buttons, in GUI units.
    static inline float fontSize = 18;

    /// A window at `rect`, filled by `contents`; gives where it is now, which `DragWindow` may have moved.
    static Rect Window(int id, const Rect& rect, const Action& contents, std::string_view title);
    /// Lets the pointer drag the current window by this part of it (relative, clipped to the window).
    static void DragWindow(const Rect& area);
    /// A see-through surface with no frame at `rect`, filled by `contents`, for controls placed by `At` or in a
    /// column from its top left. A width or height of 0 fits the contents. Only its controls take taps: it never
    /// comes to the front over a window, and the game's own input goes on as if it were not there.
    static void Area(int id, const Rect& rect, const Action& contents);
    /// An id that no other surface or window of this process has been given: one for each object that draws one.
    static int NewAreaId();
    /// The next control stands at `rect` of the current area, window or view, outside any row or column; a width or
    /// height of 0 fits its text.
    static void At(const Rect& rect);

    // Layout: the controls in a horizontal group stand side by side, those in a vertical one in a column.
    static void BeginHorizontal();
    static void EndHorizontal();
    static void BeginVertical();
    static void EndVertical();
    /// A shaded, framed vertical group.
    static void BeginBox();
    static void EndBox();
    /// A view that scrolls what it holds; gives its new scroll position. A height or width of 0 takes the rest.
    static Vector2 BeginScrollView(const Vector2& position, float height = 0, bool boxed = false, float width = 0);
    static void EndScrollView();
    /// A view at `rect` (see `At`) over contents of `contentSize`; gives its new scroll position.
    static Vector2 BeginScrollView(const Rect& rect, const Vector2& contentSize, const Vector2& position,
                                   bool alwaysShowHorizontal, bool alwaysShowVertical);
    static void Space(float units);

    /// A width of 0 fits the text.
    static void Label(std::string_view text, float width = 0, bool centred = false, bool boxed = false);
    /// Whether it was tapped. A width or height of 0 fits the text.
    static bool Button(std::string_view text, float width = 0, float height = 0,
                       ButtonStyle style = ButtonStyle::Button);
    /// Gives `value`, turned over when tapped: a box and its text, or a button that looks pressed while on.
    static bool Toggle(bool value, std::string_view text, float width = 0, float height = 0, bool asButton = false);
    /// A row of buttons of equal width, `selected` shown pressed; gives the one tapped, else `selected`.
    static int Toolbar(int selected, std::span<const std::string> texts, float height = 0);
    /// Toggles in rows of `perRow` cells of equal width, `selected` on; gives the one tapped, else `selected`.
    static int SelectionGrid(int selected, std::span<const std::string> texts, int perRow);
    static float HorizontalSlider(float value, float minValue, float maxValue, float width = kFill);
    /// Upright, `maxValue` at the top.
    static float VerticalSlider(float value, float maxValue, float minValue, float height);
    /// One line of plain text; gives it as edited.
    static std::string TextField(const std::string& text, float width = kFill);
    /// Several lines, under a name by which it can be focused.
    static std::string TextArea(std::string_view name, const std::string& text, float width = kFill, float height = 40);

    /// Draws the texture into `rect` of the current area or window, tinted by `color`; it takes no input.
    static void DrawTexture(const Rect& rect, const Ref<Texture>& texture, ScaleMode mode = ScaleMode::StretchToFill);
    /// A line between two points in screen pixels from the bottom left, over everything.
    static void DrawLine(const Vector2& from, const Vector2& to, const Color& lineColor);

    /// Inside the contents of an area or window: whether the pointer is over it, or over a view in it, with no other
    /// surface or window of this GUI above it there.
    static bool IsPointerOver();

    /// The named control has the keyboard.
    static bool HasFocus(std::string_view name);
    /// Gives it the keyboard on the next event.
    static void Focus(std::string_view name);
    static void ClearFocus();

    /// Draws only those of `count` rows of equal height that the view shows, each by `drawRow` (given its index).
    static void Rows(int count, float rowHeight, const Callback<void(int)>& drawRow);
    /// The height of a button or label of one line, in GUI units.
    static float LineHeight();

    /// What is left of the current row, and the gap between two controls, in GUI units.
    static float AvailableWidth();
    static float AvailableHeight();
    static float Spacing();

    /// The size of a rich text at `fontSize`, in GUI units.
    static Vector2 MeasureText(std::string_view text);

    /// The vertices of the last event's drawing.
    static int VertexCount();

    /// For tests: stops it, so that the next `Start` begins afresh.
    static void Stop();
};

}  // namespace qv::engine
