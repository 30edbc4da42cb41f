/*
 * Runs an immediate-mode GUI on Dear ImGui: the world's GUI event feeds input, opens a frame, lets
 * components draw through the static `Gui` calls and submits the result as overlay draws. Sizes
 * come in GUI units, are multiplied by `Gui::scale` for ImGui and divided by it on the way back.
 * The calls share one `State`, which lives from `Start` to `Stop`. A control goes through `Place`
 * for its position and usually `PushControl` for its ID, so the order of calls matters. Begin and
 * End calls must pair; `Recover` tidies up after a component that broke off.
 */
#include "engine/gui/gui.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "base/file.h"
#include "base/unicode.h"
#include "engine/gui/rich_text.h"
#include "engine/image/image.h"
#include "engine/input/input.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/world/application.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

// `Submit` passes ImGui's index buffer on without converting it.
static_assert(sizeof(ImDrawIdx) == sizeof(std::uint16_t), "the overlay takes 16-bit indices");

namespace qv::engine {
namespace {

// The keys that editing text needs, by the numbers of `Key`, which all lie below 512.
constexpr std::pair<ImGuiKey_, Key> kKeys[] = {
    {ImGuiKey_Tab, Key::Tab},
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},
    {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_PageUp, Key::PageUp},
    {ImGuiKey_PageDown, Key::PageDown},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Insert, Key::Insert},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Space, Key::Space},
    {ImGuiKey_Enter, Key::Return},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_KeyPadEnter, Key::KeypadEnter},
    {ImGuiKey_A, Key::A},
    {ImGuiKey_C, Key::C},
    {ImGuiKey_V, Key::V},
    {ImGuiKey_X, Key::X},
    {ImGuiKey_Y, Key::Y},
    {ImGuiKey_Z, Key::Z},
};

// ImGui's own font serves only its text fields: the installed font with just the characters that fields have held,
// rebuilt between events when new ones come. Labels and buttons are drawn from the engine's glyph cache, so no
// static atlas of every Chinese character is ever made.
constexpr float kOwnFontSize = 18;

// A row or column that is still open. The count of items tells `Place` whether a control is the
// first of its row.
struct Group {
    bool horizontal = false;
    int items = 0;
};

// An open box. Its background can be sized only once the contents are laid out, yet must lie
// beneath them, so the splitter records the two in separate channels.
struct Box {
    ImDrawList* list = nullptr;
    ImDrawListSplitter splitter;
};

struct State {
    ImGuiContext* context = nullptr;
    World* world = nullptr;
    ImGuiStyle baseStyle;
    Ref<Texture2D> atlas;
    Ref<Font> font;
    std::vector<OverlayVertex> vertices;

    std::vector<Group> groups;
    std::vector<std::unique_ptr<Box>> boxes;
    // The number of the last control in the current window, which serves as its ID. A control
    // keeps its identity between events only while the same number of controls comes before it.
    int control = 0;
    std::optional<Rect> at;           // Where `At` puts the next control.
    std::optional<Rect> placed;       // Where the current control stands, when `At` put it.
    std::vector<Ref<Texture>> drawn;  // Kept until the event's drawing is submitted.
    // How far the current window was dragged in this event, in GUI units.
    Vector2 drag{};
    // The offset in pixels that each scroll view last had, by which `FollowScroll` tells a
    // caller's change from the user's scrolling.
    std::unordered_map<ImGuiID, ImVec2> lastScroll;
    // The name given to `Focus`, kept until the text area of that name is drawn and takes it.
    std::string pendingFocus;
    // The named text area that was active when it was last drawn, or empty.
    std::string focused;
    int vertexCount = 0;

    std::set<ImWchar> fieldCharacters;
    // True at first, so that the first event builds an atlas before `NewFrame`, which needs one.
    bool fieldFontStale = true;
    ImVector<ImWchar> fieldRanges;  // The atlas reads them when it is built.
};

// Null before `Start` and after `Stop`.
std::unique_ptr<State> state;

State& Current() {
    if (!state) throw InvalidOperationError("The GUI has not started.");
    return *state;
}

// Windows begin only while an event runs; outside one ImGui would abort.
void RequireEvent() {
    if (!GImGui || !GImGui->WithinFrameScope) throw InvalidOperationError("The GUI draws only during its events.");
}

ImU32 ToImColor(const Color& color) {
    const Color32 bytes(color);
    return IM_COL32(bytes.r, bytes.g, bytes.b, bytes.a);
}

ImVec4 Tinted(ImGuiCol which) {
    const ImVec4 base = ImGui::GetStyle().Colors[which];
    return {base.x * Gui::color.r, base.y * Gui::color.g, base.z * Gui::color.b, base.w * Gui::color.a};
}

float Px(float units) {
    return units * Gui::scale;
}

int PixelFontSize() {
    // Glyphs are made at whole pixel sizes: 18 units at a scale of 1.25 are 22.5, which rounds to
    // 23.
    return std::clamp(static_cast<int>(std::lround(Gui::fontSize * Gui::scale)), 1, 500);
}

