#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/maths/color.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class Material;
class Mesh;
class MeshHolder;
class MeshRenderer;
}  // namespace qv::engine

namespace qv::widgets {
class UIAtlas;
}

namespace qv {

/// One quad in the world, outside the widget tree, that shows a sprite of an atlas cut from the right by a fill
/// amount. Its origin is its bottom-left corner, and one unit is one pixel of the atlas before the object's scale.
class QV_SCRIPT CSFillAtlas : public engine::Component {
public:
    CSFillAtlas() = default;

    /// A different atlas puts its material on the renderer, if there is one; it does not rebuild.
    QV_PROPERTY const Ref<widgets::UIAtlas>& Atlas() const { return mAtlas; }
    QV_PROPERTY void Atlas(const Ref<widgets::UIAtlas>& atlas);
    /// Rebuilds.
    QV_PROPERTY const std::string& SpriteName() const { return mSpriteName; }
    QV_PROPERTY void SpriteName(std::string_view name);
    /// A different colour rebuilds.
    QV_PROPERTY const engine::Color& Color() const { return mColor; }
    QV_PROPERTY void Color(const engine::Color& color);
    /// From 0 to 1. Setting it neither rebuilds nor reshapes.
    QV_PROPERTY float fillAmount() const { return mFillCount; }
    QV_PROPERTY void fillAmount(float amount);

    /// Rebuilds the quad; without a sprite to show, the mesh stays empty.
    void Fill();
    /// Moves the two right corners of the quad that stands to a new fill amount, and rebuilds nothing.
    void SetAmount(float amount);

    /// The quad's mesh; null before the first rebuild.
    QV_PROPERTY const Ref<engine::Mesh>& QuadMesh() const { return mMesh; }

protected:
    /// What the renderer draws with: the atlas's sprite material here.
    virtual Ref<engine::Material> QuadMaterial() const;
    /// Puts `QuadMaterial` on the renderer, once there is one.
    void ApplyMaterial();
    void DropReferences() override;

private:
    void OnDestroyed() override;
    /// Cuts the right edges of the uvs and the positions back to the fill amount.
    void ApplyFill();

    Ref<widgets::UIAtlas> mAtlas;
    std::string mSpriteName;
    float mFillCount = 1;
    engine::Color mColor = engine::Color::White();
    std::array<engine::Vector3, 4> mVerts{};
    std::array<engine::Vector2, 4> mUvs{};
    // The full right edges: the uvs of corners 2 and 3, then their positions.
    std::array<float, 4> cacheArray{};
    bool mHasQuad = false;
    Ref<engine::Mesh> mMesh;
    Ref<engine::MeshHolder> mMeshFilter;
    Ref<engine::MeshRenderer> meshRenderer;
};

/// A fill quad that draws with a material of its own, `mat`, rather than its atlas's: the quads that share one
/// material take a setting made on it together (a tint, say). Without `mat` it draws like any fill quad.
class QV_SCRIPT CSFillSprite final : public CSFillAtlas {
public:
    CSFillSprite() = default;

    QV_PROPERTY QV_STORED const Ref<engine::Material>& mat() const { return mMat; }
    QV_PROPERTY void mat(const Ref<engine::Material>& material);

private:
    Ref<engine::Material> QuadMaterial() const override;
    void DropReferences() override;

    Ref<engine::Material> mMat;
};

/// A cooldown in the world: a background quad and a schedule quad, children "Background" and "Schedule", the
/// schedule emptying as the remaining time runs down.
class QV_SCRIPT CSFillCD final : public engine::Component {
public:
    CSFillCD() = default;

    /// The quad of the child "Schedule", added when it has none; null without the child.
    QV_PROPERTY Ref<CSFillAtlas> Schedule();
    /// The same for the child "Background".
    QV_PROPERTY Ref<CSFillAtlas> Background();
    QV_PROPERTY float RemainTime() const { return mRemainTime; }
    QV_PROPERTY int TotalTime() const { return mTotalTime; }

    /// Starts the cooldown with the sprites `name` + "1" behind and `name` + "2" in front. It changes nothing when
    /// either time is 0 or a child is missing.
    void Show(float remainTime, int totalTime, const Ref<widgets::UIAtlas>& atlas, const std::string& name,
              bool isSetAtlas);
    /// Stops it and drops the atlases; the last quads stay drawn.
    void CleanResources();

private:
    void OnFrame() override;
    void OnDestroyed() override { CleanResources(); }
    void DropReferences() override;

    Ref<CSFillAtlas> mSchedule;
    Ref<CSFillAtlas> mBackground;
    int mTotalTime = 0;
    float mRemainTime = 0;
};

}  // namespace qv
