/*
 * Turns separated texts into lists, sets and dictionaries, and does small sums on numbers, bytes
 * and points. In most splitters `Parts` cuts the text, `Read` converts each piece and a `Collect`
 * helper fills the container. Pieces that do not convert are left out rather than replaced, so an
 * index in a result need not match the place in the text. The line functions differ in that they
 * hand out the list in `TempData` itself, not a copy.
 */
#include "scene/grid/utility_main_math.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "base/numbers.h"
#include "base/text.h"
#include "base/unicode.h"
#include "core/utility/temp_data.h"
#include "scene/grid/cs_mesh.h"

namespace qv {
namespace {

using engine::Vector2;

// `Split` gives one empty part for an empty text, which is why that case is handled first. The
// parts are views into `text`, so it must outlive them.
std::vector<std::string_view> Parts(std::string_view text, char16_t separator) {
    if (text.empty()) return {};
    return Split(text, ToUtf8({&separator, 1}));
}

/// The part as a `T`, if it is one.
template <class T>
std::optional<T> Read(std::string_view part) {
    // Any text is a valid string, so this branch always yields an item, even an empty one; only
    // the numeric branch can yield none.
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(part);
    } else {
        return TryParse<T>(part);
    }
}

template <class T, class Collection>
void AddEach(const std::vector<std::string_view>& parts, Collection& collection) {
    for (const std::string_view part : parts) {
        if (auto item = Read<T>(part)) collection.Add(std::move(*item));
    }
}

template <class T, class Collection = List<T>>
Ref<Collection> Collect(const std::vector<std::string_view>& parts) {
    auto collection = New<Collection>();
    AddEach<T>(parts, *collection);
    return collection;
}

template <class T>
Ref<List<Ref<List<T>>>> CollectLists(std::string_view text, char16_t outer, char16_t inner) {
    auto lists = New<List<Ref<List<T>>>>();
    // Not `Parts`: an empty part is a list of one empty text.
    const std::string separator = ToUtf8({&inner, 1});
    // With '#' outside and '_' inside, "1_2#3" gives the lists [1, 2] and [3]. An outer part
    // without any number still adds an empty list, so the outer positions match the text.
    for (const std::string_view part : Parts(text, outer)) lists->Add(Collect<T>(Split(part, separator)));
    return lists;
}

template <class V>
Ref<Dictionary<int, V>> CollectPairs(std::string_view text, char16_t outer, char16_t inner) {
    auto pairs = New<Dictionary<int, V>>();
    for (const std::string_view part : Parts(text, outer)) {
        const auto fields = Parts(part, inner);
        // Fields after the second are ignored: with '_' inside, "4_7_9" maps 4 to 7.
        if (fields.size() < 2) continue;
        const auto key = Read<int>(fields[0]);
        const auto value = Read<V>(fields[1]);
        if (key && value) pairs->TryAdd(*key, *value);
    }
    return pairs;
}

}  // namespace

std::vector<std::string> UtilityMainMath::StrToStrArr(std::string_view str, char16_t divide) {
    const auto parts = Parts(str, divide);
    return {parts.begin(), parts.end()};
}

Ref<List<Ref<List<std::string>>>> UtilityMainMath::SplitStringToStringLists(std::string_view str, char16_t split1,
                                                                            char16_t split2) {
    return CollectLists<std::string>(str, split1, split2);
}

Ref<List<Ref<List<int>>>> UtilityMainMath::SplitStringToIntLists(std::string_view str, char16_t split1,
                                                                 char16_t split2) {
    return CollectLists<int>(str, split1, split2);
}

Ref<List<int>> UtilityMainMath::SplitStringToIntList(std::string_view str, char16_t split) {
    return Collect<int>(Parts(str, split));
}

Ref<List<std::int64_t>> UtilityMainMath::SplitStringToLongList(std::string_view str, char16_t split) {
    return Collect<std::int64_t>(Parts(str, split));
}

void UtilityMainMath::SplitStringToIntList(std::string_view str, char16_t split, List<int>& list) {
    list.Clear();
    AddEach<int>(Parts(str, split), list);
}

void UtilityMainMath::SplitStringToLongList(std::string_view str, char16_t split, List<std::int64_t>& list) {
    list.Clear();
    AddEach<std::int64_t>(Parts(str, split), list);
}

Ref<Dictionary<int, int>> UtilityMainMath::SplitStringToIntDic(std::string_view str, char16_t split1, char16_t split2) {
    return CollectPairs<int>(str, split1, split2);
}

Ref<Dictionary<int, std::string>> UtilityMainMath::SplitStringToIntStrDic(std::string_view str, char16_t split1,
                                                                          char16_t split2) {
    return CollectPairs<std::string>(str, split1, split2);
}

