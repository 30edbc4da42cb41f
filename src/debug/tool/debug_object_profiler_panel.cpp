/*
 * Takes snapshots of the live objects of the shown kinds, grouped by class and then by name and
 * description, and works out how each differs from the one before. TakeSample appends one element
 * to m_TimeSamples and one to m_CompareTimeSamples, so a single index selects from both and
 * shownSample picks the list by m_Compare. On each draw the snapshot list comes first and then the
 * content of the selected one, which can be narrowed to one class with pages or saved as Markdown.
 * In a difference, negative counts and sizes stand for what went away.
 */
#include "debug/tool/debug_object_profiler_panel.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <fmt/format.h>

#include "base/numbers.h"
#include "debug/tool/debug_tool_util.h"
#include "engine/audio/audio_clip.h"
#include "engine/gui/gui.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/world/time.h"

namespace qv {

using engine::Gui;

namespace {

constexpr float kListWidth = 250;

// Sorts by magnitude, so that in a comparison a loss of 5000 bytes comes before a gain of 3000.
// Entries of equal magnitude keep their order.
template <class Entry>
void SortBySize(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return DebugToolUtil::Abs(a.size) > DebugToolUtil::Abs(b.size);
    });
}

// The pointer leads into the vector and holds only until the vector grows or is reordered; null
// means that nothing matched.
template <class Entry, class Matches>
Entry* Find(std::vector<Entry>& entries, Matches matches) {
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    return found == entries.end() ? nullptr : &*found;
}

template <class Entry, class Matches>
const Entry* Find(const std::vector<Entry>& entries, Matches matches) {
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    return found == entries.end() ? nullptr : &*found;
}

// Names and descriptions hold no NUL.
std::string EntryKey(const DebugObjectProfilerPanel::Sample& sample) {
    // The separator keeps pairs apart that would otherwise join to the same text, such as "ab"
    // with "c" and "a" with "bc".
    return sample.name + '\0' + sample.desc;
}

/// Where each entry of a list is, by its name and description: a census is too long for searching it.
std::unordered_map<std::string, std::size_t> IndexOf(const std::vector<DebugObjectProfilerPanel::Sample>& samples) {
    std::unordered_map<std::string, std::size_t> index;
    // If a key occurs twice, try_emplace keeps the position of the first.
    for (std::size_t i = 0; i < samples.size(); ++i) index.try_emplace(EntryKey(samples[i]), i);
    return index;
}

// Counts and sizes that a script passes to the differences may lie at either end of their range: they wrap, as the
// scripts' own sums do, where overflowing stopped a sanitized build.
template <class T>
T Less(T value, T taken) {
    return WrappingSubtract(value, taken);
}

template <class T>
T Negated(T value) {
    // The lowest value of a signed type has no positive counterpart, so by wrapping it comes back
    // unchanged.
    return WrappingSubtract(T{}, value);
}

// The lambda refers to the caller's string without copying it, so that string must live as long as
// the search.
auto SameType(const std::string& type) {
    return [&](const DebugObjectProfilerPanel::TypeSample& other) { return other.type == type; };
}

}  // namespace

// The description is part of an entry's key: two textures with one name but different dimensions
// are listed apart. A null object or a type not tested here gives empty text.
std::string DebugObjectProfilerPanel::GetObjectDesc(const Ref<engine::EngineObject>& obj) {
    if (!obj) return {};
    if (const auto clip = As<engine::AudioClip>(obj)) return fmt::format("{:.2f}s", clip->Length());
    if (const auto material = As<engine::Material>(obj)) {
        return material->GetShader() ? material->GetShader()->Name() : std::string();
    }
    if (const auto mesh = As<engine::Mesh>(obj)) return fmt::format("{}vs", mesh->VertexCount());
    // Every texture here holds four bytes a pixel.
    if (const auto texture = As<engine::Texture>(obj)) {
        return fmt::format("RGBA32 {}x{}", texture->Width(), texture->Height());
    }
    return {};
}

bool DebugObjectProfilerPanel::IsObjectShow(const engine::EngineObject& obj) {
    return std::find(std::begin(SHOW_TYPES), std::end(SHOW_TYPES), obj.CensusKind()) != std::end(SHOW_TYPES);
}

