/*
 * Counts how many loaded materials share a shader and keyword list, and draws the result as a
 * table. The button runs TakeSample, which rebuilds m_Samples; drawing only reads that list, so
 * the table stays as it was until the next sample. m_SampleTime tells a sample that found nothing
 * from one never taken.
 */
#include "debug/tool/debug_shader_variants_profiler_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/sort.h"
#include "debug/tool/reading_order.h"
#include "engine/gui/gui.h"
#include "engine/render/material.h"

namespace qv {

using engine::Gui;

namespace {

constexpr float kSampleButtonHeight = 30;
constexpr float kMaterialWidth = 240;
constexpr float kCountWidth = 80;

void Row(std::string_view name, std::string_view material, std::string_view count) {
    Gui::BeginHorizontal();
    // The name gets what the two fixed columns and the two gaps leave: with 600 units and a
    // spacing of 4 that is 600 - 240 - 80 - 8 = 272. The floor of 1 keeps the width positive in a
    // narrow window.
    Gui::Label(name, std::max(Gui::AvailableWidth() - kMaterialWidth - kCountWidth - 2 * Gui::Spacing(), 1.0f));
    Gui::Label(material, kMaterialWidth);
    Gui::Label(count, kCountWidth);
    Gui::EndHorizontal();
}

}  // namespace

bool DebugShaderVariantsProfilerPanel::SampleComparer(const Sample& a, const Sample& b) {
    return reading_order::Before(a.name, b.name);
}

std::string DebugShaderVariantsProfilerPanel::Concat(const std::vector<std::string>& texts,
                                                     std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += texts[i];
    }
    return joined;
}

void DebugShaderVariantsProfilerPanel::TakeSample() {
    m_SampleTime = DateTime::Now();
    m_Samples.clear();
    for (const Ref<engine::EngineObject>& object : engine::Census::OfKind(engine::ObjectKind::Material)) {
        const auto material = As<engine::Material>(object);
        if (!material || material->Keywords().empty()) continue;
        const std::string shader = material->GetShader() ? material->GetShader()->Name() : std::string();
        // A material without a shader has nothing before the colon. Keyword order counts: "A B"
        // and "B A" on one shader are two samples.
        const std::string key = shader + ":" + Concat(material->Keywords(), " ");
        const auto found =
            std::find_if(m_Samples.begin(), m_Samples.end(), [&](const Sample& sample) { return sample.name == key; });
        if (found != m_Samples.end()) {
            ++found->count;
        } else {
            m_Samples.push_back({key, material->Name(), 1});
        }
    }
    // Sorted once, after the counting, so that drawing can walk the list as it is.
    SafeSort(std::span<Sample>(m_Samples), SampleComparer);
}

void DebugShaderVariantsProfilerPanel::DrawContent() {
    Gui::Label("<b>Shader Variants Information</b>");
    Gui::BeginBox();
    if (Gui::Button("Take Sample for Shader Variants", 0, kSampleButtonHeight)) TakeSample();
    if (!m_SampleTime) {
        Gui::Label("<b>Please take sample for Shader Variants first.</b>");
    } else {
        Gui::Label(fmt::format("<b>{} Shader Variants obtained at {}.</b>", m_Samples.size(),
                               m_SampleTime->ToString("yyyy-MM-dd HH:mm:ss")));
        if (!m_Samples.empty()) Row("<b>Name</b>", "<b>Material</b>", "<b>Count</b>");
        for (const Sample& sample : m_Samples) Row(sample.name, sample.material, std::to_string(sample.count));
    }
    Gui::EndBox();
}

}  // namespace qv
