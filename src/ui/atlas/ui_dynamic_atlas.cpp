/*
 * Loads pictures on request and copies them onto large square render textures, where each becomes
 * a sprite record of a page. GetSprite answers from the table of finished names, or queues the
 * request and starts a load; OnLoadCallback then draws the picture, stores the page under the name
 * and answers the waiting requests. Space comes from a list of free rectangles per page, which
 * InsertArea cuts up with each placement. Callbacks run in the middle of this work and may call
 * back in or destroy the atlas.
 */
#include "ui/atlas/ui_dynamic_atlas.h"

#include <algorithm>

#include "base/error.h"
#include "base/scope_exit.h"
#include "engine/image/image.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/world/log.h"
#include "resources/cs_resource_manager.h"
#include "resources/resource_type.h"
#include "ui/atlas/dynamic_tools.h"
#include "ui/atlas/ui_dynamic_atlas_manager.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

// Not "Unlit/Transparent Colored Gray": that shader greys every pixel, and every picture on a page would show grey.
constexpr std::string_view kPageShader = "Unlit/Transparent Colored";
constexpr std::string_view kBlitShader = "DynamicAtlas/GraphicBlit";

const int kDrawRectId = engine::PropertyId("_DrawRect");
const int kSrcOffsetId = engine::PropertyId("_SrcOffset");

}  // namespace

void UIDynamicAtlas::Init(int atlasSize) {
    mWidth = atlasSize;
    mHeight = atlasSize;
    mShader = engine::Shader::Find(kPageShader);
    if (!mDefaultMaterial) mDefaultMaterial = New<engine::Material>(engine::Shader::Find(kBlitShader));
}

void UIDynamicAtlas::GetSprite(int resType, std::string_view spriteName, widgets::SpriteLoadCallback callback) {
    if (spriteName.empty() || mDestroyed) return;
    // A null entry counts as found: a name whose picture was unusable is answered with null at
    // once and is not loaded again.
    if (const auto found = loadedSpriteDic.find(spriteName); found != loadedSpriteDic.end()) {
        Answer(callback, found->second, found->first);
        return;
    }
    // Queued before the load is asked for, because OnLoadCallback finds whom to answer only by
    // looking through this list.
    loadingList.push_back({std::string(spriteName), std::move(callback)});
    const auto resources = CSResourceManager::Instance();
    if (!resources) return;
    // Equal callbacks merge, so requests for one name share one load and one copy.
    const auto file = resources->AddQueue(std::string(spriteName), resType, Bind(this, &UIDynamicAtlas::OnLoadCallback),
                                          ResourceAssistType::UI, false, 0);
    if (file) file->IsCanBeDelete = true;
}

// Requests still waiting are dropped without an answer. The flag outlasts the cleared lists, so a
// load that ends later has its file released by OnLoadCallback but draws nothing.
void UIDynamicAtlas::DestroyAtlas() {
    loadedSpriteDic.clear();
    for (auto page = loadedAtlasList.rbegin(); page != loadedAtlasList.rend(); ++page) {
        if (*page && (*page)->MainTexture()) engine::DestroyImmediately((*page)->MainTexture());
    }
    loadedAtlasList.clear();
    mFreeAreasList.clear();
    loadingList.clear();
    mDestroyed = true;
}

std::vector<RectangleRect> UIDynamicAtlas::FreeAreas(int page) const {
    if (page < 0 || page >= static_cast<int>(mFreeAreasList.size()) || !mFreeAreasList[page]) return {};
    return *mFreeAreasList[page];
}

void UIDynamicAtlas::OnLoadCallback(const Ref<CSResource>& resource) {
    if (!resource || !resource->isResValid()) return;
    const std::string name = resource->FileName;
    const auto resources = CSResourceManager::Instance();
    // The page keeps the copy; the loaded file can go.
    const ScopeExit release([&] {
        if (resources) resources->DestroyResource(resource->Path, false, true, true);
    });
    // An atlas that was destroyed meanwhile is no longer usable.
    if (mDestroyed) return;
    const auto page = RenderToTexture(name, PictureOf(*resource));
    // An unusable picture has its requests answered during the drawing, and one of those callbacks
    // may have destroyed the atlas; storing now would refill a cleared table.
    if (mDestroyed) return;
    // Stored before CallOnLoad runs the callbacks, so that one which asks for the same name again
    // is served from the table.
    loadedSpriteDic.insert_or_assign(name, page);
    CallOnLoad(name, page, true);
}

