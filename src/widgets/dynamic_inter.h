#pragma once

#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/script.h"

// How widgets reach the atlases that are packed at run time, which belong to a higher layer.
namespace qv::widgets {

class UIAtlas;

/// Gets the page that holds the sprite, or null if its image was unusable, and the name that was asked for.
using SpriteLoadCallback = Callback<void(const Ref<UIAtlas>& atlas, const std::string& loadName)>;

class QV_SCRIPT IPXDynamicAtlas {
public:
    virtual ~IPXDynamicAtlas() = default;

    /// The answer may come before it returns, later, or never.
    virtual void GetSprite(int resType, std::string_view spriteName, SpriteLoadCallback callback) = 0;
};

class QV_SCRIPT IPXDynamicAtlasManager {
public:
    virtual ~IPXDynamicAtlasManager() = default;

    virtual Ref<IPXDynamicAtlas> GetAtals(int type) = 0;
};

class QV_SCRIPT DynamicInter {
public:
    DynamicInter() = delete;

    /// Null until start-up has published one.
    static inline Ref<IPXDynamicAtlasManager> IDynamicAtlasManager;
};

}  // namespace qv::widgets
