#pragma once

#include <string>
#include <vector>

#include "engine/maths/color.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class Font;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace qv::engine

namespace qv::widgets {
struct Geometry;
}

namespace qv {

/// A short text in the game world, outside the widget tree: a mesh of its glyphs, wrapped at `Width` and with each
/// line aligned about the object's origin. Outlined labels share one material, which the first of them sets up.
class QV_SCRIPT CSLabel final : public engine::Component {
public:
    enum class QV_SCRIPT LineAlignment { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };

    CSLabel() = default;

    /// Whether it draws with the shared outline material.
    bool mIsoutLine = true;
    engine::Color mOutColor = engine::Color::Black();

    /// 0 prints at 20. Shows at the next rebuild.
    QV_PROPERTY int fontSize() const { return mfontSize; }
    QV_PROPERTY void fontSize(int size) { mfontSize = size; }
    QV_PROPERTY const std::string& text() const { return mText; }
    /// Rebuilds at once.
    QV_PROPERTY void text(std::string_view value);
    QV_PROPERTY const engine::Color& color() const { return mColor; }
    QV_PROPERTY void color(const engine::Color& colour) { mColor = colour; }
    QV_PROPERTY LineAlignment Alignment() const { return mAlignment; }
    QV_PROPERTY void Alignment(LineAlignment alignment) { mAlignment = alignment; }
    /// The wrapping width in font pixels; rebuilds at once.
    QV_PROPERTY int Width() const { return mWidth; }
    QV_PROPERTY void Width(int width);
    QV_PROPERTY const engine::Color& OutColor() const { return mOutColor; }
    QV_PROPERTY void OutColor(const engine::Color& colour) { mOutColor = colour; }
    QV_PROPERTY float OutLineSize() const { return mOutLineSize; }
    QV_PROPERTY void OutLineSize(float size) { mOutLineSize = size; }
    QV_PROPERTY bool IsoutLine() const { return mIsoutLine; }
    QV_PROPERTY void IsoutLine(bool outline);
    /// The width of the last line printed; a left-aligned label keeps the one before.
    QV_PROPERTY float TextLength() const { return mTextLength; }
    /// Activates an inactive label and empties its text; an active one is left alone.
    void Release();
    /// Forgets the shared outline material.
    static void Clear();

    QV_NATIVE const Ref<engine::Mesh>& GetMesh() const { return mesh; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void DropReferences() override;

    void InitData();
    void OnFill();
    /// Appends the quads of the text to the lists, and sets `mTextLength` from its last line.
    void PrintCSLable(std::string_view text, widgets::Geometry& lists);
    void AlignCSLable(std::vector<engine::Vector3>& verts, std::size_t start, float width) const;
    /// The shared outline material, made from this label's colours while there is none.
    Ref<engine::Material> CreateOutlineMat();
    void OnFontRebuildCallBack(const Ref<engine::Font>& font);

    static inline Ref<engine::Material> mOutlineMaterial;

    int mfontSize = 15;
    std::string mText;
    float mOutLineSize = 1;
    engine::Color mColor = engine::Color::White();
    LineAlignment mAlignment = LineAlignment::Center;
    int mWidth = 400;
    Ref<engine::MeshRenderer> mMeshRenderer;
    Ref<engine::Mesh> mesh;
    Ref<engine::Font> mfont;
    float mTextLength = 0;
};

}  // namespace qv
