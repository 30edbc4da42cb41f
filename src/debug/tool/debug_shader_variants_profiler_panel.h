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
    /// The order in which people read names: letters without regard to case, then lower case before upper case.
    QV_NATIVE static bool SampleComparer(const Sample& a, const Sample& b);

    QV_NATIVE const std::vector<Sample>& samples() const { return m_Samples; }

private:
    std::optional<DateTime> m_SampleTime;
    std::vector<Sample> m_Samples;
};

}  // namespace qv
