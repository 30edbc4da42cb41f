#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "debug/tool/gui_panel.h"

namespace qv {

/// A page that lists, on request, the shader variants in use: each pair of a shader and a set of keywords found on
/// the loaded materials, with how many materials use it. Materials without keywords are not counted.
class QV_SCRIPT DebugShaderVariantsProfilerPanel final : public GUIScrollPanel {
public:
    struct Sample {
        /// The shader's name, ":" and the keywords joined by " ", in the material's order.
        std::string name;
        /// The first material found with it.
        std::string material;
        int count = 0;

        bool operator==(const Sample& other) const { return name == other.name; }
    };

    void DrawContent() override;
    void TakeSample();

    /// Empty for no texts; otherwise the texts with `separator` between neighbours.
    QV_NATIVE static std::string Concat(const std::vector<std::string>& texts, std::string_view separator);
    QV_NATIVE static bool SampleComparer(const Sample& a, const Sample& b) { return a.name < b.name; }

    QV_NATIVE const std::vector<Sample>& samples() const { return m_Samples; }

private:
    std::optional<DateTime> m_SampleTime;
    std::vector<Sample> m_Samples;
};

}  // namespace qv
