/*
 * Groups a panel's widgets into batches, each one mesh and one renderer, and keeps these up to
 * date. A pass runs through UpdateSelf: the widgets refresh their geometry first, then either the
 * whole panel is regrouped or just the dirty batches are refilled, and UpdateDrawCalls places the
 * results. Three marks steer this: the panel's rebuild flag, each batch's dirty flag, and the link
 * from a widget to its batch. Batches that go out of use are pooled, and GetDrawCall takes from
 * that pool before it creates a new one.
 */
#include "ui/toolkit/qv_panel.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/sort.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/world/scene_object.h"
#include "ui/toolkit/qv_widget.h"
#include "widgets/widget_tools.h"

namespace qv {

using namespace engine;

namespace {

constexpr std::string_view kDefaultShader = "Unlit/Transparent Colored";

}  // namespace

// The draw call.

void QVDrawCall::baseMaterial(const Ref<Material>& value) {
    // Setting the same material again keeps the present copy. A new one is only marked here, and
    // takes effect at the next UpdateMaterials.
    if (value == mMaterial) return;
    mMaterial = value;
    mRebuildMat = true;
}

// Needs no rebuild, unlike a new material or shader: the texture goes straight into the existing
// copy. When there is no copy yet, CreateMaterial picks the texture up from the field.
void QVDrawCall::mainTexture(const Ref<Texture>& value) {
    mTexture = value;
    if (mDynamicMat) mDynamicMat->MainTexture(value);
}

void QVDrawCall::shader(const Ref<Shader>& value) {
    if (value == mShader) return;
    mShader = value;
    mRebuildMat = true;
}

Ref<Material> QVDrawCall::RenderedMaterial() const {
    return mRenderer ? mRenderer->SharedMaterial() : nullptr;
}

Ref<QVDrawCall> QVDrawCall::Create(std::string_view name) {
    const auto object = New<SceneObject>(name);
    object->KeepAcrossScenes();
    return object->AttachComponent<QVDrawCall>();
}

Ref<QVDrawCall> QVDrawCall::Create(std::string_view name, QVPanel& panel, const Ref<Material>& mat,
                                   const Ref<Texture>& tex, const Ref<Shader>& shader) {
    Ref<QVDrawCall> drawCall = Create(name);
    drawCall->ResetDrawCell(panel, mat, tex, shader);
    return drawCall;
}

void QVDrawCall::ResetDrawCell(QVPanel& panel, const Ref<Material>& mat, const Ref<Texture>& tex,
                               const Ref<Shader>& newShader) {
    GetTransform()->SetParent(&panel.DrawCallParent(), true);
    Owner()->Layer(panel.Owner()->Layer());
    baseMaterial(mat);
    mainTexture(tex);
    shader(newShader);
    manager = &panel;
    // The setters above mark a rebuild only on a difference, so this forces one even when a reused
    // batch gets the values it had before.
    mRebuildMat = true;
}

void QVDrawCall::UpdateGeometry(int count) {
    widgetCount = count;
    // Emptying the mesh keeps the previous picture from staying on screen. A batch that has never
    // had valid buffers gets no mesh or renderer here.
    if (!buffers.IsValid()) {
        if (mMesh) mMesh->Clear();
        buffers.Clear();
        return;
    }
    if (!mMesh) {
        mMesh = Owner()->FindOrAttachComponent<MeshHolder>()->OwnMesh();
        mMesh->Name("[QVGUI] Mesh");
    }
    buffers.Upload(*mMesh);  // A batch of too many vertices comes out empty and is not drawn.
    if (!mRenderer) {
        mRenderer = Owner()->FindOrAttachComponent<MeshRenderer>();
        // Subscribed once, when the renderer is first found. The callback lets a material or
        // shader change made after the last fill take effect without another fill.
        mRenderer->onWillRender += BindWeak(this, &QVDrawCall::UpdateMaterials);
    }
    UpdateMaterials();
}

void QVDrawCall::SetRenderZ() {
    const Vector3 position = GetTransform()->LocalPosition();
    // The depth becomes a float before the multiplication, so a depth near the limits of int
    // cannot overflow. A highest depth of 3 gives z = -15.
    GetTransform()->LocalPosition({position.x, position.y, -5.0f * static_cast<float>(depthEnd)});
}

void QVDrawCall::UpdateMaterials() {
    if (!mRenderer) return;
    // With a base material, a rebuild shows the copy at first, and the next call finds that the
    // renderer's material differs and switches it to the base material. Without one, each call
    // makes a fresh copy, because there is nothing else to draw with.
    if (mRebuildMat || !mMaterial) {
        RebuildMaterial();
        mRebuildMat = false;
    } else if (mRenderer->SharedMaterial() != mMaterial) {
        mRenderer->SharedMaterial(mMaterial);
    }
}

// Ends the use of the materials but keeps the mesh, the shader and the renderer. The batch owns
// its copy and destroys it; the base material and texture may be shared, so it only lets go of
// them.
void QVDrawCall::Release() {
    manager = nullptr;
    mMaterial = nullptr;
    mTexture = nullptr;
    // The start is the largest int and the end the smallest, so this range contains no depth.
    depthStart = kEmptyStart;
    depthEnd = kEmptyEnd;
    if (mRenderer) mRenderer->SharedMaterial(nullptr);
    if (mDynamicMat) DestroyImmediately(mDynamicMat);
    mDynamicMat = nullptr;
}

void QVDrawCall::OnCreated() {}

void QVDrawCall::DropReferences() {
    // Has to come first, as it detaches the material through the renderer that is dropped below.
    Release();
    if (mMesh) DestroyImmediately(mMesh);
    mMesh = nullptr;
    mShader = nullptr;
    mRenderer = nullptr;
}

// Needs a renderer, which UpdateMaterials checks for before it calls.
void QVDrawCall::RebuildMaterial() {
    if (mDynamicMat) DestroyImmediately(mDynamicMat);
    CreateMaterial();
    // Every batch of a base material shares it, so the most recent rebuild decides its texture.
    if (mTexture && mMaterial) mMaterial->MainTexture(mTexture);
    mRenderer->SharedMaterial(mDynamicMat);
}

// The shader is looked up by name: the batch's own comes first, then the base material's, then the
// default. The default also steps in when the lookup fails.
void QVDrawCall::CreateMaterial() {
    std::string name(kDefaultShader);
    if (mShader) {
        name = mShader->Name();
    } else if (mMaterial && mMaterial->GetShader()) {
        name = mMaterial->GetShader()->Name();
    }
    Ref<Shader> found = Shader::Find(name);
    if (!found) found = Shader::Find(kDefaultShader);
    // This changes the base material itself, and so everything else that draws with it. It
    // precedes the copy, which therefore starts from the same shader.
    if (found && mMaterial) mMaterial->SetShader(found);
    if (mMaterial) {
        mDynamicMat = mMaterial->Copy();
        for (const std::string& keyword : mMaterial->Keywords()) mDynamicMat->EnableKeyword(keyword);
        if (found) mDynamicMat->SetShader(found);
    } else {
        mDynamicMat = New<Material>(found);
    }
    // The own material carries the batch's texture too: a batch without a base material (a texture widget given only
    // a texture) draws with it, and would come out untextured after every rebuild.
    if (mTexture) mDynamicMat->MainTexture(mTexture);
}

// The panel.

Transform& QVPanel::DrawCallParent() {
    // Made on first use, so a panel that has never needed a batch has no holder.
    if (!mDrawCallParent) {
        const auto holder = New<SceneObject>(kDrawCallHolder);
        holder->GetTransform()->SetParent(GetTransform(), false);
        holder->GetTransform()->LocalScale({1, 1, 1});
        holder->GetTransform()->LocalPosition({0, 0, 0});
        holder->Layer(Owner()->Layer());
        mDrawCallParent = holder->GetTransform();
    }
    return *mDrawCallParent;
}

void QVPanel::alpha(float value) {
    // Clamped before the comparison, so setting 1.5 on a panel at 1 counts as no change.
    value = Clamp01(value);
    if (value == mAlpha) return;
    mAlphaFrameID = -1;
    // Makes the next UpdateWidgets decide each widget's visibility again, which it otherwise
    // skips.
    mResized = true;
    mAlpha = value;
    SetDirty();
}

// The batches are to be refilled, not regrouped, so the rebuild flag stays as it is.
void QVPanel::SetDirty() {
    for (const Ref<QVDrawCall>& dc : drawCalls) dc->isDirty = true;
    Invalidate(true);
}

void QVPanel::Invalidate(bool includeChildren) {
    mAlphaFrameID = -1;
    QVRect::Invalidate(includeChildren);
}

// Computed once per frame number; -1 marks the stored value as stale. Just the panel's own alpha
// goes in, without that of a parent.
float QVPanel::CalculateFinalAlpha(int frameID) {
    if (mAlphaFrameID != frameID) {
        mAlphaFrameID = frameID;
        finalAlpha = mAlpha;
    }
    return finalAlpha;
}

QVQuad QVPanel::worldCorners() {
    if (mCam) return widgets::WidgetTools::ViewCorners(*mCam, cameraRayDistance());
    // Without a camera the panel is a screen-sized rectangle around the origin: 1920 by 1080 runs
    // from (-960, -540) to (960, 540). The corners go bottom left, top left, top right, bottom
    // right.
    const Vector2 half = Vector2(Screen::Size()) / 2.0f;
    return {Vector3(-half.x, -half.y, 0), Vector3(-half.x, half.y, 0), Vector3(half.x, half.y, 0),
            Vector3(half.x, -half.y, 0)};
}

QVQuad QVPanel::localCorners() {
    QVQuad corners = worldCorners();
    for (Vector3& corner : corners) corner = GetTransform()->PointToLocal(corner);
    return corners;
}

// The last two parameters have no effect: no panel is created here, so callers must handle null.
Ref<QVPanel> QVPanel::Find(const Ref<Transform>& trans, bool, int) {
    return trans ? trans->Owner()->FindComponentInParents<QVPanel>() : nullptr;
}

// Relies on the list being sorted and keeps it so. A widget that equals others goes behind them:
// adding a 3 to 1, 3, 3, 5 puts it at index 3. As the front is tested first, the backward search
// is sure to find a place.
void QVPanel::AddWidget(QVWidget& w) {
    const Ref<QVWidget> widget = &w;
    if (widgets.empty()) {
        widgets.push_back(widget);
    } else if (QVWidget::PanelCompareFunc(w, *widgets.front()) < 0) {
        widgets.insert(widgets.begin(), widget);
    } else {
        for (std::size_t i = widgets.size(); i-- > 0;) {
            if (QVWidget::PanelCompareFunc(w, *widgets[i]) >= 0) {
                widgets.insert(widgets.begin() + static_cast<std::ptrdiff_t>(i) + 1, widget);
                break;
            }
        }
    }
    FindDrawCall(w);
}

void QVPanel::RemoveWidget(QVWidget& w) {
    const auto found = std::find(widgets.begin(), widgets.end(), Ref<QVWidget>(&w));
    if (found == widgets.end()) return;
    widgets.erase(found);
    if (const Ref<QVDrawCall> dc = w.drawCall) {
        // A widget at either end of the batch's depths may have been what set that bound, and a
        // refill does not recompute bounds. In a batch from 2 to 6, removing depth 6 causes a
        // rebuild, while removing depth 4 just causes a refill.
        if (w.depth() == dc->depthStart || w.depth() == dc->depthEnd) mRebuildFlag = true;
        dc->isDirty = true;
        w.drawCall = nullptr;
    }
}

// Tries to put a widget into an existing batch without regrouping. Each batch covers the depths
// between its neighbours: with batches at 0 to 2, 5 to 7 and 10 to 12, the middle one covers 3 to
// 9. The first is open downwards and the last upwards.
Ref<QVDrawCall> QVPanel::FindDrawCall(QVWidget& w) {
    const Ref<Material> material = w.material();
    const Ref<Texture> texture = w.mainTexture();
    const int depth = w.depth();
    const std::size_t n = drawCalls.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QVDrawCall& dc = *drawCalls[i];
        // A script may put widgets at either end of the depths: the slot's bounds wrap as the scripts' sums do.
        const int low = i == 0 ? QVDrawCall::kEmptyEnd : WrappingAdd(drawCalls[i - 1]->depthEnd, 1);
        const int high = i + 1 == n ? QVDrawCall::kEmptyStart : WrappingSubtract(drawCalls[i + 1]->depthStart, 1);
        if (depth < low || depth > high) continue;
        if (dc.baseMaterial() == material && dc.mainTexture() == texture) {
            // A hidden widget draws nothing, so it neither joins the batch nor causes a rebuild.
            if (!w.isVisible()) return nullptr;
            w.drawCall = drawCalls[i];
            if (w.hasVertices()) drawCalls[i]->isDirty = true;
            return drawCalls[i];
        }
        // The depth belongs to a batch with another material or texture, which may have to be
        // split around this widget, and only a rebuild does that.
        mRebuildFlag = true;
        return nullptr;
    }
    mRebuildFlag = true;
    return nullptr;
}

