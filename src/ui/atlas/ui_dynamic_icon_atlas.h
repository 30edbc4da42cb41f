#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/world/routine.h"
#include "ui/atlas/ui_dynamic_atlas.h"

namespace qv::widgets {
class SpriteRecord;
}

namespace qv {

/// The icon atlas. Before it answers anything it fetches the list of loose icons, which ship as pictures of their
/// own; the others it copies out of the static atlas "icon". Icons up to `MaxIconHeight` a side go on shelves of
/// fixed heights, larger ones to the general packer.
///
/// When the list cannot be fetched, or names nothing, it copies nothing and answers requests for static icons with
/// the static atlas itself.
class QV_SCRIPT UIDynamicIconAtlas final : public UIDynamicAtlas {
public:
    static constexpr int MaxIconHeight = 70;

    UIDynamicIconAtlas() = default;

    /// Also starts fetching the list.
    void Init(int atlasSize) override;
    void GetSprite(int resType, std::string_view spriteName, widgets::SpriteLoadCallback callback) override;
    /// Also stops fetching the list; an answer that comes later changes nothing.
    void DestroyAtlas() override;

    /// The list has been fetched, or there was none to fetch.
    QV_PROPERTY bool configLoaded() const { return mConfigLoaded; }
    /// Static icons are answered with the static atlas.
    QV_PROPERTY bool useOriginAtlas() const { return mUseOriginAtlas; }

private:
    /// One shelf of a page.
    struct IconAtlasRow {
        int size = 0;
        int width = 0;
        int selfY = 0;
        int padding = 0;
        int nextX = 0;
        bool isFull = false;
    };

    /// One page of shelves.
    struct IconAtlas {
        int width = 0;
        int height = 0;
        int paddingX = 1;
        int paddingY = 1;
        Ref<widgets::UIAtlas> atlas;
        int nextY = 1;
        bool isFull = false;
        std::vector<IconAtlasRow> rowList;
    };

    engine::Routine GetIconJson();
    void OnConfigLoad();
    void OnIconLoad(const Ref<CSResource>& resource);
    void LoadLooseIcon(int resType, const std::string& spriteName);
    /// Answers the name's requests with the page, or with null if there is none.
    void Settle(const std::string& spriteName, const Ref<widgets::UIAtlas>& page);

    Ref<widgets::UIAtlas> DrawFromOrigin(const widgets::SpriteRecord& sprite);
    /// Copies the whole picture.
    Ref<widgets::UIAtlas> DrawFromSingleIcon(const std::string& spriteName, engine::Texture& picture);
    Ref<widgets::UIAtlas> DrawToAtlas(const std::string& spriteName, engine::Texture& tex, int x, int y, int w, int h,
                                      int paddingLeft, int paddingRight, int paddingTop, int paddingBottom);
    Ref<widgets::UIAtlas> DrawToAtlasIcon(const std::string& spriteName, engine::Texture& tex, int x, int y, int w,
                                          int h, int paddingLeft, int paddingRight, int paddingTop, int paddingBottom);
    bool Insert(IconAtlas& page, const std::string& spriteName, engine::Texture& tex, int x, int y, int w, int h,
                int paddingLeft, int paddingRight, int paddingTop, int paddingBottom);
    static int CalculateRowSize(int h);
    static std::optional<RectangleRect> Insert(IconAtlasRow& row, int w);

    /// By icon name: its index among the static atlas's records, or -1 for a loose icon.
    std::map<std::string, int, std::less<>> iconConfigDic;
    std::vector<IconAtlas> iconAtlasList;
    bool mConfigLoaded = false;
    bool mUseOriginAtlas = false;
    Ref<widgets::UIAtlas> originIconAtlas;
    Ref<engine::RunningRoutine> mListRoutine;
};

}  // namespace qv
