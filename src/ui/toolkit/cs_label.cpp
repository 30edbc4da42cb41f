#include "ui/toolkit/cs_label.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "base/numbers.h"
#include "base/unicode.h"
#include "core/static_resource.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/text/font.h"
#include "engine/world/scene_object.h"
#include "widgets/batch_mesh.h"
#include "widgets/geometry.h"
#include "widgets/text_printer.h"

namespace qv {

using namespace engine;

namespace {

/// The outline's width in whole texels, at least one.
int OutlineWidth(float size) {
    return RoundToInt(std::fmin(std::fmax(size, 1.0f), static_cast<float>(Font::kWidestOutline)));
}

/// Every label's rebuild goes through these, so that it allocates nothing once they have grown.
widgets::Geometry& SharedLists() {
    static auto& lists = *new widgets::Geometry;
    return lists;
}

/// A bold glyph, and its bar, is drawn four times, each copy moved by one of these, in font pixels.
constexpr Vector2 kBoldOffsets[] = {{-0.5f, 0}, {0.5f, 0}, {0, -0.5f}, {0, 0.5f}};

/// A subscript or superscript glyph is this much smaller, and moves the pen on as much less.
constexpr float kScriptScale = 0.75f;
/// How far a subscript glyph moves down, and a superscript one up, in font sizes.
constexpr float kSubscriptDrop = 0.4f;
constexpr float kSuperscriptRise = 0.05f;

enum class Script { None, Sub, Sup };

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\u2009' || c == u'\u200A' || c == u'\u200B';
}

/// The length of a "[sub]", "[/sub]", "[sup]" or "[/sup]" at `index`, applied to `script`; 0 for none. The widget
/// library's codes have no subscript or superscript, which only world text draws.
int ReadScriptCode(std::u16string_view text, int index, Script& script) {
    static constexpr std::pair<std::u16string_view, Script> kCodes[] = {
        {u"[sub]", Script::Sub}, {u"[/sub]", Script::None}, {u"[sup]", Script::Sup}, {u"[/sup]", Script::None}};
    const std::u16string_view rest = text.substr(static_cast<std::size_t>(index));
    for (const auto& [code, meaning] : kCodes) {
        if (rest.starts_with(code)) {
            script = meaning;
            return static_cast<int>(code.size());
        }
    }
    return 0;
}

/// Appends a quad, or four copies of it moved by the bold offsets. Corners and uvs go bottom left, top left, top right,
/// bottom right.
void AddQuad(widgets::Geometry& lists, const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
             Color32 colour, bool bold) {
    static constexpr Vector2 kInPlace[] = {{0, 0}};
    for (const Vector2& shift : bold ? std::span<const Vector2>(kBoldOffsets) : std::span<const Vector2>(kInPlace)) {
        for (std::size_t i = 0; i < 4; ++i) {
            lists.verts.emplace_back(corners[i] + shift, 0);
            lists.uvs.push_back(uvs[i]);
            lists.cols.push_back(colour);
        }
    }
}

}  // namespace

/// Moves the line's positions from `start` on left by a share of its width: half of it when centred, so that the line
/// is centred on the origin, and all of it when right-aligned, so that it ends there. Not rounded.
void CSLabel::AlignCSLable(std::vector<Vector3>& verts, std::size_t start, float width) const {
    float shift = 0;
    if (mAlignment == LineAlignment::Center) {
        shift = width / 2;
        if (shift < 0) return;
    } else if (mAlignment == LineAlignment::Right) {
        shift = width;
    } else {
        return;
    }
    for (std::size_t i = start; i < verts.size(); ++i) verts[i].x -= shift;
}

