/*
 * Gives names to the integers and strings that describe avatars, their motions and the parts of
 * their models. Each class only groups constants and has its constructor deleted, so none is ever
 * instantiated. The sets are numbered independently of one another, and the compiler does not stop
 * a number of one from being passed as another. Because the same numbers arrive from outside, a
 * constant must keep its value once it is in use, and new ones take free numbers.
 */
#pragma once

#include <string_view>

#include "base/script.h"

// The kinds that avatars, effects and paths speak of. They are numbers, not enumerations, because they come from
// tables and the server as numbers and scripts compare them so: any value may turn up where one is expected.
namespace qv {

/// Clockwise from the top of the screen.
class QV_SCRIPT CSDirection {
public:
    CSDirection() = delete;

    // The order matters: `kDirectionSteps` is indexed by these numbers, so `Right_Down`, 3, picks
    // the step {1, 1}. Even numbers are straight and odd ones diagonal, and opposites lie four
    // apart, as `Up` 0 and `Down` 4.
    static constexpr int Up = 0;
    static constexpr int Right_Up = 1;
    static constexpr int Right = 2;
    static constexpr int Right_Down = 3;
    static constexpr int Down = 4;
    static constexpr int Left_Down = 5;
    static constexpr int Left = 6;
    static constexpr int Left_Up = 7;
    // Lies just past the eight steps, so `IsDirection` refuses it and `StepOf` gives {0, 0}.
    static constexpr int None = 8;
    // One past the last number, with `None` counted in; the number of real directions is 8, not
    // this.
    static constexpr int Max = 9;
};

class QV_SCRIPT CSMotion {
public:
    CSMotion() = delete;

    static constexpr int None = 0;
    static constexpr int Stand = 1;
    static constexpr int Run = 2;
    static constexpr int Dead = 3;
    static constexpr int Mining = 4;
    static constexpr int DoSmoething = 5;
    static constexpr int Walk = 6;
    static constexpr int Ready = 7;
    // The five attacks must stay consecutive, since `IsAttackMotion` tests only the two ends of
    // the range.
    static constexpr int Attack8 = 8;
    static constexpr int Attack9 = 9;
    static constexpr int Attack10 = 10;
    static constexpr int Attack11 = 11;
    static constexpr int Attack12 = 12;
    static constexpr int RunToStand = 13;
    static constexpr int StandToRun = 14;
    static constexpr int Born = 15;
    static constexpr int Max = 16;

    // Both ends count: 8 and 12 are attacks, `Ready` (7) and `RunToStand` (13) are not. A number
    // outside the table, such as -1, is simply no attack.
    static constexpr bool IsAttackMotion(int motion) { return motion >= Attack8 && motion <= Attack12; }
};

class QV_SCRIPT CSSkillAction {
public:
    CSSkillAction() = delete;

    // Not a `CSMotion`: there 6 is `Walk`, and `IsAttackMotion` would answer false for it.
    static constexpr int Attack6 = 6;
};

class QV_SCRIPT EAvatarType {
public:
    EAvatarType() = delete;

    static constexpr int None = 0;
    static constexpr int MainPlayer = 1;
    static constexpr int Player = 2;
    static constexpr int Monster = 3;
    static constexpr int NPC = 4;
    static constexpr int Pet = 5;
    static constexpr int Item = 6;
    static constexpr int Guard = 7;
    static constexpr int Trigger = 8;
    static constexpr int Grave = 9;
    static constexpr int RoleMonster = 10;
    static constexpr int FakeNPC = 11;
    // From here to `Extend_10` the number is the suffix plus ten, so `Extend_2` is 12 and
    // `Extend_10` is 20.
    static constexpr int Extend_2 = 12;
    static constexpr int Extend_3 = 13;
    static constexpr int Extend_4 = 14;
    static constexpr int Extend_5 = 15;
    static constexpr int Extend_6 = 16;
    static constexpr int Extend_7 = 17;
    static constexpr int Extend_8 = 18;
    static constexpr int Extend_9 = 19;
    static constexpr int Extend_10 = 20;
    static constexpr int Max = 21;
};

class QV_SCRIPT RoleCareer {
public:
    RoleCareer() = delete;

    static constexpr int Common = 0;
    static constexpr int Warrior = 1;
    static constexpr int Master = 2;
    static constexpr int Taoist = 3;
    // No constant has the number 4, so a loop from `Common` to `Freedom` meets one value without a
    // name.
    static constexpr int CunMin = 5;
    static constexpr int GongShou = 6;
    static constexpr int Freedom = 7;
};

class QV_SCRIPT Sex {
public:
    Sex() = delete;

    // Being 0, this is also what a zero-initialised field reads as; a value that means either sex
    // has to be set to `Common` explicitly.
    static constexpr int WoMan = 0;
    static constexpr int Man = 1;
    static constexpr int Common = 2;
};

class QV_SCRIPT SexString {
public:
    SexString() = delete;

    // Comparison of string views is case-sensitive, so only the lower-case spelling matches.
    static constexpr std::string_view WoMan = "woman";
    static constexpr std::string_view Man = "man";
    static constexpr std::string_view Common = "common";
};

/// A model's part slots. A shield goes into `Wing`.
class QV_SCRIPT ModelStructure {
public:
    ModelStructure() = delete;

    static constexpr int Structure = 0;
    static constexpr int Shadow = 1;
    static constexpr int Body = 2;
    static constexpr int Weapon = 3;
    static constexpr int Bottom = 4;
    static constexpr int Effect = 5;
    static constexpr int Wing = 6;
    static constexpr int Mount = 7;
    static constexpr int MountHead = 8;
    static constexpr int MountSaddle = 9;
    static constexpr int Hair = 10;
    static constexpr int Reserved = 11;
    // The slots run from 0 to 11 without a gap, so an array of `Max` elements has a place for
    // each.
    static constexpr int Max = 12;
};

/// Where a part is attached, which decides whether it is drawn before or behind the body.
class QV_SCRIPT ModelBearing {
public:
    ModelBearing() = delete;

    // These numbers are not slots of `ModelStructure`: `Body` is 1 here and 2 there, `Mount` 16
    // here and 7 there.
    static constexpr int Head = 0;
    static constexpr int Body = 1;
    static constexpr int UnderFoot = 2;
    static constexpr int Hand = 3;
    static constexpr int HandLeft = 4;
    static constexpr int HandRight = 5;
    static constexpr int Foot = 6;
    static constexpr int FootLeft = 7;
    static constexpr int FootRight = 8;
    static constexpr int Bottom = 9;
    static constexpr int Front = 10;
    static constexpr int Around = 11;
    static constexpr int Back = 12;
    static constexpr int HandRight1 = 13;
    static constexpr int HandRight2 = 14;
    static constexpr int HeadBack = 15;
    static constexpr int Mount = 16;
};

}  // namespace qv