std::string DebugObjectProfilerPanel::ShortName(const std::string& type) {
    // Matches either character and not a sequence, so both "qv::Mesh" and "qv.Mesh" give "Mesh".
    const std::size_t cut = type.find_last_of(".:");
    return cut == std::string::npos ? type : type.substr(cut + 1);
}

void DebugObjectProfilerPanel::TakeSample() {
    TimeSample snapshot;
    // Whole seconds, rounded to the nearest: 12.6 becomes 13.
    snapshot.time = static_cast<int>(std::lround(engine::Time::RealNow()));
    // Maps a class name to its position in snapshot.typeSamples. The vector below runs parallel to
    // that list: entries[i] maps the keys of typeSamples[i] to positions in its samples. Both must
    // grow together, and the positions hold only while nothing is sorted.
    std::unordered_map<std::string, std::size_t> types;
    std::vector<std::unordered_map<std::string, std::size_t>> entries;
    for (const Ref<engine::EngineObject>& object : engine::Census::All()) {
        if (!object || !IsObjectShow(*object)) continue;
        const std::string type = object->ClassName();
        const std::int64_t size = object->MemoryBytes();
        ++snapshot.count;
        snapshot.size += size;
        // The present size is the position that the push below will fill, so it can be stored
        // before the element exists.
        const auto [typeAt, newType] = types.try_emplace(type, snapshot.typeSamples.size());
        if (newType) {
            snapshot.typeSamples.push_back(TypeSample{type, 0, 0, {}});
            entries.emplace_back();
        }
        // Taken again for each object, because a push for a new class may move the whole list.
        TypeSample& typeSample = snapshot.typeSamples[typeAt->second];
        ++typeSample.count;
        typeSample.size += size;
        // Starts at zero, so that the first object of an entry and the later ones go through the
        // same additions.
        const Sample key{object->Name(), GetObjectDesc(object), 0, 0};
        const auto [entryAt, newEntry] = entries[typeAt->second].try_emplace(EntryKey(key), typeSample.samples.size());
        if (newEntry) typeSample.samples.push_back(key);
        Sample& sample = typeSample.samples[entryAt->second];
        ++sample.count;
        sample.size += size;
    }
    // Sorting has to wait until all objects are counted, since it makes the stored positions
    // meaningless.
    SortBySize(snapshot.typeSamples);
    for (TypeSample& typeSample : snapshot.typeSamples) SortBySize(typeSample.samples);
    // Must come before the push below: until then back() is still the previous snapshot, and this
    // one has not been moved from. The first snapshot has nothing before it and is stored as its
    // own comparison, which keeps both lists equally long.
    m_CompareTimeSamples.push_back(m_TimeSamples.empty() ? snapshot
                                                         : CompareTimeSample(m_TimeSamples.back(), snapshot));
    m_TimeSamples.push_back(std::move(snapshot));
    m_SelecedTimeSample = static_cast<int>(m_TimeSamples.size()) - 1;
}

// Carries the time of the newer snapshot. The totals are subtracted directly and not summed from
// the lists, so they also include changes in entries that the lists leave out.
DebugObjectProfilerPanel::TimeSample DebugObjectProfilerPanel::CompareTimeSample(const TimeSample& older,
                                                                                 const TimeSample& newer) {
    return {newer.time, Less(newer.count, older.count), Less(newer.size, older.size),
            CompareTypeSamples(older.typeSamples, newer.typeSamples)};
}

std::vector<DebugObjectProfilerPanel::TypeSample> DebugObjectProfilerPanel::CompareTypeSamples(
    const std::vector<TypeSample>& older, const std::vector<TypeSample>& newer) {
    std::vector<TypeSample> result;
    for (const TypeSample& b : newer) {
        // Starts with the newer figures, which stand unchanged when the class was absent before:
        // all of it is then a gain.
        TypeSample d{b.type, b.count, b.size, b.samples};
        if (const TypeSample* a = Find(older, SameType(b.type))) {
            d.count = Less(d.count, a->count);
            d.size = Less(d.size, a->size);
            d.samples = CompareSamples(a->samples, b.samples);
        }
        // A class without any entry left after the comparison is dropped, even if its total size
        // differs.
        if (!d.samples.empty()) result.push_back(std::move(d));
    }
    for (const TypeSample& a : older) {
        if (Find(newer, SameType(a.type))) continue;
        // A class that vanished with 3 objects and 600 bytes appears as -3 and -600, and its
        // entries are negated in the same way.
        TypeSample gone{a.type, Negated(a.count), Negated(a.size), {}};
        for (const Sample& sample : a.samples)
            gone.samples.push_back({sample.name, sample.desc, Negated(sample.count), Negated(sample.size)});
        result.push_back(std::move(gone));
    }
    SortBySize(result);
    return result;
}