// Lines grow downward from a first line whose top is at the origin. A glyph that passes the width goes to the start of
// the next line, however wide it is; one that does not fit an empty line ends the text there. Every line but a
// left-aligned one is aligned about the origin as it ends, and the last one gives `mTextLength`.
void CSLabel::PrintCSLable(std::string_view source, widgets::Geometry& lists) {
    if (source.empty() || !mfont) return;
    Font& font = *mfont;
    const std::u16string text = ToUtf16(source);
    const int size = mfontSize == 0 ? 20 : mfontSize;
    font.RequestCharacters(text, size);
    const auto ascent = static_cast<float>(font.Ascent(size));
    const auto lineHeight = static_cast<float>(font.LineHeight(size));
    const bool aligns = mAlignment != LineAlignment::Left;

    widgets::SymbolState state;
    Script script = Script::None;
    Color colour = mColor;
    float x = 0;
    float y = 0;
    std::size_t lineStart = lists.verts.size();
    char16_t previous = 0;
    const auto endLine = [&] {
        if (aligns) AlignCSLable(lists.verts, lineStart, x);
        lineStart = lists.verts.size();
    };

    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const char16_t c = text[i];
        if (c == u'\n') {
            endLine();
            x = 0;
            y += lineHeight;
            previous = 0;
            continue;
        }
        if (c < u' ') {
            previous = c;
            continue;
        }
        int code = ReadScriptCode(text, i, script);
        if (code == 0) code = widgets::TextPrinter::ApplySymbol(text, i, state);
        if (code > 0) {
            colour = mColor * state.colours.back();
            i += code - 1;
            continue;
        }

        Glyph glyph;
        if (!font.TryGetGlyph(c, size, FontStyle::Normal, glyph)) continue;
        const auto kerning = static_cast<float>(previous == 0 ? 0 : font.Kerning(previous, c, size));
        float gx0 = static_cast<float>(glyph.minX) + kerning;
        float gx1 = static_cast<float>(glyph.maxX) + kerning;
        float gy0 = static_cast<float>(glyph.minY) - ascent;
        float gy1 = static_cast<float>(glyph.maxY) - ascent;
        const float advance = static_cast<float>(glyph.advance) + kerning;
        if (script != Script::None) {
            gx0 *= kScriptScale;
            gx1 *= kScriptScale;
            gy0 *= kScriptScale;
            gy1 *= kScriptScale;
            const float move = static_cast<float>(size) * (script == Script::Sub ? -kSubscriptDrop : kSuperscriptRise);
            gy0 += move;
            gy1 += move;
        }
        float x0 = x + gx0;
        float x1 = x + gx1;
        float y0 = gy0 - y;
        float y1 = gy1 - y;

        if (RoundToInt(x + advance) > mWidth) {
            if (x == 0) return;
            endLine();
            x0 -= x;
            x1 -= x;
            y0 -= lineHeight;
            y1 -= lineHeight;
            x = 0;
            y += lineHeight;
        }
        const float penBefore = x;
        x += script == Script::None ? advance : advance * kScriptScale;
        previous = c;
        const bool bar = state.underline || state.strike;
        if (IsSpace(c) && !bar) continue;

        const Color32 shade(colour);
        const Rect& uv = glyph.uv;
        const std::array<Vector2, 4> uvs{{{uv.x, uv.y}, {uv.x, uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.y}}};
        const float slant = state.italic ? 0.1f * (y1 - y0) : 0;
        AddQuad(lists, {{{x0 - slant, y0}, {x0 + slant, y1}, {x1 + slant, y1}, {x1 - slant, y0}}}, uvs, shade,
                state.bold);
        if (!bar) continue;

        // The bar is the middle column of the underscore's or the dash's glyph, stretched over the pen's step.
        Glyph dash;
        if (!font.TryGetGlyph(state.underline ? u'_' : u'-', size, FontStyle::Normal, dash)) continue;
        float bottom = static_cast<float>(dash.minY) - ascent - y;
        float top = static_cast<float>(dash.maxY) - ascent - y;
        if (state.underline) {
            bottom -= 1;
            top += 1.5f;
        } else {
            bottom += 3;
            top += 3;
        }
        if (!state.bold) {
            bottom -= 3;
            top -= 3;
        }
        const float middle = dash.uv.Center().x;
        AddQuad(lists, {{{penBefore, bottom}, {penBefore, top}, {x, top}, {x, bottom}}},
                {{{middle, dash.uv.y}, {middle, dash.uv.YMax()}, {middle, dash.uv.YMax()}, {middle, dash.uv.y}}}, shade,
                state.bold);
    }
    if (aligns && lists.verts.size() > lineStart) {
        mTextLength = x;
        AlignCSLable(lists.verts, lineStart, x);
    }
}