// Prefers a pooled batch that already matches, as it can keep its materials. Failing that, any
// pooled one is reset, and a new one is created only when the pool is empty. The caller must set
// the depths, which may be left from earlier use.
Ref<QVDrawCall> QVPanel::GetDrawCall(const Ref<Material>& mat, const Ref<Texture>& tex, const Ref<Shader>& shader) {
    for (std::size_t i = mInactivedrawCalls.size(); i-- > 0;) {
        Ref<QVDrawCall> dc = mInactivedrawCalls[i];
        if (dc->baseMaterial() == mat && dc->shader() == shader && dc->mainTexture() == tex) {
            mInactivedrawCalls.erase(mInactivedrawCalls.begin() + static_cast<std::ptrdiff_t>(i));
            dc->Owner()->SetActive(true);
            return dc;
        }
    }
    if (!mInactivedrawCalls.empty()) {
        Ref<QVDrawCall> dc = mInactivedrawCalls.back();
        dc->ResetDrawCell(*this, mat, tex, shader);
        mInactivedrawCalls.pop_back();
        dc->Owner()->SetActive(true);
        return dc;
    }
    return QVDrawCall::Create("", *this, mat, tex, shader);
}

// Leaves the panel's active list alone; callers take the batch off it themselves.
void QVPanel::ReleaseDrawCall(const Ref<QVDrawCall>& dc) {
    if (!dc || !dc->Owner()) return;
    // A widget of a disabled panel can still empty a batch that the panel has pooled already; pooled twice, one draw
    // call would be handed to two batches.
    if (std::find(mInactivedrawCalls.begin(), mInactivedrawCalls.end(), dc) != mInactivedrawCalls.end()) return;
    dc->Owner()->SetActive(false);
    mInactivedrawCalls.push_back(dc);
}