std::vector<DebugObjectProfilerPanel::Sample> DebugObjectProfilerPanel::CompareSamples(
    const std::vector<Sample>& older, const std::vector<Sample>& newer) {
    std::vector<Sample> result;
    // Built once for each side, so that every lookup below avoids a scan through the other list.
    const std::unordered_map<std::string, std::size_t> olderIndex = IndexOf(older);
    const std::unordered_map<std::string, std::size_t> newerIndex = IndexOf(newer);
    for (const Sample& b : newer) {
        // An entry that went from 2 objects with 200 bytes to 5 with 500 becomes 3 and 300; one
        // that is new keeps its figures.
        Sample d = b;
        if (const auto a = olderIndex.find(EntryKey(b)); a != olderIndex.end()) {
            d.count = Less(d.count, older[a->second].count);
            d.size = Less(d.size, older[a->second].size);
        }
        // An entry whose count stayed is left out, whatever its size did.
        if (d.count != 0) result.push_back(std::move(d));
    }
    for (const Sample& a : older) {
        // Entries found only in the older list are added as losses.
        if (!newerIndex.contains(EntryKey(a))) result.push_back({a.name, a.desc, Negated(a.count), Negated(a.size)});
    }
    SortBySize(result);
    return result;
}

// Gives null when the selection lies outside the list, as when no sample has been taken. Otherwise
// the pointer leads into a member vector, so it must not be kept across TakeSample, which may move
// the elements.
const DebugObjectProfilerPanel::TimeSample* DebugObjectProfilerPanel::shownSample() const {
    if (m_SelecedTimeSample < 0 || m_SelecedTimeSample >= static_cast<int>(m_TimeSamples.size())) return nullptr;
    const auto index = static_cast<std::size_t>(m_SelecedTimeSample);
    return m_Compare ? &m_CompareTimeSamples[index] : &m_TimeSamples[index];
}

// Returns the path written to, or empty text if WriteExport reports failure.
std::string DebugObjectProfilerPanel::SaveTimeSample(const TimeSample& timeSample, bool compare) {
    std::string text = fmt::format("### Total:{} Objects ({}) at {}s", timeSample.count,
                                   DebugToolUtil::GetSizeString(timeSample.size), timeSample.time);
    for (const TypeSample& type : timeSample.typeSamples) {
        // The empty line before the header row separates the table from the list item, which
        // Markdown needs to recognise it as a table.
        text += fmt::format("\n----\n * {} {} ({})\n\n| Name | Desc | Count | Size |\n| - | - | - | - |", type.count,
                            type.type, DebugToolUtil::GetSizeString(type.size));
        for (const Sample& sample : type.samples) {
            text += fmt::format("\n| {} | {} | {} | {} |", sample.name, sample.desc, sample.count,
                                DebugToolUtil::GetSizeString(sample.size));
        }
    }
    const std::string path = ExportPath("ObjectProfiler_", compare ? "_Compare.md" : ".md");
    return WriteExport(path, text) ? path : std::string();
}

void DebugObjectProfilerPanel::OnPanelGUI() {
    Gui::BeginHorizontal();
    DrawList();
    // Checked after DrawList, which may have just taken the first sample or changed the selection.
    // DrawContent relies on this check, as it dereferences the result without one of its own.
    if (shownSample()) DrawContent();
    Gui::EndHorizontal();
}