void CSLabel::text(std::string_view value) {
    mText = value;
    OnFill();
}

void CSLabel::Width(int width) {
    mWidth = width;
    OnFill();
}

void CSLabel::IsoutLine(bool outline) {
    if (outline == mIsoutLine) return;
    mIsoutLine = outline;
    if (!mMeshRenderer) return;
    if (outline) {
        mMeshRenderer->SharedMaterial(CreateOutlineMat());
        return;
    }
    if (!mfont) {
        mfont = As<Font>(StaticResources::Object("simhei"));
    }
    if (mfont) mMeshRenderer->SharedMaterial(mfont->GetMaterial());
}

void CSLabel::Release() {
    if (Owner()->ActiveSelf()) return;
    Owner()->SetActive(true);
    mText.clear();
}

void CSLabel::Clear() {
    mOutlineMaterial = nullptr;
}

// It listens from its creation, not its start: a font rebuilt at the start of the next frame, for the glyphs of its
// first print, is rebuilt before the label starts.
void CSLabel::OnCreated() {
    InitData();
    Font::onTextureRebuilt += BindWeak(this, &CSLabel::OnFontRebuildCallBack);
}

void CSLabel::OnDestroyed() {
    if (mesh) DestroyImmediately(mesh);
}

void CSLabel::DropReferences() {
    Font::onTextureRebuilt -= BindWeak(this, &CSLabel::OnFontRebuildCallBack);
    mesh = nullptr;
    mfont = nullptr;
    mMeshRenderer = nullptr;
    mText.clear();
}

void CSLabel::InitData() {
    Owner()->FindOrAttachComponent<MeshHolder>();
    mMeshRenderer = Owner()->FindOrAttachComponent<MeshRenderer>();
    if (mfont) return;
    mfont = As<Font>(StaticResources::Object("simhei"));
    // Content that ships no font of its own has the installed Chinese one stand in, so that names over heads still
    // show.
    if (!mfont) mfont = Font::Find("simhei");
    if (mfont) mMeshRenderer->SharedMaterial(mIsoutLine ? CreateOutlineMat() : mfont->GetMaterial());
}

void CSLabel::OnFill() {
    if (!Owner()) return;
    InitData();
    const Ref<MeshHolder> holder = Owner()->FindComponent<MeshHolder>();
    if (!holder) return;
    if (!mesh) mesh = holder->OwnMesh();

    widgets::Geometry& lists = SharedLists();
    lists.Clear();
    PrintCSLable(mText, lists);
    widgets::BatchMesh batch;
    batch.verts.swap(lists.verts);
    batch.uvs.swap(lists.uvs);
    batch.cols.swap(lists.cols);
    if (batch.verts.empty()) {
        mesh->Clear();
    } else {
        batch.Upload(*mesh);
    }
    lists.verts.swap(batch.verts);
    lists.uvs.swap(batch.uvs);
    lists.cols.swap(batch.cols);
}

Ref<Material> CSLabel::CreateOutlineMat() {
    if (!mOutlineMaterial && mfont) {
        mOutlineMaterial = New<Material>(Shader::Find("Custom/FontOutLine"));
        mOutlineMaterial->MainTexture(mfont->GetMaterial()->MainTexture());
        mOutlineMaterial->SetColor("_Color", mColor);
        mOutlineMaterial->SetColor("_OutlineColor", mOutColor);
        mOutlineMaterial->SetFloat("_OutLineSize", mOutLineSize);
        // The rims are baked by the font, so the shader reads one texture once a pixel.
        mOutlineMaterial->SetTexture("_OutlineTex", mfont->GetOutlineTexture(OutlineWidth(mOutLineSize)));
    }
    return mOutlineMaterial;
}

void CSLabel::OnFontRebuildCallBack(const Ref<Font>& font) {
    if (mfont && font == mfont) OnFill();
}

}  // namespace qv
