// `CSMisc`: the tables and values that avatars share.
#include <utility>

#include "core/cs_misc.h"
#include "resources/resource_type.h"

namespace qv {
namespace {

// `V` cannot be deduced from nested braces, so callers name it, as in `TableOf<int>`.
template <class V>
Ref<Dictionary<int, V>> TableOf(std::initializer_list<std::pair<int, V>> entries) {
    auto table = New<Dictionary<int, V>>();
    for (const auto& entry : entries) table->Add(entry.first, entry.second);
    return table;
}

/// An empty table by motion for each of the avatar kinds.
template <class V>
auto EmptyByMotion(std::initializer_list<int> avatarTypes) {
    // Every kind gets an inner table of its own, so filling one leaves the others as they are.
    auto table = New<Dictionary<int, Ref<Dictionary<int, V>>>>();
    for (const int avatarType : avatarTypes) table->Add(avatarType, New<Dictionary<int, V>>());
    return table;
}

}  // namespace

// Several kinds share a load type: guards and triggers load as monsters, and `RoleMonster` as a
// player. A kind that is not listed, such as `FakeNPC`, has no entry, and a reader must allow for
// that.
const Ref<Dictionary<int, int>> CSMisc::avatarLoadProriDic = TableOf<int>({
    {EAvatarType::MainPlayer, ResourceAssistType::Charactar},
    {EAvatarType::Monster, ResourceAssistType::Monster},
    {EAvatarType::Guard, ResourceAssistType::Monster},
    {EAvatarType::Trigger, ResourceAssistType::Monster},
    {EAvatarType::NPC, ResourceAssistType::NPC},
    {EAvatarType::Pet, ResourceAssistType::CharactarPet},
    {EAvatarType::Player, ResourceAssistType::Player},
    {EAvatarType::RoleMonster, ResourceAssistType::Player},
});

// Holds entries for the listed motions only; a lookup of another one finds nothing.
const Ref<Dictionary<int, int>> CSMisc::motionNamsCount = TableOf<int>({
    {CSMotion::Stand, 4},
    {CSMotion::Run, 6},
    {CSMotion::RunToStand, 10},
    {CSMotion::Born, 10},
    {CSMotion::Walk, 6},
    {CSMotion::Dead, 4},
    {CSMotion::Mining, 6},
    {CSMotion::Ready, 1},
    {CSMotion::Attack8, 6},
    {CSMotion::Attack9, 6},
});

// `const` fixes the reference and not the contents: the inner tables start empty, and entries can
// still be added.
const Ref<Dictionary<int, Ref<Dictionary<int, float>>>> CSMisc::partsFrameRate =
    EmptyByMotion<float>({EAvatarType::MainPlayer, EAvatarType::Player, EAvatarType::Monster, EAvatarType::Guard,
                          EAvatarType::Pet, EAvatarType::NPC, EAvatarType::RoleMonster, EAvatarType::FakeNPC});

// Has no table for `FakeNPC`, unlike `partsFrameRate`, so code that walks both cannot take the
// kinds of one for the other.
const Ref<Dictionary<int, Ref<Dictionary<int, int>>>> CSMisc::partsFPS =
    EmptyByMotion<int>({EAvatarType::MainPlayer, EAvatarType::Player, EAvatarType::Monster, EAvatarType::NPC,
                        EAvatarType::Pet, EAvatarType::Guard, EAvatarType::RoleMonster});

// The same for every skill; the id is not read.
float CSMisc::SkillStandDelay(int /*skillID*/) {
    return 4;
}

}  // namespace qv
