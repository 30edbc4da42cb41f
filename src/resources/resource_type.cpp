/*
 * Holds a table, built at compile time, that gives each kind of resource its folder, what a load
 * keeps and how a release counts. `Of` looks a number up in it and falls back to the entry of
 * `None`.
 */
#include "resources/resource_type.h"

#include <array>

#include "base/error.h"

namespace qv {
namespace {

constexpr auto kKinds = [] {
    using enum ResourceKind::Content;
    using enum ResourceKind::Release;
    using Type = ResourceType;
    // Names the fourth value of a row; rows that leave it out are not UI.
    constexpr bool kUi = true;

    // UIIcon is the highest number, 27, so there are 28 places. A kind with a higher number needs
    // a larger array, or its row does not compile. Places without a row, such as 0 and 21, keep
    // the defaults of `ResourceKind`: no folder, first asset, all references.
    std::array<ResourceKind, Type::UIIcon + 1> kinds{};
    kinds[Type::PlayerAtlas] = {"Model/Player/", Bundle, OneReference};
    kinds[Type::MonsterAtlas] = {"Model/Monster/", Bundle, OneReference};
    kinds[Type::NpcAtlas] = {"Model/NPC/", Bundle, OneReference};
    kinds[Type::WeaponAtlas] = {"Model/Weapon/", Bundle, OneReference};
    kinds[Type::MountAtlas] = {"Model/Mount/", Bundle, OneReference};
    kinds[Type::Effect] = {"Model/Effect/", FirstAsset, AllReferences};
    kinds[Type::Skill] = {"", FirstAsset, AllReferences};
    kinds[Type::SkillAtlas] = {"Model/Skill/", FirstAsset, AllReferences};
    kinds[Type::TableBytes] = {"Table/", Bytes, AllReferences};
    kinds[Type::Map] = {"Scene/", FirstAsset, OneReference};
    // Lies below the folder of `Map` but is a kind of its own, since its files are kept as bytes
    // and one release takes all references.
    kinds[Type::MapBytes] = {"Scene/map/", Bytes, AllReferences};
    kinds[Type::MiniMap] = {"MiniMap/", FirstAsset, OneReference, kUi};
    kinds[Type::WingAtlas] = {"Model/Wing/", Bundle, OneReference};
    kinds[Type::Audio] = {"Audio/", FirstAsset, AllReferences};
    kinds[Type::UIMount] = {"Model/UIMount/", FirstAsset, OneReference, kUi};
    kinds[Type::ScaleMap] = {"ScaleMap/", FirstAsset, OneReference, kUi};
    kinds[Type::UIEffect] = {"Model/UIEffect/", FirstAsset, OneReference, kUi};
    kinds[Type::UIWing] = {"Model/UIWing/", FirstAsset, AllReferences, kUi};
    kinds[Type::UIPlayer] = {"Model/UIPlayer/", FirstAsset, OneReference, kUi};
    kinds[Type::UIWeapon] = {"Model/UIWeapon/", FirstAsset, OneReference, kUi};
    kinds[Type::ResourceRes] = {"ResourceRes/", FirstAsset, OneReference, kUi};
    kinds[Type::UIDynamicIcon] = {"Model/Dy/", Bytes, AllReferences, kUi};
    kinds[Type::UIMonster] = {"Model/UIMonster/", FirstAsset, AllReferences, kUi};
    kinds[Type::HairAtlas] = {"Model/Hair/", Bundle, OneReference};
    kinds[Type::UIHair] = {"Model/UIHair/", FirstAsset, AllReferences, kUi};
    kinds[Type::UIIcon] = {"Model/UIIcon/", FirstAsset, OneReference, kUi};
    return kinds;
}();

}  // namespace

const ResourceKind& ResourceKind::Of(int type) {
    // The number is checked before it is used as an index: 28 gives the entry of `None`, while 21
    // is in range and finds an entry with the same defaults.
    return kKinds[InRange(type, kKinds.size()) ? type : ResourceType::None];
}

}  // namespace qv
