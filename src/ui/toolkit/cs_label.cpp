#include "ui/toolkit/cs_label.h"

#include <cmath>

#include "base/numbers.h"
#include "base/scope_exit.h"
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
using widgets::TextAlignment;
using widgets::TextPrinter;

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

}  // namespace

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
    TextPrinter::font = mfont;
    TextPrinter::fontSize = mfontSize == 0 ? 20 : mfontSize;
    TextPrinter::tint = mColor;
    TextPrinter::encoding = true;
    TextPrinter::maxWidth = mWidth;
    TextPrinter::maxLines = 0;
    TextPrinter::spacingX = 0;
    TextPrinter::spacingY = 0;
    TextPrinter::gradient = false;
    TextPrinter::premultiply = false;
    TextPrinter::alignment = TextAlignment::Left;
    // World text wraps before the character that passes the width, inside words too.
    TextPrinter::breakAnywhere = true;
    std::vector<widgets::LineExtent> lines;
    {
        const ScopeExit reset([] {
            TextPrinter::breakAnywhere = false;
            TextPrinter::font = nullptr;
        });
        if (!mText.empty() && mfont) TextPrinter::Print(mText, lists, &lines);
    }

    // Each line about the origin: a centred one on it, a right-aligned one ending at it. Every alignment but Left
    // reports the width of the last line, when that line draws anything. A line's width is where the pen stands at
    // its end, so spaces that end it count.
    if (mAlignment != LineAlignment::Left && !lines.empty()) {
        const float share = mAlignment == LineAlignment::Center ? 0.5f : (mAlignment == LineAlignment::Right ? 1 : 0);
        const int step = mfont ? mfont->LineHeight(TextPrinter::fontSize) : 1;
        const int lastLine = static_cast<int>(lines.size()) - 1;
        bool lastLineDraws = false;
        for (std::size_t quad = 0; quad + 3 < lists.verts.size(); quad += 4) {
            // A glyph's middle lies within its line, which runs down from -line * step.
            const float middle = (lists.verts[quad].y + lists.verts[quad + 1].y) / 2;
            const int line = Clamp(static_cast<int>(-middle) / std::max(step, 1), 0, lastLine);
            lastLineDraws = lastLineDraws || line == lastLine;
            for (std::size_t i = quad; i < quad + 4; ++i) {
                lists.verts[i].x -= static_cast<float>(lines[line].advance) * share;
            }
        }
        if (lastLineDraws) mTextLength = static_cast<float>(lines.back().advance);
    }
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
