/*
 * Serves icons from three sources: the static icon atlas itself, copies of its sprites, and loose
 * pictures loaded one by one. Init starts GetIconJson, which fetches the list of loose icons;
 * requests made before it ends wait in loadingList, and OnConfigLoad then works through them. If
 * the list gives no names, the static atlas answers directly and nothing is copied. Otherwise
 * DrawToAtlas puts small icons on shelves of fixed heights and larger ones on pages of the general
 * packer. iconConfigDic steers the choice: an index into the static atlas's records, or -1 for a
 * loose icon.
 */
#include "ui/atlas/ui_dynamic_icon_atlas.h"

#include <fmt/format.h>

#include "base/error.h"
#include "base/json.h"
#include "core/log_facades.h"
#include "core/static_resource.h"
#include "core/timers/routine_manager.h"
#include "engine/net/http_request.h"
#include "engine/render/texture.h"
#include "resources/cs_resource_manager.h"
#include "resources/resource_type.h"
#include "resources/update/app_url_main.h"
#include "ui/atlas/dynamic_tools.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

// The list names a few hundred icons at most; anything far longer is no list.
constexpr std::int64_t kMaxListBytes = 1 << 20;

constexpr int kShelfPadding = 1;

/// The names of the loose icons that a list body gives; empty for a body that is no JSON array. Elements that are
/// not texts, or are empty, are skipped.
std::vector<std::string> LooseIconNames(const engine::HttpRequest& request) {
    std::vector<std::string> names;
    // A failed request and a body that is no list both give no names, which makes GetIconJson fall
    // back on the static atlas.
    if (request.Error()) return names;
    const auto list = Json::TryParse(request.Text());
    if (!list || !list->IsArray()) return names;
    for (const auto& item : list->Items()) {
        if (item && item->ValueKind() == Json::Kind::Text && !item->AsString().empty()) {
            names.push_back(item->AsString());
        }
    }
    return names;
}

}  // namespace

void UIDynamicIconAtlas::Init(int atlasSize) {
    UIDynamicAtlas::Init(atlasSize);
    mListRoutine = RoutineManager::StartRoutine(GetIconJson());
}

engine::Routine UIDynamicIconAtlas::GetIconJson() {
    // Keeps the atlas alive for as long as the routine waits.
    const Ref<UIDynamicIconAtlas> self = this;
    const auto request = engine::HttpRequest::Get(AppUrlMain::dynamicIconUrl());
    request->maxBodyBytes = kMaxListBytes;
    originIconAtlas = StaticResources::Atlas(StaticResource::ITEM_ICON);
    // Without the static atlas every request waits.
    if (!originIconAtlas) co_return;
    // DestroyAtlas clears the member; this reference keeps the static atlas, whose records are
    // read again after the wait.
    const auto origin = originIconAtlas;
    if (origin->MainTexture()) {
        request->Send();
        const auto& records = *origin->Records();
        for (int index = 0; index < records.Count(); ++index) {
            if (records[index]) iconConfigDic.insert_or_assign(records[index]->name, index);
        }
        co_await request;
        if (mDestroyed) co_return;
        const auto loose = LooseIconNames(*request);
        for (const auto& name : loose) {
            // Written over the index from the static atlas, so an icon present in both, say at
            // index 5, becomes -1 and is loaded loose.
            iconConfigDic.insert_or_assign(name, -1);
            QV_LOG(Debug::LogError("散图里面包含 " + name));
        }
        if (loose.empty()) {
            mUseOriginAtlas = true;
            for (const auto& record : records) {
                if (record) loadedSpriteDic.insert_or_assign(record->name, origin);
            }
        }
    }
    // Set before the waiting requests are served, so that a callback which asks for another icon
    // goes straight to the tables instead of joining a wait that has ended.
    mConfigLoaded = true;
    OnConfigLoad();
}

void UIDynamicIconAtlas::OnConfigLoad() {
    if (mDestroyed) return;
    if (mUseOriginAtlas) {
        // Early requests are answered as later ones would be: a static icon with the static atlas. Left pending,
        // an icon asked for while the list was loading would stay blank for good, since nothing answers it later.
        for (std::size_t index = 0; index < loadingList.size(); ++index) {
            const std::string name = loadingList[index].spriteName;
            if (!loadingList[index].finish && loadedSpriteDic.contains(name)) CallOnLoad(name, originIconAtlas, false);
        }
        RemoveFinishedCallBack();
        return;
    }
    const auto records = originIconAtlas ? originIconAtlas->Records() : nullptr;
    // By index, since answers may add requests.
    for (std::size_t index = 0; index < loadingList.size() && !mDestroyed; ++index) {
        const std::string name = loadingList[index].spriteName;
        const auto found = iconConfigDic.find(name);
        if (found == iconConfigDic.end()) continue;
        if (found->second == -1) {
            // The request stays in the list, where OnIconLoad finds it once the picture is there.
            if (!loadingList[index].finish) LoadLooseIcon(DynamicType::DY_ICON, name);
        } else if (records && InRange(found->second, static_cast<std::size_t>(records->Count())) &&
                   (*records)[found->second]) {
            const auto sprite = (*records)[found->second];
            CallOnLoad(name, DrawFromOrigin(*sprite), false);
        }
    }
    RemoveFinishedCallBack();
}