Ref<widgets::UIAtlas> UIDynamicAtlas::RenderToTexture(const std::string& spriteName,
                                                      const Ref<engine::Texture>& picture) {
    auto page = picture ? DrawToAtlasNormal(spriteName, *picture, 0, 0, picture->Width(), picture->Height(), 0, 0, 0, 0)
                        : nullptr;
    if (!page) AnswerUnusable(spriteName);
    return page;
}

Ref<engine::Texture> UIDynamicAtlas::PictureOf(const CSResource& resource) {
    // A ready texture wins over raw bytes; bytes that cannot be decoded count as no picture rather
    // than as an error.
    if (const auto texture = resource.Get<engine::Texture2D>()) return texture;
    if (!resource.MirroyBytes) return nullptr;
    try {
        return New<engine::Texture2D>(engine::Image::Decode(*resource.MirroyBytes), resource.FileName);
    } catch (const InvalidDataError&) {
        return nullptr;
    }
}

void UIDynamicAtlas::AnswerUnusable(const std::string& spriteName) {
    // Walks from the newest request down, so that erasing an entry leaves the indexes still to
    // come unchanged. A callback may also shrink the list: if the one at index 2 empties it,
    // indexes 1 and 0 fail the size test and are skipped.
    for (auto index = static_cast<std::ptrdiff_t>(loadingList.size()) - 1; index >= 0; --index) {
        if (index >= static_cast<std::ptrdiff_t>(loadingList.size())) continue;
        if (loadingList[index].spriteName != spriteName || loadingList[index].finish) continue;
        // Taken out of the list before the call, since the callback may change the list and must
        // not find this request still waiting.
        const auto callback = std::move(loadingList[index].callback);
        loadingList.erase(loadingList.begin() + index);
        Answer(callback, nullptr, spriteName);
    }
}

void UIDynamicAtlas::CallOnLoad(const std::string& spriteName, const Ref<widgets::UIAtlas>& atlas, bool removeFinish) {
    // By index, since a callback may add requests or empty the list.
    for (std::size_t index = 0; index < loadingList.size(); ++index) {
        Request& request = loadingList[index];
        if (request.finish || request.spriteName != spriteName) continue;
        // Marked before the callback runs, so that a nested call for the same name does not answer
        // this request twice.
        request.finish = true;
        if (atlas) Answer(request.callback, atlas, spriteName);
    }
    // Erasing shifts the later entries, so a caller that is itself walking the list by index
    // passes false and cleans up at the end.
    if (removeFinish) RemoveFinishedCallBack();
}

void UIDynamicAtlas::RemoveFinishedCallBack() {
    std::erase_if(loadingList, [](const Request& request) { return request.finish; });
}

void UIDynamicAtlas::Answer(const widgets::SpriteLoadCallback& callback, const Ref<widgets::UIAtlas>& atlas,
                            const std::string& spriteName) {
    if (!callback) return;
    engine::RunLogged([&] { callback(atlas, spriteName); });
}

Ref<widgets::UIAtlas> UIDynamicAtlas::CreateNewAtlas(bool insertRects) {
    auto page = UIDynamicAtlasManager::Instance()->AllocateNewAtlas(mWidth, static_cast<int>(loadedAtlasList.size()));
    const auto material = New<engine::Material>(mShader);
    material->Name(page->Owner()->Name());
    material->MainTexture(DynamicTools::CreateRenderTexture(mWidth, mHeight, 0));
    page->SpriteMaterial(material);
    loadedAtlasList.push_back(page);
    // Both lists grow by one entry per page, so one index serves for both. A page that packs
    // itself gets an empty optional, which AllocateFreeArea passes over.
    if (insertRects) {
        mFreeAreasList.emplace_back(std::vector<RectangleRect>{{0, 0, mWidth, mHeight}});
    } else {
        mFreeAreasList.emplace_back();
    }
    return page;
}

Ref<widgets::UIAtlas> UIDynamicAtlas::DrawToAtlasNormal(const std::string& spriteName, engine::Texture& tex, int x,
                                                        int y, int w, int h, int paddingLeft, int paddingRight,
                                                        int paddingTop, int paddingBottom) {
    const auto placed = InsertArea(w, h);
    if (!placed) return nullptr;
    const RectangleRect& rect = placed->area;
    // Records count y from the top and textures from the bottom, so both sides are flipped. A 64
    // high picture at the top of a 1024 page goes to 1024 - 64 - 0 = 960.
    CopyTexture(tex, x, tex.Height() - y - h, w, h, PageTexture(placed->page), rect.x, mHeight - h - rect.y);
    const auto& page = loadedAtlasList[placed->page];
    auto record = New<widgets::SpriteRecord>(spriteName, rect.x, rect.y, rect.width, rect.height);
    record->paddingLeft = paddingLeft;
    record->paddingRight = paddingRight;
    record->paddingTop = paddingTop;
    record->paddingBottom = paddingBottom;
    page->Records()->Add(record);
    return page;
}