// Without the installed font, which `Font::Find` has logged, controls keep working with no text.
TextLayout Layout(std::string_view text) {
    const Ref<Font>& font = Current().font;
    // White is the base colour, so text that sets no colour of its own comes out exactly in
    // `Gui::color` when `DrawText` multiplies the two.
    return font ? TextLayout(*font, PixelFontSize(), ParseRichText(text, Color::White())) : TextLayout();
}

void DrawText(ImDrawList& list, ImVec2 topLeft, const TextLayout& layout) {
    // This must come before the font is used: without one, `Layout` gives an empty layout and the
    // pointer below is null.
    if (layout.Quads().empty()) return;
    auto* texture = static_cast<ImTextureID>(Current().font->GetTexture().Get());
    for (const TextLayout::Quad& quad : layout.Quads()) {
        // The corner is rounded down to a whole pixel, so that glyphs are not smeared over two:
        // 10.6 becomes 10.
        list.AddImage(texture, {std::floor(topLeft.x) + quad.min.x, std::floor(topLeft.y) + quad.min.y},
                      {std::floor(topLeft.x) + quad.max.x, std::floor(topLeft.y) + quad.max.y},
                      {quad.uvMin.x, quad.uvMin.y}, {quad.uvMax.x, quad.uvMax.y}, ToImColor(quad.color * Gui::color));
    }
}

// Before each control: in a horizontal group every one but the first goes on the same line, unless `At` placed it.
// Between events there is no window to place it in, and ImGui would follow a null one.
void Place() {
    State& gui = Current();
    RequireEvent();
    // Overwritten for each control, so a rectangle from `At` reaches `Width` and `Height` for one
    // control and no further.
    gui.placed = gui.at;
    if (gui.at) {
        ImGui::SetCursorPos({Px(gui.at->x), Px(gui.at->y)});
        gui.at.reset();
        return;
    }
    if (gui.groups.empty()) return;
    Group& group = gui.groups.back();
    if (group.horizontal && group.items > 0) ImGui::SameLine();
    ++group.items;
}

void PushControl() {
    // The caller pops it. With the number on the ID stack, controls can share a fixed label such
    // as "##button" and still be told apart.
    ImGui::PushID(++Current().control);
}

ImVec2 Padding() {
    return ImGui::GetStyle().FramePadding;
}

// In pixels, by the first rule that fits: the rectangle from `At`, the rest of the line for
// `kFill`, the content with padding for 0 or less, else the units scaled. `content` is in pixels
// already: 50 with a padding of 8 gives 66, while 100 units at a scale of 2 give 200.
float Width(float units, float content) {
    if (const std::optional<Rect>& placed = Current().placed; placed && placed->width > 0) return Px(placed->width);
    if (units == Gui::kFill) return std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    if (units <= 0) return content + 2 * Padding().x;
    return Px(units);
}

// As `Width`, but with no filling. Callers pass 0 units to fit the content.
float Height(float units, float content) {
    if (const std::optional<Rect>& placed = Current().placed; placed && placed->height > 0) return Px(placed->height);
    if (units <= 0) return content + 2 * Padding().y;
    return Px(units);
}

// Before a window begins: touching the font scale outside one would show ImGui's fallback window.
void ApplyStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    // Starts from the unscaled style, because `ScaleAllSizes` multiplies in place and would
    // compound from window to window.
    style = Current().baseStyle;
    style.ScaleAllSizes(Gui::scale);
}

void ApplyFontScale() {
    // The factor is relative to the size the font was baked at: 27 units at a scale of 2 give 2 *
    // 27 / 18 = 3, so 54 pixels. It belongs to the current window, so it has to follow its Begin.
    ImGui::SetWindowFontScale(Gui::scale * Gui::fontSize / kOwnFontSize);
}

// Runs before the first component and after each one, so a scale or colour that one sets does not
// reach the next.
void ResetEventState() {
    Gui::scale = 1;
    Gui::color = Color::White();
    Gui::backgroundColor = Color::Clear();
    Gui::fontSize = 18;
}

// After each component's turn: closes whatever an error left open, so the next one starts clean.
void Recover() {
    State& gui = Current();
    // Innermost first, as boxes nest, and before ImGui closes the windows whose draw lists the
    // splitters divided.
    while (!gui.boxes.empty()) {
        gui.boxes.back()->splitter.Merge(gui.boxes.back()->list);
        gui.boxes.pop_back();
    }
    gui.groups.clear();
    gui.at.reset();
    gui.placed.reset();
    // Ends the windows, groups and pushed IDs, colours and styles that are still open in ImGui.
    // The null means that no callback hears of them.
    ImGui::ErrorCheckEndFrameRecover(nullptr);
    ResetEventState();
}

// Characters beyond the font's 16-bit range are left to show as ImGui's fallback.
void NoteFieldText(std::string_view text) {
    State& gui = Current();
    // Works on UTF-16 units, so a character beyond 16 bits comes as two surrogates, 0xD800 to
    // 0xDFFF, and both are skipped.
    for (const char16_t unit : ToUtf16(text)) {
        // The default ranges hold Latin-1.
        if (unit >= 0x100 && (unit < 0xD800 || unit >= 0xE000)) {
            // `insert` reports true only for a new character, so 0x4E2D makes the font stale the
            // first time and costs nothing afterwards.
            if (gui.fieldCharacters.insert(static_cast<ImWchar>(unit)).second) gui.fieldFontStale = true;
        }
    }
}

