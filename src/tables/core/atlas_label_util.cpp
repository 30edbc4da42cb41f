/*
 * Answers how a kind of combat text looks from two sources: what `AddTextType` entered in the
 * shared dictionaries, then a fixed list. Style and word fall back separately, but operator types
 * have no built-in list.
 */
#include "tables/core/atlas_label_util.h"

#include <string_view>

namespace qv {
namespace {

struct Look {
    int kind = 0;
    int numberStyle = 0;
    // Views a string literal, so copies of a `Look` stay valid.
    std::string_view word;
};

constexpr Look kBuiltInLooks[] = {
    {1, 0, "jh_red"},
    {2, 4, ""},
    {4, 2, "d"},
    {7, 0, "e"},
    {8, 3, "word_damage_baoji"},
    {9, 5, "w"},
    {11, 1, "s"},
    {12, 0, "m"},
    {13, 0, "g"},
    {14, 1, "ssws"},
    {15, 1, "sswszj"},
    {16, 1, "sszj"},
    {17, 3, "wszj"},
    {18, 0, "tq"},
    {19, 0, "sswst"},
    {20, 0, "sswszjt"},
    {21, 0, "sszjt"},
    {22, 0, "wszjt"},
    {23, 0, "wst"},
    {24, 0, "zjt"},
    {25, 0, "lmyj"},
    {26, 0, "word_damage_zhiming"},
    {27, 0, "word_damage_zhansha"},
    {28, 4, "xixue"},
};

Look BuiltInLook(int kind) {
    for (const Look& look : kBuiltInLooks) {
        if (look.kind == kind) return look;
    }
    // A kind not listed, such as 3, gets style 0 and no word.
    return {};
}

}  // namespace

void AtlasLabelUtil::AddTextType(int textType, int num, const std::string& text, const std::string& operatorType) {
    DamageNumDic->TryAdd(textType, num);
    DamageTextDic->TryAdd(textType, text);
    DamageOperatorTypeDic->TryAdd(textType, operatorType);
}

int AtlasLabelUtil::GetNumType(int textType) {
    const int* style = DamageNumDic->Find(textType);
    return style ? *style : BuiltInLook(textType).numberStyle;
}

std::string AtlasLabelUtil::GetTextName(int textType) {
    const std::string* word = DamageTextDic->Find(textType);
    // An entered word wins even when empty, which hides the built-in one.
    return word ? *word : std::string(BuiltInLook(textType).word);
}

}  // namespace qv
