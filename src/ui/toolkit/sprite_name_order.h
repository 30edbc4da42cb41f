#pragma once

#include <string>
#include <vector>

namespace qv {

/// Sorts frame names as the scripts' runtime compares texts by default, not by their bytes: letters are compared
/// without their case first, symbols come before digits and digits before letters, and apostrophes and hyphens are
/// passed over; then a name with more of them at its end comes later, then lower case comes before upper case, and
/// last the apostrophes and hyphens decide. So "run_10" comes before "run_2", "a2" before "B1" and "coop" before
/// "co-op".
void SortSpriteNames(std::vector<std::string>& names);

/// Below 0, 0 or above 0, in the order of `SortSpriteNames`.
int CompareSpriteNames(const std::string& left, const std::string& right);

}  // namespace qv