void FeedInput(ImGuiIO& io) {
    const glm::ivec2 screen = Screen::Size();
    io.DisplaySize = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
    // ImGui demands a time above 0 between frames, which a paused or very first frame might not
    // give.
    io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);
    const Vector2 pointer = Input::PointerPosition();
    // The pointer counts from the bottom and ImGui from the top: on a screen 720 high, 100 becomes
    // 620.
    io.MousePos = {pointer.x, static_cast<float>(screen.y) - pointer.y};
    for (int button = 0; button < 3; ++button) io.MouseDown[button] = Input::IsPointerHeld(button);
    io.MouseWheel = Input::WheelDelta().y;
    io.MouseWheelH = Input::WheelDelta().x;
    // Indexed by the engine's key numbers; `Start` fills ImGui's `KeyMap` with the same ones.
    for (const auto& [imguiKey, key] : kKeys) io.KeysDown[static_cast<int>(key)] = Input::IsKeyHeld(key);
    io.KeyCtrl = Input::IsKeyHeld(Key::LeftControl) || Input::IsKeyHeld(Key::RightControl);
    io.KeyShift = Input::IsKeyHeld(Key::LeftShift) || Input::IsKeyHeld(Key::RightShift);
    io.KeyAlt = Input::IsKeyHeld(Key::LeftAlt) || Input::IsKeyHeld(Key::RightAlt);
    if (!Input::TypedText().empty()) {
        // Noted before `RunEvent` looks at the flag, so a newly typed character is in the atlas
        // within the same event.
        NoteFieldText(Input::TypedText());
        io.AddInputCharactersUTF8(Input::TypedText().c_str());
    }
}

// Each command is a run of the list's vertices from its offset, so a window may pass 65,535 vertices.
void Submit(FrameRenderer& renderer, const ImDrawData& data) {
    std::vector<OverlayVertex>& vertices = Current().vertices;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // One buffer serves list after list, so the spans given to `DrawOverlay` hold only until
        // the next list is copied.
        vertices.resize(static_cast<std::size_t>(list.VtxBuffer.Size));
        for (int i = 0; i < list.VtxBuffer.Size; ++i) {
            const ImDrawVert& vertex = list.VtxBuffer[i];
            const ImU32 packed = vertex.col;
            // ImGui's own shifts are used, so the unpacking holds for whichever byte order it was
            // built with.
            const Color32 color(packed >> IM_COL32_R_SHIFT & 0xFF, packed >> IM_COL32_G_SHIFT & 0xFF,
                                packed >> IM_COL32_B_SHIFT & 0xFF, packed >> IM_COL32_A_SHIFT & 0xFF);
            vertices[static_cast<std::size_t>(i)] = {{vertex.pos.x, vertex.pos.y}, {vertex.uv.x, vertex.uv.y}, color};
        }
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // Callback commands are skipped, not run.
            if (command.UserCallback || command.ElemCount == 0) continue;
            // Cut to the screen, as a window may hang over its edge: a left side of -20 becomes 0.
            // A window wholly outside ends with no size and is dropped below.
            const Rect clip = Rect::FromEdges(std::max(command.ClipRect.x, 0.0f), std::max(command.ClipRect.y, 0.0f),
                                              std::min(command.ClipRect.z, data.DisplaySize.x),
                                              std::min(command.ClipRect.w, data.DisplaySize.y));
            if (clip.width <= 0 || clip.height <= 0) continue;
            const std::span<const OverlayVertex> run =
                std::span<const OverlayVertex>(vertices).subspan(command.VtxOffset);
            // Indices count from the command's own offset: with an offset of 70,000, index 5 means
            // vertex 70,005.
            const std::span<const std::uint16_t> indices(list.IdxBuffer.Data + command.IdxOffset, command.ElemCount);
            renderer.DrawOverlay(run, indices, Ref<Texture>(static_cast<Texture*>(command.TextureId)), clip);
        }
    }
}

Ref<Texture2D> BuildOwnFont(ImGuiIO& io);

void RunEvent() {
    World& world = World::Current();
    // The handler that `Start` adds to the world is not removed by `Stop`, so it must cope with
    // there being no state.
    if (!state || !world.HasGuiComponents()) return;
    ImGui::SetCurrentContext(state->context);
    FeedInput(ImGui::GetIO());
    // Done before `NewFrame`, because ImGui locks its atlas while a frame is open.
    if (state->fieldFontStale) {
        state->atlas = BuildOwnFont(ImGui::GetIO());
        state->fieldFontStale = false;
    }
    ImGui::NewFrame();
    // ImGui's draw lists hold bare texture pointers. The last event's were submitted before it
    // returned, so its references can go now.
    state->drawn.clear();
    ResetEventState();
    // `Recover` runs between components, so one that fails half way leaves no open window to the
    // next.
    world.NotifyGui(Recover);
    ImGui::Render();
    state->vertexCount = ImGui::GetDrawData()->TotalVtxCount;
    // Without a renderer the components still run and the vertices are still counted; nothing is
    // drawn.
    if (FrameRenderer* renderer = FrameRenderer::Current()) Submit(*renderer, *ImGui::GetDrawData());
}

