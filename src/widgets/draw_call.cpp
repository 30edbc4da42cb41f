/*
 * Gathers widgets into one mesh and draws it with a private copy of their shared material. `Reset`
 * empties the widget list and settles the material and texture, `Add` and `Remove` edit the list
 * and the widget's pointer to its batch, and `Fill` writes the visible widgets' geometry into the
 * mesh. These edits mark the batch dirty and `Fill` clears the mark. `SetQueue` and `SetClip`
 * touch only the renderer and the private material, so they leave the mesh as it is.
 */
#include "widgets/draw_call.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/scene_object.h"
#include "widgets/panel.h"
#include "widgets/widget.h"

namespace qv::widgets {

using namespace engine;

namespace {

constexpr std::string_view kDefaultShader = "Unlit/Transparent Colored";
constexpr std::string_view kClipKeyword = "SOFT_CLIP";

int ClipRangeId() {
    static const int id = Shader::PropertyToId("_ClipRange");
    return id;
}

int ClipSoftnessId() {
    static const int id = Shader::PropertyToId("_ClipSoftness");
    return id;
}

}  // namespace

int DrawCall::VertexCount() const {
    return mMesh ? mMesh->VertexCount() : 0;
}

// A copy of a panel that has drawn comes with copies of its batches, which no panel owns and which would draw what the
// original showed: they go, unseen, with their holder.
void DrawCall::OnAfterLoad() {
    if (mManager) return;
    const Ref<Transform>& above = GetTransform()->Parent();
    // A batch under a holder takes the whole holder away, and its sibling batches with it; a batch
    // found elsewhere removes only its own object.
    const Ref<SceneObject> unowned = above && above->Name() == kHolderName ? above->Owner() : Owner();
    unowned->SetActive(false);
    engine::Destroy(unowned);
}

void DrawCall::OnCreated() {
    mMesh = Owner()->AttachComponent<MeshHolder>()->OwnMesh();
    mRenderer = Owner()->AttachComponent<MeshRenderer>();
}

void DrawCall::DropReferences() {
    if (mManager) mManager->Forget(*this);
    // The private material is created by this batch, so it is destroyed here. The base material
    // and the texture are shared with others and are only let go.
    if (mMaterial) DestroyImmediately(mMaterial);
    mMaterial = nullptr;
    mBaseMaterial = nullptr;
    mTexture = nullptr;
    mMesh = nullptr;
    mRenderer = nullptr;
}

void DrawCall::Reset(const Ref<Material>& material, const Ref<Texture>& texture) {
    mWidgets.clear();
    mDirty = true;
    // An unchanged pair keeps its private material. The last test matters on the first call: with
    // a null material and texture the pair already matches, yet there is nothing to draw with.
    if (material == mBaseMaterial && texture == mTexture && mMaterial) return;
    mBaseMaterial = material;
    mTexture = texture;
    RebuildMaterial();
}

bool DrawCall::Matches(const Widget& widget) const {
    return widget.Material() == mBaseMaterial && widget.MainTexture() == mTexture;
}

void DrawCall::Add(Widget& widget) {
    // The first widget sets both ends, or the range from before a `Reset` would leak into the new
    // one. Depths 5, 3 and 9 give 3 to 9.
    if (mWidgets.empty()) {
        mDepthStart = widget.Depth();
        mDepthEnd = widget.Depth();
    }
    mDepthStart = std::min(mDepthStart, widget.Depth());
    mDepthEnd = std::max(mDepthEnd, widget.Depth());
    mWidgets.push_back(&widget);
    widget.mDrawCall = this;
    mDirty = true;
}

void DrawCall::Remove(Widget& widget) {
    mWidgets.erase(std::remove(mWidgets.begin(), mWidgets.end(), &widget), mWidgets.end());
    widget.mDrawCall = nullptr;
    mDirty = true;
}

bool DrawCall::Fill() {
    mDirty = false;
    for (const Widget* widget : mWidgets) {
        if (widget->mVisible) widget->GetGeometry().WriteTo(mBuffers.verts, mBuffers.uvs, mBuffers.cols);
    }
    // Widgets append to the buffers, so without a mesh to take the quads they are emptied here, or
    // the next fill would add to them.
    if (!mMesh) {
        mBuffers.Clear();
        return false;
    }
    // The atlas may have been given another texture since the batch was formed.
    if (mBaseMaterial && mMaterial && mBaseMaterial->MainTexture() != mMaterial->MainTexture()) {
        // `mTexture` changes along with the material because `Matches` and `Reset` compare against
        // it.
        mTexture = mBaseMaterial->MainTexture();
        mMaterial->MainTexture(mTexture);
    }
    return mBuffers.Upload(*mMesh);
}

void DrawCall::SetQueue(int queue, int sortingOrder) {
    // Kept even without a material, so that `RebuildMaterial` can give it to the next one.
    mQueue = queue;
    if (mMaterial) mMaterial->RenderQueue(queue);
    if (mRenderer) mRenderer->SortingOrder(sortingOrder);
}

void DrawCall::SetClip(bool clipped, const Vector4& region, const Vector2& softness) {
    if (!mMaterial) return;
    if (clipped != mClipped) {
        mClipped = clipped;
        if (clipped) {
            mMaterial->EnableKeyword(kClipKeyword);
        } else {
            mMaterial->DisableKeyword(kClipKeyword);
        }
    }
    if (!clipped) return;
    // The region is a centre and a full size, the shader's range a centre and half sizes: (10, 20,
    // 200, 100) becomes (10, 20, 100, 50). The lower bound keeps an empty region from giving a
    // size of zero.
    const Vector4 range(region.x, region.y, std::max(region.z / 2, 0.001f), std::max(region.w / 2, 0.001f));
    if (mMaterial->GetVector(ClipRangeId()) != range) mMaterial->SetVector(ClipRangeId(), range);
    const Vector4 soft(std::max(softness.x, 0.001f), std::max(softness.y, 0.001f), 0, 0);
    if (mMaterial->GetVector(ClipSoftnessId()) != soft) mMaterial->SetVector(ClipSoftnessId(), soft);
}

void DrawCall::RebuildMaterial() {
    if (mMaterial) DestroyImmediately(mMaterial);
    Ref<Shader> shader = mBaseMaterial ? mBaseMaterial->GetShader() : nullptr;
    if (!shader) shader = Shader::Find(kDefaultShader);
    mMaterial = New<Material>(shader);
    // The copy comes before the texture, queue and keyword, so that the batch's own values win
    // over those of the base material.
    if (mBaseMaterial) mMaterial->CopyPropertiesFrom(*mBaseMaterial);
    mMaterial->MainTexture(mTexture);
    mMaterial->RenderQueue(mQueue);
    if (mClipped) mMaterial->EnableKeyword(kClipKeyword);
    if (mRenderer) mRenderer->SharedMaterial(mMaterial);
}

}  // namespace qv::widgets