void DebugObjectProfilerPanel::DrawList() {
    Gui::BeginVertical();
    if (Gui::Button("Take Sample", kListWidth, 30)) TakeSample();
    Gui::BeginVertical();
    m_ListPosition = Gui::BeginScrollView(m_ListPosition, 0, true, kListWidth);
    for (int i = 0; i < static_cast<int>(m_TimeSamples.size()); ++i) {
        const TimeSample& sample = m_TimeSamples[static_cast<std::size_t>(i)];
        // The background colour is shared by whatever is drawn next, so it is cleared after each
        // row; otherwise the grey would run on past the selected one.
        if (i == m_SelecedTimeSample) Gui::backgroundColor = engine::Color::Grey();
        const std::string label =
            fmt::format("{} Objects ({}) at {}s", sample.count, DebugToolUtil::GetSizeString(sample.size), sample.time);
        if (Gui::Button(label, Gui::kFill, 0, engine::ButtonStyle::Label)) m_SelecedTimeSample = i;
        Gui::backgroundColor = engine::Color::Clear();
    }
    Gui::EndScrollView();
    Gui::EndVertical();
    Gui::EndVertical();
}

void DebugObjectProfilerPanel::DrawContent() {
    Gui::BeginVertical();
    m_ContentPosition = Gui::BeginScrollView(m_ContentPosition);
    // A copy made before the toggle is drawn, so the rows of this draw keep the mode they began
    // with and a changed mode shows from the next draw on.
    const TimeSample shown = *shownSample();
    Gui::BeginHorizontal();
    m_Compare = Gui::Toggle(m_Compare, "<b>Compare With Previous Sample</b>");
    if (Gui::Button("Save", 80)) SaveTimeSample(shown, m_Compare);
    Gui::EndHorizontal();
    for (const TypeSample& type : shown.typeSamples) {
        // An empty m_SelectedType means that all classes are listed.
        if (m_SelectedType.empty() || type.type == m_SelectedType) DrawType(type);
    }
    Gui::EndScrollView();
    Gui::EndVertical();
}

void DebugObjectProfilerPanel::DrawType(const TypeSample& type) {
    // Remembered before the button can change m_SelectedType, so that the row limit and the page
    // control below follow one mode throughout this draw.
    const bool alone = !m_SelectedType.empty();
    Gui::BeginHorizontal();
    Gui::Label(
        fmt::format("<b>{} {} ({})</b>", type.count, ShortName(type.type), DebugToolUtil::GetSizeString(type.size)));
    if (Gui::Button(alone ? "All" : "Detail", 80)) {
        if (alone) {
            m_SelectedType.clear();
        } else {
            // The page number belonged to whichever class was looked at before, so a newly chosen
            // class starts at its first page.
            m_SelectPage = 0;
            m_SelectedType = type.type;
        }
    }
    Gui::EndHorizontal();
    Gui::BeginBox();
    const auto row = [](std::string_view name, std::string_view desc, std::string_view count, std::string_view size) {
        Gui::BeginHorizontal();
        // 460 is the sum of the three fixed columns, 300 + 80 + 80, and three gaps separate the
        // four columns.
        Gui::Label(name, Gui::AvailableWidth() - 460 - 3 * Gui::Spacing());
        Gui::Label(desc, 300);
        Gui::Label(count, 80);
        Gui::Label(size, 80);
        Gui::EndHorizontal();
    };
    row("<b>Name</b>", "<b>Desc</b>", "<b>Count</b>", "<b>Size</b>");
    const int total = static_cast<int>(type.samples.size());
    // In 64 bits: a page that a script set may lie far past the last, and the number of its first entry overflowed int.
    const std::int64_t first = alone ? std::int64_t{m_SelectPage} * ShowSampleCountSelected : 0;
    // The last page may be partly filled: with 250 entries and a page size of 100, say, page 2
    // runs from 200 to 250.
    const std::int64_t end = std::min<std::int64_t>(total, first + (alone ? ShowSampleCountSelected : ShowSampleCount));
    // A negative page starts at entry 0 instead of indexing before the list, and a page past the
    // end gives no rows, because first is then not below end.
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i < end; ++i) {
        const Sample& sample = type.samples[static_cast<std::size_t>(i)];
        row(sample.name, sample.desc, std::to_string(sample.count), DebugToolUtil::GetSizeString(sample.size));
    }
    Gui::EndBox();
    // Only the view of a single class has pages; the page that DrawPage returns takes effect on
    // the next draw, as the rows are already out.
    if (alone) m_SelectPage = DrawPage(m_SelectPage, total, ShowSampleCountSelected);
}

}  // namespace qv