// Builds the atlas anew from the default ranges and the characters noted so far, and returns it as
// a texture. The caller must keep that reference, since ImGui stores only the bare pointer.
Ref<Texture2D> BuildOwnFont(ImGuiIO& io) {
    State& gui = Current();
    io.Fonts->Clear();
    if (FileExists(Font::kInstalledFile)) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
        for (const ImWchar character : gui.fieldCharacters) builder.AddChar(character);
        // `BuildRanges` appends, so the ranges of the last build have to go first.
        gui.fieldRanges.clear();
        builder.BuildRanges(&gui.fieldRanges);
        ImFontConfig config;
        // One sample per pixel across keeps the atlas small, which matters with many Chinese
        // characters.
        config.OversampleH = 1;
        io.Fonts->AddFontFromFileTTF(Font::kInstalledFile, kOwnFontSize, &config, gui.fieldRanges.Data);
    } else {
        io.Fonts->AddFontDefault();
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // Row for row as ImGui has them, so that its v, which runs down, meets the texture's rows in the same order.
    Image image(width, height);
    std::memcpy(image.Pixels().data(), pixels, static_cast<std::size_t>(width) * height * 4);
    auto atlas = New<Texture2D>(std::move(image), "GUI font");
    io.Fonts->SetTexID(static_cast<ImTextureID>(atlas.Get()));
    // The image holds its own copy of the pixels, so ImGui's can be freed.
    io.Fonts->ClearTexData();
    return atlas;
}

}  // namespace

void Gui::Start() {
    World& world = World::Current();
    // A second start for the same world does nothing; for another world the old state is dropped
    // first.
    if (state && state->world == &world) return;
    Stop();
    state = std::make_unique<State>();
    state->world = &world;
    // ImGui makes a new context current by itself only when there is none, as is the case once
    // `Stop` has destroyed the former one.
    state->context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Promises that draw commands may carry a vertex offset, which `Submit` honours. Without it a
    // list could not outgrow its 16-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (const auto& [imguiKey, key] : kKeys) io.KeyMap[imguiKey] = static_cast<int>(key);
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 0;
    // Copied before any scaling, as the start for `ApplyStyle`.
    state->baseStyle = ImGui::GetStyle();
    state->font = Font::Find("");
    world.onGui += [] { RunEvent(); };
    Application::onQuitting += [] { Stop(); };
}

int Gui::VertexCount() {
    return state ? state->vertexCount : 0;
}

bool Gui::IsStarted() {
    return state != nullptr;
}

void Gui::Stop() {
    if (!state) return;
    ImGui::DestroyContext(state->context);
    state.reset();
}

// Returns the rectangle moved by this event's dragging. The caller has to pass the result in next
// time, or the window springs back.
Rect Gui::Window(int id, const Rect& rect, const Action& contents, std::string_view title) {
    State& gui = Current();
    RequireEvent();
    ImGui::SetNextWindowPos({Px(rect.x), Px(rect.y)});
    ImGui::SetNextWindowSize({Px(rect.width), Px(rect.height)});
    // The name is the window's identity in ImGui: two calls with the same id in one event add to
    // the same window.
    const std::string name = "##window" + std::to_string(id);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                        ImGuiWindowFlags_NoScrollWithMouse;
    ApplyStyle();
    ImGui::Begin(name.c_str(), nullptr, kFlags);
    ApplyFontScale();
    const TextLayout heading = Layout(title);
    // Centred across the window: a heading 100 pixels wide in a window of 300 starts 100 in.
    DrawText(*ImGui::GetWindowDrawList(),
             {ImGui::GetWindowPos().x + (ImGui::GetWindowWidth() - heading.Size().x) / 2,
              ImGui::GetWindowPos().y + Padding().y},
             heading);
    // Contents start below the heading with padding above and beneath it: 20 high with a padding
    // of 3 gives 26.
    ImGui::SetCursorPosY(heading.Size().y + 2 * Padding().y);
    // These fields are reset, not stacked, so the contents of a window must not open another
    // window or area.
    gui.control = 0;
    gui.drag = {};
    gui.groups.assign(1, Group{});
    if (contents) contents();
    gui.groups.clear();
    ImGui::End();
    return {rect.x + gui.drag.x, rect.y + gui.drag.y, rect.width, rect.height};
}

void Gui::DragWindow(const Rect& area) {
    State& gui = Current();
    // The cursor is put back at the end, so the handle takes no room in the layout.
    const ImVec2 kept = ImGui::GetCursorPos();
    // Cut at the window's edge, so a very large area means the rest of the window: 10,000 units
    // from the left of a 300-pixel window give 300.
    const float width = std::min(Px(area.width), ImGui::GetWindowWidth() - Px(area.x));
    const float height = std::min(Px(area.height), ImGui::GetWindowHeight() - Px(area.y));
    if (width > 0 && height > 0) {
        ImGui::SetCursorPos({Px(area.x), Px(area.y)});
        PushControl();
        ImGui::InvisibleButton("##drag", {width, height});
        // The controls over the handle keep their taps.
        ImGui::SetItemAllowOverlap();
        // The press's own frame is left out: its delta is the jump from wherever the pointer was before.
        if (ImGui::IsItemActive() && !ImGui::IsItemActivated()) {
            const ImVec2 delta = ImGui::GetIO().MouseDelta;
            // Pixels back to units: 10 pixels at a scale of 2 move the window by 5.
            gui.drag += Vector2{delta.x, delta.y} / Gui::scale;
        }
        ImGui::PopID();
    }
    ImGui::SetCursorPos(kept);
}

