#pragma once

#include <string>

#include "base/dictionary.h"

namespace qv {

/// How each kind of floating combat text looks. The table of those kinds fills it; built-in looks stand in for the
/// rest.
class QV_SCRIPT AtlasLabelUtil {
public:
    AtlasLabelUtil() = delete;

    static inline Ref<Dictionary<int, int>> DamageNumDic = New<Dictionary<int, int>>();
    static inline Ref<Dictionary<int, std::string>> DamageTextDic = New<Dictionary<int, std::string>>();
    static inline Ref<Dictionary<int, std::string>> DamageOperatorTypeDic = New<Dictionary<int, std::string>>();

    /// The first call for a kind wins.
    static void AddTextType(int textType, int num, const std::string& text, const std::string& operatorType);

    /// The style of its digits.
    static int GetNumType(int textType);
    /// The sprite of its word; empty if it has none.
    static std::string GetTextName(int textType);
    static std::string GetOperatorType(int textType) { return DamageOperatorTypeDic->GetOrDefault(textType); }
};

}  // namespace qv
