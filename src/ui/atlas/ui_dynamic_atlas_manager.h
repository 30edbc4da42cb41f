#pragma once

#include <map>

#include "core/singleton.h"
#include "widgets/dynamic_inter.h"

namespace qv::engine {
class SceneObject;
}

namespace qv {

class UIDynamicAtlas;

/// Owns one atlas packed at run time per kind, and the hidden root of their page objects.
class QV_SCRIPT UIDynamicAtlasManager final : public Singleton<UIDynamicAtlasManager>,
                                              public widgets::IPXDynamicAtlasManager {
public:
    UIDynamicAtlasManager() = default;

    /// Made on first use: the icon atlas for `DynamicType::DY_ICON`, with 2048 pages; any other kind has 1024 pages.
    Ref<widgets::IPXDynamicAtlas> GetAtals(int type) override;
    /// Makes the icon atlas now, so that it fetches its list early.
    void InitIconAtlas();
    /// Makes the root of the pages, unless it stands.
    void Init();
    /// Destroys every atlas. The root and the page objects stay.
    void DestroyAtlases();

    /// A new page object under the root: an atlas of the widget library named for the side and the page's number.
    QV_NATIVE Ref<widgets::UIAtlas> AllocateNewAtlas(int atlasSize, int index);

private:
    std::map<int, Ref<UIDynamicAtlas>> mDynamicAtlasMaths;
    Ref<engine::SceneObject> mParent;
};

}  // namespace qv