void Gui::Area(int id, const Rect& rect, const Action& contents) {
    State& gui = Current();
    RequireEvent();
    ImGui::SetNextWindowPos({Px(rect.x), Px(rect.y)});
    // One side of 0 or less is enough to let ImGui fit both to the contents.
    const bool fits = rect.width <= 0 || rect.height <= 0;
    if (!fits) ImGui::SetNextWindowSize({Px(rect.width), Px(rect.height)});
    const std::string name = "##area" + std::to_string(id);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                             ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (fits) flags |= ImGuiWindowFlags_AlwaysAutoResize;
    ApplyStyle();
    // Positions count from the area's corner.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin(name.c_str(), nullptr, flags);
    // Begin has read the two values by now; popping them gives the contents the usual padding and
    // border.
    ImGui::PopStyleVar(2);
    ApplyFontScale();
    gui.control = 0;
    gui.groups.assign(1, Group{});
    if (contents) contents();
    gui.groups.clear();
    ImGui::End();
}

int Gui::NewAreaId() {
    // Above the small numbers that windows pick for themselves.
    static int last = 1 << 20;
    // The first id handed out is 1,048,577.
    return ++last;
}

void Gui::At(const Rect& rect) {
    Current().at = rect;
}

void Gui::BeginHorizontal() {
    // The row as a whole is one item of the group around it, so it is placed before its own group
    // is pushed.
    Place();
    ImGui::BeginGroup();
    Current().groups.push_back({true, 0});
}

void Gui::EndHorizontal() {
    // Needs the matching Begin: the list of groups must not be empty here.
    Current().groups.pop_back();
    ImGui::EndGroup();
}

void Gui::BeginVertical() {
    Place();
    ImGui::BeginGroup();
    Current().groups.push_back({false, 0});
}

void Gui::EndVertical() {
    Current().groups.pop_back();
    ImGui::EndGroup();
}

void Gui::BeginBox() {
    Place();
    State& gui = Current();
    auto box = std::make_unique<Box>();
    box->list = ImGui::GetWindowDrawList();
    box->splitter.Split(box->list, 2);
    // Contents go to channel 1, while channel 0 waits for the background that `EndBox` draws.
    box->splitter.SetCurrentChannel(box->list, 1);
    gui.boxes.push_back(std::move(box));
    ImGui::BeginGroup();
    ImGui::Dummy({0, Padding().y});
    ImGui::Indent(Padding().x);
    gui.groups.push_back({false, 0});
}

void Gui::EndBox() {
    State& gui = Current();
    gui.groups.pop_back();
    ImGui::Unindent(Padding().x);
    ImGui::Dummy({0, Padding().y});
    ImGui::EndGroup();
    const std::unique_ptr<Box> box = std::move(gui.boxes.back());
    gui.boxes.pop_back();
    box->splitter.SetCurrentChannel(box->list, 0);
    const ImVec2 min = ImGui::GetItemRectMin();
    // The box reaches to the right edge of the window's content, however narrow its contents are.
    const ImVec2 max{ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x, ImGui::GetItemRectMax().y};
    box->list->AddRectFilled(min, max, ToImColor(Color(0.1f, 0.1f, 0.1f, 0.8f) * Gui::color));
    box->list->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border));
    // Merging puts channel 0 ahead of channel 1, so the background ends up beneath the contents.
    box->splitter.Merge(box->list);
}

namespace {

// Inside the child that was just begun.
Vector2 FollowScroll(ImGuiID id, const Vector2& position) {
    ApplyFontScale();
    State& gui = Current();
    // Only a position that the caller changed is applied; otherwise the view keeps what the wheel or a drag did.
    const ImVec2 wanted{Px(position.x), Px(position.y)};
    // The first call for a view stores the wanted position and applies it. Later, a caller that
    // passes back what it was given matches the stored offset, and nothing is forced.
    auto [last, made] = gui.lastScroll.try_emplace(id, wanted);
    if (made || last->second.x != wanted.x || last->second.y != wanted.y) {
        ImGui::SetScrollX(wanted.x);
        ImGui::SetScrollY(wanted.y);
    }
    // ImGui applies a set scroll when the child next begins, so this is still the old offset in
    // the event that asks for a new one. Storing what is returned keeps the two equal for the next
    // call.
    const ImVec2 now{ImGui::GetScrollX(), ImGui::GetScrollY()};
    last->second = now;
    gui.groups.push_back({false, 0});
    return {now.x / Gui::scale, now.y / Gui::scale};
}

}  // namespace

Vector2 Gui::BeginScrollView(const Vector2& position, float height, bool boxed, float width) {
    Place();
    PushControl();
    // Taken beneath the control's number, so views in one window differ. That number stays on the
    // ID stack until `EndScrollView`.
    const ImGuiID id = ImGui::GetID("##scroll");
    // A side of 0 makes ImGui use the room that is left.
    ImGui::BeginChild(id, {width > 0 ? Px(width) : 0, height > 0 ? Px(height) : 0}, boxed,
                      ImGuiWindowFlags_HorizontalScrollbar);
    return FollowScroll(id, position);
}

