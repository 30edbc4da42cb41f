#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/dynamic_inter.h"

namespace qv::engine {
class Material;
class RenderTexture;
class Shader;
class Texture;
}  // namespace qv::engine

namespace qv {

class CSResource;

/// A pixel rectangle of a page, from its top left corner with y growing downward, as sprite records have it.
struct RectangleRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int top() const { return y + height; }
    bool operator==(const RectangleRect&) const = default;
};

/// Pictures that are loaded at run time and copied onto large page textures, so that each becomes a sprite of an
/// ordinary atlas and batches with the widgets around it. Nothing is ever evicted: a sprite stays on its page until
/// the whole atlas is destroyed, and pages are only added.
class QV_SCRIPT UIDynamicAtlas : public Object, public widgets::IPXDynamicAtlas {
public:
    UIDynamicAtlas() = default;

    /// Pages of `atlasSize` pixels a side.
    virtual void Init(int atlasSize);
    /// Answers at once when the sprite is on a page already (with null if its image was unusable), else once its
    /// image has loaded. An empty name changes nothing and is never answered.
    void GetSprite(int resType, std::string_view spriteName, widgets::SpriteLoadCallback callback) override;
    /// Drops every page's texture and forgets all that it knew; it answers nothing after this.
    virtual void DestroyAtlas();

    QV_PROPERTY int Width() const { return mWidth; }
    QV_PROPERTY int Height() const { return mHeight; }
    /// Whether `DestroyAtlas` has run.
    QV_PROPERTY bool IsDestroyed() const { return mDestroyed; }
    /// The pages in the order in which they were made.
    QV_NATIVE const std::vector<Ref<widgets::UIAtlas>>& GetLoadAtlas() const { return loadedAtlasList; }
    /// The free rectangles of a page, in their order; empty for a page that packs its space itself.
    QV_NATIVE std::vector<RectangleRect> FreeAreas(int page) const;
    /// How many requests wait for an answer.
    QV_PROPERTY int PendingCount() const { return static_cast<int>(loadingList.size()); }

protected:
    /// A request that waits for its picture.
    struct Request {
        std::string spriteName;
        widgets::SpriteLoadCallback callback;
        bool finish = false;
    };

    /// A new page; with `insertRects` its whole area becomes free space of the general packer.
    Ref<widgets::UIAtlas> CreateNewAtlas(bool insertRects);
    /// Copies the rectangle (x, y, w, h) of `tex`, counted from its top left, onto a page of the general packer, and
    /// records it as a sprite. The page, or null if it fits on none.
    Ref<widgets::UIAtlas> DrawToAtlasNormal(const std::string& spriteName, engine::Texture& tex, int x, int y, int w,
                                            int h, int paddingLeft, int paddingRight, int paddingTop,
                                            int paddingBottom);
    /// Answers the unfinished requests of the name, unless there is no page; either way they are finished.
    void CallOnLoad(const std::string& spriteName, const Ref<widgets::UIAtlas>& atlas, bool removeFinish);
    void RemoveFinishedCallBack();
    /// Copies the `srcWidth` × `srcHeight` pixels at (srcX, srcY) of `src` unscaled to (dstX, dstY) of `dst`, and
    /// touches nothing else. Coordinates count from the bottom left, as textures do.
    void CopyTexture(engine::Texture& srcTex, int srcX, int srcY, int srcWidth, int srcHeight,
                     engine::RenderTexture& dstTex, int dstX, int dstY) const;
    /// Answers every request of the name with null, and forgets them.
    void AnswerUnusable(const std::string& spriteName);
    /// Calls the callback when both are there, as a caller that the atlas does not own.
    static void Answer(const widgets::SpriteLoadCallback& callback, const Ref<widgets::UIAtlas>& atlas,
                       const std::string& spriteName);
    /// The picture of a loaded file: its texture, or its bytes decoded; null if it has neither.
    static Ref<engine::Texture> PictureOf(const CSResource& resource);

    int mWidth = 0;
    int mHeight = 0;
    Ref<engine::Shader> mShader;
    /// By sprite name; null for a name whose picture was unusable.
    std::map<std::string, Ref<widgets::UIAtlas>, std::less<>> loadedSpriteDic;
    std::vector<Ref<widgets::UIAtlas>> loadedAtlasList;
    /// Beside each page: its free rectangles, or none for a page that packs itself.
    std::vector<std::optional<std::vector<RectangleRect>>> mFreeAreasList;
    /// In arrival order. Callbacks may add to it, or destroy the atlas, while it is walked.
    std::vector<Request> loadingList;
    bool mDestroyed = false;
    Ref<engine::Material> mDefaultMaterial;

    struct Placement {
        RectangleRect area;
        int page;
    };

    /// Takes space of w × h from the best free rectangle of the newest page that has one, or from a new page.
    std::optional<Placement> InsertArea(int w, int h);

private:
    void OnLoadCallback(const Ref<CSResource>& resource);
    /// Copies the picture onto a page; without one, or when it fits on none, answers its requests with null.
    Ref<widgets::UIAtlas> RenderToTexture(const std::string& spriteName, const Ref<engine::Texture>& picture);
    void RemoveFreeArea(int page, const RectangleRect& area);
    std::optional<Placement> AllocateFreeArea(int w, int h);
    void GenerateDividedAreas(const RectangleRect& occupied, const RectangleRect& free, int page);
    engine::RenderTexture& PageTexture(int page) const;
};

}  // namespace qv