void UIDynamicIconAtlas::GetSprite(int resType, std::string_view spriteName, widgets::SpriteLoadCallback callback) {
    if (spriteName.empty() || mDestroyed) return;
    const std::string name(spriteName);
    if (const auto found = loadedSpriteDic.find(name); found != loadedSpriteDic.end()) {
        Answer(callback, found->second, name);
        return;
    }
    if (!mConfigLoaded) {
        // No load starts yet, because only the list tells whether the icon is loose.
        loadingList.push_back({name, std::move(callback)});
        return;
    }
    if (mUseOriginAtlas) {
        // All of the static atlas's names are in the table, so this one is not: it answers only earlier requests.
        CallOnLoad(name, originIconAtlas, true);
        return;
    }
    // Queued first even if the icon can be drawn at once, because Settle answers only through the
    // list. It thereby also serves earlier requests for the same name.
    loadingList.push_back({name, std::move(callback)});
    const auto found = iconConfigDic.find(name);
    if (found == iconConfigDic.end() || found->second == -1) return LoadLooseIcon(resType, name);
    const auto records = originIconAtlas ? originIconAtlas->Records() : nullptr;
    if (!records || !InRange(found->second, static_cast<std::size_t>(records->Count())) || !(*records)[found->second])
        return;
    Settle(name, DrawFromOrigin(*(*records)[found->second]));
}

void UIDynamicIconAtlas::DestroyAtlas() {
    // Stopped first, so that the routine does not go on to refill the tables that are cleared
    // below.
    RoutineManager::StopRoutine(std::exchange(mListRoutine, nullptr));
    originIconAtlas = nullptr;
    for (const auto& page : iconAtlasList) {
        if (page.atlas && page.atlas->MainTexture()) engine::DestroyImmediately(page.atlas->MainTexture());
    }
    iconAtlasList.clear();
    iconConfigDic.clear();
    UIDynamicAtlas::DestroyAtlas();
}

void UIDynamicIconAtlas::LoadLooseIcon(int resType, const std::string& spriteName) {
    const auto resources = CSResourceManager::Instance();
    if (!resources) return;
    // The loaded picture stays with the resource manager.
    resources->AddQueue(spriteName, resType, Bind(this, &UIDynamicIconAtlas::OnIconLoad), ResourceAssistType::UI, false,
                        0);
}

void UIDynamicIconAtlas::OnIconLoad(const Ref<CSResource>& resource) {
    if (!resource || mDestroyed) return;
    const std::string name = resource->FileName;
    const auto picture = PictureOf(*resource);
    if (!picture) {
        // Dropped without an answer; a later request loads it again.
        CallOnLoad(name, nullptr, true);
        return;
    }
    QV_LOG(Debug::LogError("开始回调"));
    Settle(name, DrawFromSingleIcon(name, *picture));
}

void UIDynamicIconAtlas::Settle(const std::string& spriteName, const Ref<widgets::UIAtlas>& page) {
    if (page) {
        CallOnLoad(spriteName, page, true);
    } else {
        AnswerUnusable(spriteName);
    }
}

Ref<widgets::UIAtlas> UIDynamicIconAtlas::DrawFromOrigin(const widgets::SpriteRecord& sprite) {
    const auto texture = originIconAtlas ? originIconAtlas->MainTexture() : nullptr;
    if (!texture) return nullptr;
    return DrawToAtlas(sprite.name, *texture, sprite.x, sprite.y, sprite.width, sprite.height, sprite.paddingLeft,
                       sprite.paddingRight, sprite.paddingTop, sprite.paddingBottom);
}

Ref<widgets::UIAtlas> UIDynamicIconAtlas::DrawFromSingleIcon(const std::string& spriteName, engine::Texture& picture) {
    return DrawToAtlas(spriteName, picture, 0, 0, picture.Width(), picture.Height(), 0, 0, 0, 0);
}

Ref<widgets::UIAtlas> UIDynamicIconAtlas::DrawToAtlas(const std::string& spriteName, engine::Texture& tex, int x, int y,
                                                      int w, int h, int paddingLeft, int paddingRight, int paddingTop,
                                                      int paddingBottom) {
    Ref<widgets::UIAtlas> page;
    if (w > MaxIconHeight || h > MaxIconHeight) {
        QV_LOG(Debug::LogError(fmt::format("Icon{}过大: ({}, {}), 最大尺寸: {}. 请重新输出图片或调整最大尺寸",
                                           spriteName, w, h, MaxIconHeight)));
        page = DrawToAtlasNormal(spriteName, tex, x, y, w, h, paddingLeft, paddingRight, paddingTop, paddingBottom);
    } else {
        page = DrawToAtlasIcon(spriteName, tex, x, y, w, h, paddingLeft, paddingRight, paddingTop, paddingBottom);
    }
    // Only a success is remembered here, while the base class stores null as well; a later request
    // for a failed icon draws or loads it again.
    if (page) loadedSpriteDic.insert_or_assign(spriteName, page);
    return page;
}