Vector2 Gui::BeginScrollView(const Rect& rect, const Vector2& contentSize, const Vector2& position,
                             bool alwaysShowHorizontal, bool alwaysShowVertical) {
    // Goes through `At`, so that `Place` sets the corner and leaves the view out of the row's
    // count.
    At(rect);
    Place();
    PushControl();
    const ImGuiID id = ImGui::GetID("##scroll");
    ImGui::SetNextWindowContentSize({Px(contentSize.x), Px(contentSize.y)});
    ImGuiWindowFlags flags = ImGuiWindowFlags_HorizontalScrollbar;
    if (alwaysShowHorizontal) flags |= ImGuiWindowFlags_AlwaysHorizontalScrollbar;
    if (alwaysShowVertical) flags |= ImGuiWindowFlags_AlwaysVerticalScrollbar;
    // At least one pixel, because 0 would mean all the room that is left.
    ImGui::BeginChild(id, {std::max(Px(rect.width), 1.0f), std::max(Px(rect.height), 1.0f)}, false, flags);
    return FollowScroll(id, position);
}

void Gui::EndScrollView() {
    Current().groups.pop_back();
    // The child is ended before its ID is popped, the reverse of how they were begun.
    ImGui::EndChild();
    ImGui::PopID();
}

void Gui::Space(float units) {
    Place();
    // A gap runs along its group: sideways in a row, downwards otherwise. The other side is a
    // single pixel.
    const bool horizontal = !Current().groups.empty() && Current().groups.back().horizontal;
    ImGui::Dummy(horizontal ? ImVec2{Px(units), 1} : ImVec2{1, Px(units)});
}

void Gui::Label(std::string_view text, float width, bool centred, bool boxed) {
    Place();
    const TextLayout layout = Layout(text);
    const ImVec2 size{Width(width, layout.Size().x), Height(0, layout.Size().y)};
    // Reserves the place in the layout; the text is then painted over the rectangle that ImGui
    // gave it.
    ImGui::Dummy(size);
    const ImVec2 min = ImGui::GetItemRectMin();
    ImDrawList& list = *ImGui::GetWindowDrawList();
    if (boxed) list.AddRectFilled(min, ImGui::GetItemRectMax(), ToImColor(Color(0.2f, 0.2f, 0.2f, 0.9f)));
    // Text of 80 pixels centred in 200 starts at 60. Text wider than the label starts left of it,
    // and the clip below cuts both ends.
    const float x = centred ? (size.x - layout.Size().x) / 2 : Padding().x;
    list.PushClipRect(min, ImGui::GetItemRectMax(), true);
    DrawText(list, {min.x + x, min.y + Padding().y}, layout);
    list.PopClipRect();
}

bool Gui::Button(std::string_view text, float width, float height, ButtonStyle style) {
    Place();
    PushControl();
    const TextLayout layout = Layout(text);
    // ImGui refuses an invisible button with a side of 0, hence the minimum of one pixel.
    const ImVec2 size{std::max(Width(width, layout.Size().x), 1.0f), std::max(Height(height, layout.Size().y), 1.0f)};
    bool tapped = false;
    if (style == ButtonStyle::Button) {
        ImGui::PushStyleColor(ImGuiCol_Button, Tinted(ImGuiCol_Button));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, Tinted(ImGuiCol_ButtonHovered));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, Tinted(ImGuiCol_ButtonActive));
        // The label after "##" is an ID and is not shown; the visible text is drawn below from the
        // engine's glyphs.
        tapped = ImGui::Button("##button", size);
        ImGui::PopStyleColor(3);
    } else {
        // The other styles take taps without a button's frame.
        tapped = ImGui::InvisibleButton("##button", size);
    }
    ImGui::PopID();
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImDrawList& list = *ImGui::GetWindowDrawList();
    if (style == ButtonStyle::Label && Gui::backgroundColor.a > 0) {
        list.AddRectFilled(min, max, ToImColor(Gui::backgroundColor));
    }
    const float x = style == ButtonStyle::Button ? (size.x - layout.Size().x) / 2 : Padding().x;
    list.PushClipRect(min, max, true);
    DrawText(list, {min.x + x, min.y + (size.y - layout.Size().y) / 2}, layout);
    list.PopClipRect();
    return tapped;
}

