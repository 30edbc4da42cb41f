#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "debug/tool/gui_panel.h"
#include "engine/world/engine_object.h"

namespace qv {

/// A page that samples, on request, every live engine object of one kind (or of every kind), lists them by their
/// memory from the largest down, and marks those that look loaded twice: the same name, class and size as the one
/// before.
class QV_SCRIPT DebugMemoryProfilerPanel final : public GUIScrollPanel {
public:
    static constexpr int ShowSampleCount = 300;

    /// One sampled object. It holds no reference, so that a sample keeps nothing loaded.
    struct Sample {
        std::string Name;
        /// The short name of the object's own class.
        std::string Type;
        std::int64_t Size = 0;
        bool Highlight = false;
    };

    /// Objects of every kind, shown as `kindName`.
    explicit DebugMemoryProfilerPanel(std::string_view kindName);
    DebugMemoryProfilerPanel(engine::ObjectKind kind, std::string_view kindName);

    void DrawContent() override;
    void TakeSample();

    /// The larger first; then by class, then by name, each as people read them (as the shader-variant page sorts).
    QV_NATIVE static bool SampleComparer(const Sample& a, const Sample& b);
    /// A size as the page shows it: whole bytes below 1024, else as `DebugToolUtil::GetSizeString` gives it.
    static std::string GetSizeString(std::int64_t size);

    QV_NATIVE const std::vector<Sample>& samples() const { return m_Samples; }
    QV_PROPERTY std::int64_t sampleSize() const { return m_SampleSize; }
    QV_PROPERTY std::int64_t duplicateSampleSize() const { return m_DuplicateSampleSize; }
    QV_PROPERTY int duplicateSimpleCount() const { return m_DuplicateSimpleCount; }

private:
    std::optional<engine::ObjectKind> mKind;
    std::string mKindName;
    std::optional<DateTime> m_SampleTime;
    std::int64_t m_SampleSize = 0;
    std::int64_t m_DuplicateSampleSize = 0;
    int m_DuplicateSimpleCount = 0;
    std::vector<Sample> m_Samples;
};

}  // namespace qv