Ref<List<Vector2>> UtilityMainMath::SplitToVec2List(std::string_view str, char16_t split) {
    auto points = New<List<Vector2>>();
    const auto parts = Parts(str, split);
    // A left-over last part is ignored, and a pair is dropped whole if either half is no number:
    // "1,2,x,4,5" gives only (1, 2).
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const auto x = Read<int>(parts[i]);
        const auto y = Read<int>(parts[i + 1]);
        if (x && y) points->Add(Vector2(*x, *y));
    }
    return points;
}

Ref<Set<int>> UtilityMainMath::SplitToHashSetInt(std::string_view str, char16_t split) {
    return Collect<int, Set<int>>(Parts(str, split));
}

float UtilityMainMath::GetSundryFloatValue(std::string_view str) {
    // Without a 'd', `find` returns `npos` and `substr` keeps the whole text. "2.5d7" gives 2.5.
    return TryParse<float>(str.substr(0, str.find('d'))).value_or(0);
}

int UtilityMainMath::ReadInt(const Bytes& mirroyBytes, int offset) {
    // Four bytes are needed, so the last offset that can be read is the length less 4.
    if (offset >= mirroyBytes.Length() - 3) return 0;
    std::uint32_t bits = 0;
    // Each byte is widened to unsigned before the shift, so that the top byte cannot overflow a
    // signed int. The bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t{mirroyBytes[offset + i]} << (8 * i);
    return static_cast<int>(bits);
}

int UtilityMainMath::TableSizeFor(int cap) {
    // The clamp makes zero and negative input give 1, and keeps the result within an int. 16 stays
    // 16, and 17 becomes 32.
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::clamp(cap, 1, 1 << 30))));
}

float UtilityMainMath::GetCross(Vector2 a, Vector2 b, Vector2 p) {
    // The cross product of a-to-b and a-to-p. For a = (0, 0), b = (1, 0) and p = (0, 1) it is 1 *
    // 1 - 0 * 0 = 1.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool UtilityMainMath::IsPointIn(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2 p) {
    // Each product pairs two opposite edges and asks whether `p` lies on the same side of both.
    // The corners must go round the shape in order, but either direction works, since only equal
    // signs matter.
    return GetCross(a, b, p) * GetCross(c, d, p) >= 0 && GetCross(b, c, p) * GetCross(d, a, p) >= 0;
}

bool UtilityMainMath::IsPointInPolygon(Vector2 point, const List<Vector2>& polygon) {
    if (polygon.IsEmpty()) return false;
    bool inside = false;
    Vector2 previous = polygon.Span().back();
    for (const Vector2 vertex : polygon.Span()) {
        // Using the same strict comparison for both ends counts a vertex that lies on the row
        // consistently for the two edges that meet there. It also rules out level edges, so the
        // division by `edge.y` below never meets zero.
        const bool spansRow = (point.y < previous.y) != (point.y < vertex.y);
        const Vector2 edge = previous - vertex;
        // Counts the edges that cross the row to the right of the point. In a square from (0, 0)
        // to (4, 4), the point (1, 1) has only the edge at x = 4 to its right: one flip, so it is
        // inside.
        if (spansRow && point.x - vertex.x < edge.x * (point.y - vertex.y) / edge.y) inside = !inside;
        previous = vertex;
    }
    return inside;
}

Ref<List<engine::Vector3>> UtilityMainMath::SampleLine(Vector2 from, Vector2 to, int distance) {
    using Point = glm::vec<2, std::int64_t>;
    if (distance <= 0) return nullptr;
    TempData::ClearV3List();

    Point point(Truncate(from.x), Truncate(from.y));
    const Point span = Point(Truncate(to.x), Truncate(to.y)) - point;
    const auto length = Truncate<std::int64_t>(glm::length(glm::dvec2(span)));
    // Equal ends give length 0, so the loop and its division do not run and the list gains no
    // points. From (0, 0) to (100, 0) with distance 30, `covered` runs through 0, 30, 60 and 90,
    // giving x = 30, 60, 90 and 120.
    for (std::int64_t covered = 0; covered < length; covered += distance) {
        point += span * std::int64_t{distance} / length;
        TempData::V3List->Add(engine::Vector3(point, 0));
    }
    return TempData::V3List;
}

Ref<List<engine::Vector3>> UtilityMainMath::GetLinePointList(int x1, int y1, int x2, int y2, int distance) {
    const Ref<CSMesh> mesh = CSMesh::Instance();
    const Ref<CSCell> from = mesh->getCell(x1, y1);
    const Ref<CSCell> to = mesh->getCell(x2, y2);
    if (!from || !to) return nullptr;
    return SampleLine(from->LocalPosition2(), to->LocalPosition2(), distance);
}

}  // namespace qv