bool Gui::Toggle(bool value, std::string_view text, float width, float height, bool asButton) {
    if (asButton) {
        // A value that is on shows as a pressed button. `Button` still tints this colour with
        // `Gui::color`.
        if (value) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyle().Colors[ImGuiCol_ButtonActive]);
        const bool tapped = Button(text, width, height);
        if (value) ImGui::PopStyleColor();
        return tapped ? !value : value;
    }
    Place();
    PushControl();
    // Grouped, so that the box and its text count as one item and the next control of a row goes
    // beside both.
    ImGui::BeginGroup();
    ImGui::Checkbox("##toggle", &value);
    const float box = ImGui::GetItemRectSize().x + ImGui::GetStyle().ItemSpacing.x;
    ImGui::SameLine();
    const TextLayout layout = Layout(text);
    // A width given holds the box and the text together.
    const float textWidth = width > 0 ? std::max(Px(width) - box, layout.Size().x) : layout.Size().x;
    // A tap on the text turns it over as one on the box does.
    if (ImGui::InvisibleButton("##text", {std::max(textWidth, 1.0f), ImGui::GetItemRectSize().y})) value = !value;
    const ImVec2 min = ImGui::GetItemRectMin();
    DrawText(*ImGui::GetWindowDrawList(), {min.x, min.y + (ImGui::GetItemRectSize().y - layout.Size().y) / 2}, layout);
    ImGui::EndGroup();
    ImGui::PopID();
    return value;
}

int Gui::SelectionGrid(int selected, std::span<const std::string> texts, int perRow) {
    // With 0 the loop below would never advance.
    perRow = std::max(perRow, 1);
    int picked = selected;
    for (std::size_t first = 0; first < texts.size(); first += static_cast<std::size_t>(perRow)) {
        BeginHorizontal();
        // The gaps are taken off first: 320 units with gaps of 8 and three to a row give (320 -
        // 16) / 3, about 101.3.
        const float width =
            (AvailableWidth() - Spacing() * static_cast<float>(perRow - 1)) / static_cast<float>(perRow);
        const std::size_t end = std::min(texts.size(), first + static_cast<std::size_t>(perRow));
        for (std::size_t index = first; index < end; ++index) {
            const bool on = static_cast<int>(index) == selected;
            // A toggle that changed was tapped. Tapping the selected one picks it again, so a tap
            // cannot leave the grid without a selection.
            if (Toggle(on, texts[index], width) != on) picked = static_cast<int>(index);
        }
        EndHorizontal();
    }
    return picked;
}

int Gui::Toolbar(int selected, std::span<const std::string> texts, float height) {
    Place();
    if (texts.empty()) return selected;
    const auto count = static_cast<float>(texts.size());
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float width = std::max((ImGui::GetContentRegionAvail().x - spacing * (count - 1)) / count, 1.0f);
    int result = selected;
    ImGui::BeginGroup();
    // Pushed after the toolbar itself was placed, so the buttons' own `Place` calls set them side
    // by side.
    Current().groups.push_back({true, 0});
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const bool pressed = static_cast<int>(i) == selected;
        if (pressed) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyle().Colors[ImGuiCol_ButtonActive]);
        // The width is in pixels here and `Button` scales what it gets, so it is turned back into
        // units.
        if (Button(texts[i], width / Gui::scale, height) && !pressed) result = static_cast<int>(i);
        if (pressed) ImGui::PopStyleColor();
    }
    Current().groups.pop_back();
    ImGui::EndGroup();
    return result;
}

float Gui::VerticalSlider(float value, float maxValue, float minValue, float height) {
    Place();
    PushControl();
    // The parameters come with the largest value first, while ImGui takes the smallest first and
    // puts it at the bottom. The empty format hides the number.
    ImGui::VSliderFloat("##vslider", {Width(0, ImGui::GetFrameHeight()), Height(height, 0)}, &value, minValue, maxValue,
                        "");
    ImGui::PopID();
    return value;
}

float Gui::HorizontalSlider(float value, float minValue, float maxValue, float width) {
    Place();
    PushControl();
    ImGui::SetNextItemWidth(Width(width, 0));
    ImGui::SliderFloat("##slider", &value, minValue, maxValue, "");
    ImGui::PopID();
    return value;
}

std::string Gui::TextField(const std::string& text, float width) {
    Place();
    PushControl();
    // Characters new to the font are in the atlas from the next event on; until then they show as
    // the fallback.
    NoteFieldText(text);
    std::string edited = text;
    ImGui::SetNextItemWidth(Width(width, 0));
    ImGui::InputText("##field", &edited);
    ImGui::PopID();
    return edited;
}

std::string Gui::TextArea(std::string_view name, const std::string& text, float width, float height) {
    Place();
    PushControl();
    State& gui = Current();
    if (!name.empty() && gui.pendingFocus == name) {
        // Applies to the item that follows, so it must come before the text field. The request is
        // then cleared, so that it takes the focus once.
        ImGui::SetKeyboardFocusHere();
        gui.pendingFocus.clear();
    }
    NoteFieldText(text);
    std::string edited = text;
    ImGui::InputTextMultiline("##area", &edited, {Width(width, 0), Height(height, 0)});
    if (name.empty()) {
        // An area without a name is never focused by name.
    } else if (ImGui::IsItemActive()) {
        gui.focused = name;
    } else if (gui.focused == name) {
        gui.focused.clear();
    }
    ImGui::PopID();
    return edited;
}

