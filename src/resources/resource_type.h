#pragma once

#include <string_view>

#include "base/script.h"

namespace qv {

/// The kinds of resource file. A kind travels as a plain number, so one that is not named here must be expected.
class QV_SCRIPT ResourceType {
public:
    ResourceType() = delete;

    static constexpr int None = 0;
    static constexpr int PlayerAtlas = 1;
    static constexpr int MonsterAtlas = 2;
    static constexpr int NpcAtlas = 3;
    static constexpr int WeaponAtlas = 4;
    static constexpr int MountAtlas = 5;
    static constexpr int Effect = 6;
    static constexpr int Skill = 7;
    static constexpr int SkillAtlas = 8;
    static constexpr int TableBytes = 9;
    static constexpr int Map = 10;
    static constexpr int MapBytes = 11;
    static constexpr int MiniMap = 12;
    static constexpr int WingAtlas = 13;
    static constexpr int Audio = 14;
    static constexpr int UIMount = 15;
    static constexpr int ScaleMap = 16;
    static constexpr int UIEffect = 17;
    static constexpr int UIWing = 18;
    static constexpr int UIPlayer = 19;
    static constexpr int UIWeapon = 20;
    static constexpr int ResourceRes = 22;
    static constexpr int UIDynamicIcon = 23;
    static constexpr int UIMonster = 24;
    static constexpr int HairAtlas = 25;
    static constexpr int UIHair = 26;
    static constexpr int UIIcon = 27;
};

/// Who asks for a resource. Every request names one, and none is treated differently.
class QV_SCRIPT ResourceAssistType {
public:
    ResourceAssistType() = delete;

    static constexpr int None = 0;
    static constexpr int OtherPet = 1;
    static constexpr int Player = 2;
    static constexpr int Monster = 3;
    static constexpr int Terrain = 4;
    static constexpr int NPC = 5;
    static constexpr int CharactarPet = 6;
    static constexpr int Charactar = 7;
    static constexpr int UI = 8;
    static constexpr int QueueDeal = 9;
    static constexpr int ForceLoad = 10;
};

/// Where the files of one kind lie, and how they are loaded and released.
struct ResourceKind {
    /// What a completed load keeps.
    enum class Content { FirstAsset, Bundle, Bytes };
    /// What one release takes. Files that lose one reference at a time also outlast a scene change.
    enum class Release { AllReferences, OneReference };

    /// A number that names no kind is treated as `ResourceType::None`.
    static const ResourceKind& Of(int type);

    /// Below the download data folder, with a "/" at its end unless it is empty.
    std::string_view folder;
    Content content = Content::FirstAsset;
    Release release = Release::AllReferences;
    bool isUi = false;
};

}  // namespace qv