Ref<widgets::UIAtlas> UIDynamicIconAtlas::DrawToAtlasIcon(const std::string& spriteName, engine::Texture& tex, int x,
                                                          int y, int w, int h, int paddingLeft, int paddingRight,
                                                          int paddingTop, int paddingBottom) {
    for (auto& page : iconAtlasList) {
        if (!page.isFull &&
            Insert(page, spriteName, tex, x, y, w, h, paddingLeft, paddingRight, paddingTop, paddingBottom)) {
            return page.atlas;
        }
    }
    IconAtlas page;
    page.width = mWidth;
    page.height = mHeight;
    page.paddingX = kShelfPadding;
    page.paddingY = kShelfPadding;
    page.nextY = kShelfPadding;
    // Made without free rectangles, so that the general packer keeps off a page whose space the
    // shelves manage.
    page.atlas = CreateNewAtlas(false);
    iconAtlasList.push_back(page);
    // Insert changes the page's shelves, so it must work on the stored element and not on the
    // local copy.
    auto& added = iconAtlasList.back();
    return Insert(added, spriteName, tex, x, y, w, h, paddingLeft, paddingRight, paddingTop, paddingBottom)
               ? added.atlas
               : nullptr;
}

bool UIDynamicIconAtlas::Insert(IconAtlas& page, const std::string& spriteName, engine::Texture& tex, int x, int y,
                                int w, int h, int paddingLeft, int paddingRight, int paddingTop, int paddingBottom) {
    std::optional<RectangleRect> rect;
    for (auto& row : page.rowList) {
        // The first shelf that is high enough and has room wins, not the closest fit. A shelf
        // without enough width left gives no rectangle, and the search goes on.
        if (!row.isFull && row.size >= h && (rect = Insert(row, w))) break;
    }
    if (!rect) {
        const int size = CalculateRowSize(h);
        // The page is not marked full: its shelves may still take smaller icons.
        if (page.nextY + size > page.height) return false;
        IconAtlasRow row{size, page.width, page.nextY, page.paddingX, page.paddingX, false};
        // Moved only after the row has taken the old nextY. On a 2048 page, a first icon 40 high
        // opens a shelf of 50 at y 1 and moves nextY to 1 + 50 + 1 = 52.
        page.nextY += size + page.paddingY;
        // With a padding of 1 this needs a shelf that ends exactly on the bottom edge: on a 2048
        // page, 1998 + 50 = 2048 still fits, and nextY becomes 2049.
        if (page.nextY > page.height) page.isFull = true;
        page.rowList.push_back(row);
        rect = Insert(page.rowList.back(), w);
        if (!rect) return false;
    }
    // The record gets the icon's own height; the rectangle's is that of the shelf, which may be
    // more.
    auto record = New<widgets::SpriteRecord>(spriteName, rect->x, rect->y, w, h);
    record->paddingLeft = paddingLeft;
    record->paddingRight = paddingRight;
    record->paddingTop = paddingTop;
    record->paddingBottom = paddingBottom;
    page.atlas->Records()->Add(record);
    const auto texture = As<engine::RenderTexture>(page.atlas->MainTexture());
    // The icon sits at the top of its shelf. For 40 rows at y 1 of a 2048 page, the copy starts
    // 2048 - 1 - 40 = 2007 from the bottom.
    if (texture) CopyTexture(tex, x, tex.Height() - y - h, w, h, *texture, rect->x, page.height - rect->y - h);
    return true;
}

// Few fixed heights let icons of similar size share a shelf. An icon 45 high opens a shelf of 50,
// which a later one of exactly 50 can still join, though by itself it would open one of 60.
int UIDynamicIconAtlas::CalculateRowSize(int h) {
    // Strict: an icon exactly 30 high opens a shelf of 50.
    if (h < 30) return 30;
    if (h < 50) return 50;
    if (h < 60) return 60;
    return 70;
}

std::optional<RectangleRect> UIDynamicIconAtlas::Insert(IconAtlasRow& row, int w) {
    // An icon may end exactly on the right edge, as the gap is added only afterwards. In a row
    // 2048 wide, 64 pixels at x 1984 reach 2048 and fit; nextX becomes 2049 and the row is full.
    if (row.nextX + w > row.width) return std::nullopt;
    const RectangleRect rect{row.nextX, row.selfY, w, row.size};
    row.nextX += w + row.padding;
    if (row.nextX > row.width) row.isFull = true;
    return rect;
}

}  // namespace qv
