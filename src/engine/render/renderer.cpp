/*
 * Keeps the list of active renderers and tracks whether each one's material is its own. Each
 * renderer remembers its index in the list, so leaving takes constant time but changes the order.
 */
#include "engine/render/renderer.h"

namespace qv::engine {
namespace {

std::vector<Renderer*>& ActiveRenderers() {
    // Never deleted, so that it outlives every static that holds a renderer.
    static auto& renderers = *new std::vector<Renderer*>;
    return renderers;
}

}  // namespace

Renderer::~Renderer() {
    Withdraw();
}

void Renderer::SharedMaterial(const Ref<Material>& material) {
    // Assigning the same material again keeps the ownership mark, so a private copy is not copied
    // once more.
    if (material == mMaterial) return;
    mMaterial = material;
    mOwnsMaterial = false;
}

const Ref<Material>& Renderer::OwnMaterial() {
    if (mMaterial && !mOwnsMaterial) OwnMaterial(mMaterial->Copy());
    return mMaterial;
}

void Renderer::OwnMaterial(const Ref<Material>& material) {
    mMaterial = material;
    mOwnsMaterial = true;
}

std::span<Renderer* const> Renderer::Active() {
    return ActiveRenderers();
}

void Renderer::OnActivated() {
    if (mActiveIndex >= 0) return;
    mActiveIndex = static_cast<int>(ActiveRenderers().size());
    ActiveRenderers().push_back(this);
}

void Renderer::DropReferences() {
    Withdraw();
    onWillRender.Clear();
    mMaterial = nullptr;
    mOverrides.Clear();
}

void Renderer::Withdraw() {
    if (mActiveIndex < 0) return;
    std::vector<Renderer*>& active = ActiveRenderers();
    // The last entry fills the gap. If that is this renderer, the next line rewrites its own
    // index, so -1 must be set last.
    active[mActiveIndex] = active.back();
    active.back()->mActiveIndex = mActiveIndex;
    active.pop_back();
    mActiveIndex = -1;
}

}  // namespace qv::engine
