#pragma once

#include <string_view>
#include <vector>

#include "core/cs_misc.h"

// The two readings of a blocked area's `coord` text, "x_y_x_y_...".
namespace qv {

/// A cell for each pair of numbers. A pair that is no two numbers is left out, as is a lone last part.
std::vector<CSMisc::Dot2> ListedCells(std::string_view coord);

/// The cells of a door, whose edges run from the first point to the second and from the fourth to the third; none if
/// there are fewer points, or one of them is no two numbers. The two edges advance in turn, each until it shares a row
/// or a column with its end, so the first point is among the cells and the fourth is not. No cell comes twice.
std::vector<CSMisc::Dot2> DoorCells(std::string_view coord);

}  // namespace qv