engine::RenderTexture& UIDynamicAtlas::PageTexture(int page) const {
    auto texture = As<engine::RenderTexture>(loadedAtlasList.at(page)->MainTexture());
    if (!texture) throw InvalidOperationError("The page has lost its texture.");
    return *texture;
}

std::optional<UIDynamicAtlas::Placement> UIDynamicAtlas::InsertArea(int w, int h) {
    const auto free = AllocateFreeArea(w, h);
    if (!free) return std::nullopt;
    const RectangleRect& f = free->area;
    const RectangleRect occupied{f.x, f.y, std::min(f.width, w), std::min(f.height, h)};
    GenerateDividedAreas(occupied, f, free->page);
    RemoveFreeArea(free->page, f);
    return Placement{occupied, free->page};
}

void UIDynamicAtlas::RemoveFreeArea(int page, const RectangleRect& area) {
    auto& areas = *mFreeAreasList[page];
    if (const auto found = std::find(areas.begin(), areas.end(), area); found != areas.end()) areas.erase(found);
}

std::optional<UIDynamicAtlas::Placement> UIDynamicAtlas::AllocateFreeArea(int w, int h) {
    if (w > mWidth || h > mHeight || w < 0 || h < 0) return std::nullopt;
    // A picture of exactly the page's size skips the search and gets a new page.
    if (w < mWidth || h < mHeight) {
        for (auto page = static_cast<int>(mFreeAreasList.size()) - 1; page >= 0; --page) {
            if (!mFreeAreasList[page]) continue;
            const RectangleRect* choice = nullptr;
            // For a 30 × 30 picture, a 200 × 40 area replaces a choice of 50 × 60, because 40 is
            // below both 50 and 60; an area of 50 × 55 does not, because 55 is above 50.
            for (const RectangleRect& area : *mFreeAreasList[page]) {
                if (area.width < w || area.height < h) continue;
                // The tie rule compares the candidate's height with both sides of the choice; its width plays no part.
                if (!choice || (area.height < choice->width && area.height < choice->height)) choice = &area;
            }
            if (choice) return Placement{*choice, page};
        }
    }
    CreateNewAtlas(true);
    const int page = static_cast<int>(mFreeAreasList.size()) - 1;
    return Placement{mFreeAreasList[page]->front(), page};
}

// Cuts what is left into a piece on the right, as high as the picture, and a piece below across
// the full width. A 100 × 50 picture on an empty 1024 page leaves 924 × 50 at (100, 0) and 1024 ×
// 974 at (0, 50). The two pieces do not overlap, and neighbouring free rectangles are not joined
// again.
void UIDynamicAtlas::GenerateDividedAreas(const RectangleRect& occupied, const RectangleRect& free, int page) {
    auto& areas = *mFreeAreasList[page];
    const int rightWidth = free.x + free.width - occupied.x - occupied.width;
    if (rightWidth > 0) areas.push_back({occupied.x + occupied.width, occupied.y, rightWidth, occupied.height});
    const int lowerHeight = free.height - occupied.height;
    if (lowerHeight >= 1) areas.push_back({occupied.x, occupied.y + occupied.height, free.width, lowerHeight});
}

void UIDynamicAtlas::CopyTexture(engine::Texture& srcTex, int srcX, int srcY, int srcWidth, int srcHeight,
                                 engine::RenderTexture& dstTex, int dstX, int dstY) const {
    const auto srcW = static_cast<float>(srcTex.Width());
    const auto srcH = static_cast<float>(srcTex.Height());
    const auto dstW = static_cast<float>(dstTex.Width());
    const auto dstH = static_cast<float>(dstTex.Height());
    // The first two are fractions of the source, the last two the page size over the source size.
    // For a 64 wide source on a 1024 page that ratio is 16, which turns the picture's 0.0625 of
    // the page into the whole source width.
    mDefaultMaterial->SetVector(kSrcOffsetId, {srcX / srcW, srcY / srcH, dstW / srcW, dstH / srcH});
    mDefaultMaterial->SetVector(kDrawRectId,
                                {dstX / dstW, dstY / dstH, (dstX + srcWidth) / dstW, (dstY + srcHeight) / dstH});
    const engine::Rect area{static_cast<float>(dstX), static_cast<float>(dstY), static_cast<float>(srcWidth),
                            static_cast<float>(srcHeight)};
    engine::Graphics::BlitWithin(area, srcTex, dstTex, mDefaultMaterial);
}

}  // namespace qv
