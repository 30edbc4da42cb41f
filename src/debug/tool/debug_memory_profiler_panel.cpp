/*
 * Takes a census of live engine objects on request and shows it as a table, with likely duplicates
 * in yellow. TakeSample does all the gathering, sorting and marking and stores the outcome in the
 * members; DrawContent only formats that outcome, so the figures stay as they were until the
 * button is pressed again. Whether m_SampleTime is set tells the page if there is a sample to
 * show.
 */
#include "debug/tool/debug_memory_profiler_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "debug/tool/debug_tool_util.h"
#include "debug/tool/reading_order.h"
#include "engine/gui/gui.h"

namespace qv {

using engine::Gui;

namespace {

constexpr float kButtonHeight = 30;
constexpr float kSizeWidth = 80;

// "A.B.Mesh" gives "Mesh"; a name without a dot is returned whole.
std::string ShortClassName(const std::string& name) {
    const std::size_t cut = name.find_last_of('.');
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

std::string Marked(const std::string& text, bool highlight) {
    return highlight ? "<color=yellow>" + text + "</color>" : text;
}

}  // namespace

// Leaves mKind empty, which TakeSample takes as a request for the census of all objects.
DebugMemoryProfilerPanel::DebugMemoryProfilerPanel(std::string_view kindName) : mKindName(kindName) {}

DebugMemoryProfilerPanel::DebugMemoryProfilerPanel(engine::ObjectKind kind, std::string_view kindName)
    : mKind(kind), mKindName(kindName) {}

// The duplicate pass in TakeSample compares neighbours only, so it depends on this order covering
// size, class and name. Equal entries must give false, as std::sort requires.
bool DebugMemoryProfilerPanel::SampleComparer(const Sample& a, const Sample& b) {
    if (a.Size != b.Size) return a.Size > b.Size;
    if (a.Type != b.Type) return reading_order::Before(a.Type, b.Type);
    return reading_order::Before(a.Name, b.Name);
}

std::string DebugMemoryProfilerPanel::GetSizeString(std::int64_t size) {
    return size < 1024 ? fmt::format("{} Bytes", size) : DebugToolUtil::GetSizeString(size);
}

void DebugMemoryProfilerPanel::TakeSample() {
    m_SampleTime = DateTime::Now();
    // The totals are added up in the loops below, so they must start from zero on each sample.
    m_SampleSize = 0;
    m_DuplicateSampleSize = 0;
    m_DuplicateSimpleCount = 0;
    m_Samples.clear();
    const auto objects = mKind ? engine::Census::OfKind(*mKind) : engine::Census::All();
    for (const Ref<engine::EngineObject>& object : objects) {
        if (!object) continue;
        const std::int64_t size = object->MemoryBytes();
        m_SampleSize += size;
        m_Samples.push_back({object->Name(), ShortClassName(object->ClassName()), size, false});
    }
    std::sort(m_Samples.begin(), m_Samples.end(), SampleComparer);
    // Starts at 1 because each entry is compared with the one before it. Of three equal entries of
    // 2048 bytes the second and third are marked, giving a count of 2 and 4096 duplicate bytes;
    // the first counts as the original.
    for (std::size_t i = 1; i < m_Samples.size(); ++i) {
        Sample& sample = m_Samples[i];
        const Sample& before = m_Samples[i - 1];
        if (sample.Name != before.Name || sample.Type != before.Type || sample.Size != before.Size) continue;
        sample.Highlight = true;
        m_DuplicateSampleSize += sample.Size;
        ++m_DuplicateSimpleCount;
    }
}

void DebugMemoryProfilerPanel::DrawContent() {
    Gui::Label(fmt::format("<b>{} Runtime Memory Information</b>", mKindName));
    Gui::BeginBox();
    // Handled before the check below, so the new sample appears in the same draw.
    if (Gui::Button(fmt::format("Take Sample for {}", mKindName), 0, kButtonHeight)) TakeSample();
    if (!m_SampleTime) {
        Gui::Label(fmt::format("<b>Please take sample for {} first.</b>", mKindName));
        // The box opened above has to be closed on this early way out too.
        Gui::EndBox();
        return;
    }
    const std::string obtained =
        fmt::format("{} {}s ({}) obtained at {}", m_Samples.size(), mKindName, GetSizeString(m_SampleSize),
                    m_SampleTime->ToString("yyyy-MM-dd HH:mm:ss"));
    if (m_DuplicateSimpleCount <= 0) {
        Gui::Label("<b>" + obtained + ".</b>");
    } else {
        Gui::Label(fmt::format("<b>{}, while {} {}s ({}) might be duplicated.</b>", obtained, m_DuplicateSimpleCount,
                               mKindName, GetSizeString(m_DuplicateSampleSize)));
    }
    if (!m_Samples.empty()) {
        Gui::BeginHorizontal();
        // The name column gets what the two fixed columns and the two gaps between the three leave
        // over; the rows below repeat the sum to stay aligned.
        Gui::Label(fmt::format("<b>{} Name</b>", mKindName),
                   Gui::AvailableWidth() - TITLE_WIDTH - kSizeWidth - 2 * Gui::Spacing());
        Gui::Label("<b>Type</b>", TITLE_WIDTH);
        Gui::Label("<b>Size</b>", kSizeWidth);
        Gui::EndHorizontal();
    }
    // Only the rows are limited, to the largest objects: with 500 sampled, 300 are listed while
    // the heading still counts 500.
    const int shown = std::min(static_cast<int>(m_Samples.size()), ShowSampleCount);
    for (int i = 0; i < shown; ++i) {
        const Sample& sample = m_Samples[static_cast<std::size_t>(i)];
        Gui::BeginHorizontal();
        Gui::Label(Marked(sample.Name, sample.Highlight),
                   Gui::AvailableWidth() - TITLE_WIDTH - kSizeWidth - 2 * Gui::Spacing());
        Gui::Label(Marked(sample.Type, sample.Highlight), TITLE_WIDTH);
        Gui::Label(Marked(GetSizeString(sample.Size), sample.Highlight), kSizeWidth);
        Gui::EndHorizontal();
    }
    Gui::EndBox();
}

}  // namespace qv
