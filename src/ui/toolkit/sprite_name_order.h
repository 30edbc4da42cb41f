#pragma once

#include <string>
#include <vector>

namespace qv {

/// Sorts frame names as the scripts' runtime compares texts by default, not by their bytes: letters are compared
/// without their case first, punctuation comes before digits and digits before letters, and only then does lower
/// case come before upper case. So "run_10" comes before "run_2", and "a2" before "B1".
void SortSpriteNames(std::vector<std::string>& names);

/// Below 0, 0 or above 0, in the order of `SortSpriteNames`.
int CompareSpriteNames(const std::string& left, const std::string& right);

}  // namespace qv