void QVPanel::ReleaseEmpty(const Ref<QVDrawCall>& batch) {
    const Ref<QVDrawCall> dc = batch;  // NOLINT(performance-unnecessary-copy-initialization): may be in drawCalls
    ReleaseDrawCall(dc);
    drawCalls.erase(std::remove(drawCalls.begin(), drawCalls.end(), dc), drawCalls.end());
}

bool QVPanel::FillDrawCall(const Ref<QVDrawCall>& batch) {
    // The argument may be a widget's link, which the walk can clear.
    const Ref<QVDrawCall> dc = batch;  // NOLINT(performance-unnecessary-copy-initialization)
    if (!dc) return false;
    ++fillCount;
    // Cleared before the widgets write, so a mark set during the walk is kept for the next pass.
    dc->isDirty = false;
    int count = 0;
    for (std::size_t i = 0; i < widgets.size();) {
        const Ref<QVWidget> w = widgets[i];
        if (!w) {
            widgets.erase(widgets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        if (w->drawCall != dc) continue;
        if (w->isVisible() && w->hasVertices()) {
            w->WriteToBuffers(dc->buffers.verts, dc->buffers.uvs, dc->buffers.cols);
            ++count;
        } else {
            // A widget that no longer draws loses its link. When its geometry changes later,
            // UpdateWidgets sends it through FindDrawCall again.
            w->drawCall = nullptr;
        }
    }
    // False tells the caller that nothing was written. UpdateSelf then pools the batch and drops
    // it from the list.
    if (dc->buffers.verts.empty()) return false;
    dc->UpdateGeometry(count);
    return true;
}

void QVPanel::FillAllDrawCalls() {
    ++rebuildCount;
    // All batches go to the pool first, so that GetDrawCall can hand them out again below.
    for (const Ref<QVDrawCall>& dc : drawCalls) ReleaseDrawCall(dc);
    drawCalls.clear();
    SortWidgets();

    Ref<QVDrawCall> open;
    Ref<Material> material;
    Ref<Texture> texture;
    Ref<Shader> shader;
    int count = 0;
    // Uploads the open batch and lists it, provided that some widget wrote vertices to it.
    const auto close = [&] {
        if (open && !open->buffers.verts.empty()) {
            drawCalls.push_back(open);
            open->UpdateGeometry(count);
        }
        open = nullptr;
        count = 0;
    };
    for (const Ref<QVWidget>& w : widgets) {
        if (!w->isVisible() || !w->hasVertices()) {
            w->drawCall = nullptr;
            continue;
        }
        const Ref<Material> m = w->material();
        const Ref<Texture> t = w->mainTexture();
        const Ref<Shader> s = w->shader();
        // Just neighbours in the sorted order share a batch, which preserves the drawing order:
        // materials A, A, B, A give three batches, not two.
        if (m != material || t != texture || s != shader) {
            close();
            material = m;
            texture = t;
            shader = s;
        }
        if (!material && !texture && !shader) continue;
        if (!open) {
            open = GetDrawCall(material, texture, shader);
            open->depthStart = open->depthEnd = w->depth();
        } else {
            open->depthStart = std::min(open->depthStart, w->depth());
            open->depthEnd = std::max(open->depthEnd, w->depth());
        }
        w->drawCall = open;
        w->WriteToBuffers(open->buffers.verts, open->buffers.uvs, open->buffers.cols);
        ++count;
    }
    // The loop closes a batch only when the next widget differs, so the last one is closed here.
    close();
}

void QVPanel::SortWidgets() {
    // The comparison is consistent, but the order of equal widgets is not kept, as the toolkit has always done.
    SafeSort(std::span<Ref<QVWidget>>(widgets),
             [](const Ref<QVWidget>& a, const Ref<QVWidget>& b) { return QVWidget::PanelCompareFunc(*a, *b) < 0; });
}

void QVPanel::UpdateWidgets() {
    const int frame = CurrentFrame();
    const std::size_t count = widgets.size();
    // The count is taken beforehand, so widgets appended during the pass wait for the next one.
    // The second test guards against a list that has shrunk meanwhile.
    for (std::size_t i = 0; i < count && i < widgets.size(); ++i) {
        const Ref<QVWidget> w = widgets[i];
        if (!w) {
            widgets.erase(widgets.begin() + static_cast<std::ptrdiff_t>(i));
            return;  // The pass ends here, and the resized flag stays.
        }
        if (w->panel.Get() != this || !w->Enabled()) continue;
        if (mResized) w->UpdateVisibility(w->CalculateCumulativeAlpha(frame) > QVWidget::kVisibleAlpha);
        // The geometry is updated even when a rebuild is pending; just the marking is skipped
        // then, since a rebuild writes every visible widget anyway.
        if (w->UpdateGeometry(frame) && !mRebuildFlag) {
            if (w->drawCall) {
                w->drawCall->isDirty = true;
            } else {
                FindDrawCall(*w);
            }
        }
    }
    mResized = false;
}

void QVPanel::UpdateSelf() {
    // Runs first because it can set both the rebuild flag and the dirty marks that are read below.
    UpdateWidgets();
    if (mRebuildFlag) {
        // Cleared before the fill, so a rebuild requested during it is kept for the next pass.
        mRebuildFlag = false;
        FillAllDrawCalls();
        return;
    }
    for (std::size_t i = 0; i < drawCalls.size();) {
        const Ref<QVDrawCall> dc = drawCalls[i];
        if (dc->isDirty && !FillDrawCall(dc)) {
            ReleaseDrawCall(dc);
            drawCalls.erase(drawCalls.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// The vertices are in the panel's space, so each batch must take on the panel's position and
// rotation to appear in the right place.
void QVPanel::UpdateDrawCalls() {
    const Ref<Transform>& own = GetTransform();
    const Vector3 position = own->Position();
    const Quaternion rotation = own->Rotation();
    for (std::size_t i = 0; i < drawCalls.size();) {
        const Ref<QVDrawCall> dc = drawCalls[i];
        if (!dc || !dc->GetTransform()) {
            drawCalls.erase(drawCalls.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Ref<Transform>& transform = dc->GetTransform();
        transform->Position(position);
        transform->Rotation(rotation);
        transform->LocalScale({1, 1, 1});
        // Has to follow the position, which would otherwise overwrite the z that orders the
        // batches.
        dc->SetRenderZ();
        ++i;
    }
}

void QVPanel::UpdateTranformPos() {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const Ref<QVWidget>& w = widgets[i];
        if (!w) {
            widgets.erase(widgets.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        if (w->Enabled()) w->MarkAsChangedMove();
    }
}

void QVPanel::OnInit() {
    QVRect::OnInit();
    mRebuildFlag = true;
    mAlphaFrameID = -1;
}

void QVPanel::OnActivated() {
    // Deactivation has emptied the batch list, so the panel must be regrouped before it can draw
    // again.
    mRebuildFlag = true;
    mAlphaFrameID = -1;
    OnStart();
    QVRect::OnActivated();
}

void QVPanel::OnDeactivated() {
    // Pooled, not destroyed, so the rebuild after the next activation can reuse them.
    for (const Ref<QVDrawCall>& dc : drawCalls) ReleaseDrawCall(dc);
    drawCalls.clear();
    mAlphaFrameID = -1;
    QVRect::OnDeactivated();
}

void QVPanel::DropReferences() {
    widgets.clear();
    drawCalls.clear();
    mInactivedrawCalls.clear();
    mDrawCallParent = nullptr;
    QVRect::DropReferences();
}

// A copy of a panel that has drawn comes with a copy of its batches' holder, whose renderers no panel fills and which
// would draw what the original showed: it goes, unseen.
void QVPanel::OnAfterLoad() {
    for (const Ref<Transform>& child : GetTransform()->Children()) {
        SceneObject& object = *child->Owner();
        // A child with the holder's name that contains a QVRect, even an inactive one, holds real
        // interface content and is kept.
        if (object.Name() != kDrawCallHolder || object.FindComponentInChildren<QVRect>(true)) continue;
        object.SetActive(false);
        engine::Destroy(&object);
    }
}

void QVPanel::OnLateFrame() {
    // Dirty batches alone start no pass here. They wait for a call to UpdateSelf, or for a
    // rebuild, which fills everything.
    if (!mRebuildFlag) return;
    UpdateSelf();
    UpdateDrawCalls();
}

}  // namespace qv
