#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "debug/tool/gui_panel.h"
#include "engine/world/engine_object.h"

namespace qv {

/// The page "Profiler/Object": snapshots of the loaded engine objects of nine kinds, by class, name and description,
/// each shown whole or as its difference from the one before, and saved as Markdown.
class QV_SCRIPT DebugObjectProfilerPanel final : public GUIPanel {
public:
    static constexpr int ShowSampleCount = 5;
    static constexpr int ShowSampleCountSelected = 100;
    static constexpr engine::ObjectKind SHOW_TYPES[] = {
        engine::ObjectKind::AnimationClip, engine::ObjectKind::Bundle,      engine::ObjectKind::AudioClip,
        engine::ObjectKind::Font,          engine::ObjectKind::SceneObject, engine::ObjectKind::Shader,
        engine::ObjectKind::Material,      engine::ObjectKind::Mesh,        engine::ObjectKind::Texture,
    };

    struct Sample {
        std::string name;
        std::string desc;
        int count = 0;
        std::int64_t size = 0;
    };
    struct TypeSample {
        /// The class's full name.
        std::string type;
        int count = 0;
        std::int64_t size = 0;
        std::vector<Sample> samples;
    };
    struct TimeSample {
        /// Whole seconds since the start.
        int time = 0;
        int count = 0;
        std::int64_t size = 0;
        std::vector<TypeSample> typeSamples;
    };

    /// Takes a snapshot, keeps it with its difference from the last one, and selects it.
    void TakeSample();
    /// Writes it to a Markdown file in the debug folder and opens it; gives the path, or empty when not written.
    std::string SaveTimeSample(const TimeSample& timeSample, bool compare);

    static std::string GetObjectDesc(const Ref<engine::EngineObject>& obj);
    static bool IsObjectShow(const engine::EngineObject& obj);
    static TimeSample CompareTimeSample(const TimeSample& older, const TimeSample& newer);
    static std::vector<TypeSample> CompareTypeSamples(const std::vector<TypeSample>& older,
                                                      const std::vector<TypeSample>& newer);
    static std::vector<Sample> CompareSamples(const std::vector<Sample>& older, const std::vector<Sample>& newer);
    /// The last part of a full class name.
    static std::string ShortName(const std::string& type);

    void OnPanelGUI() override;

    QV_NATIVE const std::vector<TimeSample>& timeSamples() const { return m_TimeSamples; }
    QV_NATIVE const std::vector<TimeSample>& compareTimeSamples() const { return m_CompareTimeSamples; }
    /// What the page shows now: the selected snapshot or its difference. Null when none is selected.
    QV_NATIVE const TimeSample* shownSample() const;

    int m_SelecedTimeSample = -1;
    bool m_Compare = true;
    /// The class shown alone, or empty for the overview.
    std::string m_SelectedType;
    int m_SelectPage = 0;

private:
    void DrawList();
    void DrawContent();
    void DrawType(const TypeSample& type);

    std::vector<TimeSample> m_TimeSamples;
    std::vector<TimeSample> m_CompareTimeSamples;
    engine::Vector2 m_ListPosition{};
    engine::Vector2 m_ContentPosition{};
};

}  // namespace qv