void Gui::DrawTexture(const Rect& rect, const Ref<Texture>& texture, ScaleMode mode) {
    RequireEvent();
    if (!texture || rect.width <= 0 || rect.height <= 0) return;
    // The draw list keeps a bare pointer, so this reference holds the texture until `Submit` has
    // used it.
    Current().drawn.push_back(texture);
    // The rectangle counts from the window's corner and moves with its scrolling.
    ImVec2 min{ImGui::GetWindowPos().x - ImGui::GetScrollX() + Px(rect.x),
               ImGui::GetWindowPos().y - ImGui::GetScrollY() + Px(rect.y)};
    ImVec2 max{min.x + Px(rect.width), min.y + Px(rect.height)};
    // The texture's first row is its bottom one, and ImGui's v runs down: so v goes from 1 at the top to 0.
    ImVec2 uvMin{0, 1};
    ImVec2 uvMax{1, 0};
    const float aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    const float rectAspect = rect.width / rect.height;
    if (mode == ScaleMode::ScaleAndCrop) {
        if (aspect > rectAspect) {
            // The texture is too wide, so its sides are cut: an aspect of 2 in a square keeps
            // half, from u 0.25 to 0.75.
            const float kept = rectAspect / aspect;
            uvMin.x = (1 - kept) / 2;
            uvMax.x = 1 - uvMin.x;
        } else {
            const float kept = aspect / rectAspect;
            // Too tall, so top and bottom are cut: an aspect of 1 in a rectangle of 2 keeps half,
            // from v 0.75 down to 0.25.
            uvMin.y = 1 - (1 - kept) / 2;
            uvMax.y = 1 - uvMin.y;
        }
    } else if (mode == ScaleMode::ScaleToFit) {
        if (aspect > rectAspect) {
            // The width is filled and the height follows: an aspect of 2 in 100 by 100 pixels is
            // drawn 50 high, 25 down. Any mode but these two stretches the texture over the
            // rectangle.
            const float height = (max.x - min.x) / aspect;
            min.y += ((max.y - min.y) - height) / 2;
            max.y = min.y + height;
        } else {
            const float width = (max.y - min.y) * aspect;
            min.x += ((max.x - min.x) - width) / 2;
            max.x = min.x + width;
        }
    }
    ImGui::GetWindowDrawList()->AddImage(static_cast<ImTextureID>(texture.Get()), min, max, uvMin, uvMax,
                                         ToImColor(Gui::color));
}

void Gui::DrawLine(const Vector2& from, const Vector2& to, const Color& lineColor) {
    // The ends are screen pixels from the bottom-left corner, untouched by `Gui::scale`; ImGui
    // counts from the top. The foreground list lies over the windows.
    const float height = ImGui::GetIO().DisplaySize.y;
    ImGui::GetForegroundDrawList()->AddLine({from.x, height - from.y}, {to.x, height - to.y}, ToImColor(lineColor));
}

bool Gui::IsPointerOver() {
    RequireEvent();
    // By where the pointer is alone: a control that holds the pointer, in this window or another, does not hide it.
    return ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem |
                                  ImGuiHoveredFlags_AllowWhenBlockedByPopup);
}

bool Gui::HasFocus(std::string_view name) {
    // Tells how things stood when the area was last drawn, and may be asked before the GUI starts.
    return state && !name.empty() && state->focused == name;
}

void Gui::Focus(std::string_view name) {
    Current().pendingFocus = name;
}

void Gui::ClearFocus() {
    State& gui = Current();
    gui.focused.clear();
    gui.pendingFocus.clear();
    // Lets go of whichever control is active, not just a text area; otherwise the area would
    // report its focus again when next drawn.
    ImGui::ClearActiveID();
}

void Gui::Rows(int count, float rowHeight, const Callback<void(int)>& drawRow) {
    RequireEvent();
    if (count <= 0 || !drawRow) return;
    ImGuiListClipper clipper;
    // The clipper works out the visible rows from this one height, so `drawRow` must draw rows of
    // just that size: 30 units at a scale of 2 with a spacing of 16 make 76 pixels. Rows out of
    // view are not drawn.
    clipper.Begin(count, Px(rowHeight) + ImGui::GetStyle().ItemSpacing.y);
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) drawRow(row);
    }
}

float Gui::LineHeight() {
    const Ref<Font>& font = Current().font;
    const int text = font ? font->LineHeight(PixelFontSize()) : PixelFontSize();
    // Includes the padding that a label or a fitted button has around its text, so it is the
    // height of a one-line control.
    return (static_cast<float>(text) + 2 * Padding().y) / Gui::scale;
}

float Gui::AvailableWidth() {
    // The next control of a row goes beside the last one, which the cursor does not know yet.
    const State& gui = Current();
    RequireEvent();
    if (!gui.groups.empty() && gui.groups.back().horizontal && gui.groups.back().items > 0) {
        // With the content's edge at 400, the last control ending at 150 and a spacing of 8, 242
        // pixels are left.
        const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
        const float next = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x;
        return std::max(right - next, 0.0f) / Gui::scale;
    }
    return ImGui::GetContentRegionAvail().x / Gui::scale;
}

float Gui::AvailableHeight() {
    RequireEvent();
    return ImGui::GetContentRegionAvail().y / Gui::scale;
}

float Gui::Spacing() {
    return ImGui::GetStyle().ItemSpacing.x / Gui::scale;
}

Vector2 Gui::MeasureText(std::string_view text) {
    // Measured at the rounded pixel size that is drawn, then turned into units; padding is not
    // included.
    return Layout(text).Size() / Gui::scale;
}

}  // namespace qv::engine
