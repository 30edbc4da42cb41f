#pragma once

#include <string>

#include "base/object.h"

namespace qv {

/// What a sound is for. It decides the slider and whether a request through `AudioData` plays at all.
class QV_SCRIPT EAudioType {
public:
    EAudioType() = delete;

    static constexpr int None = 0;
    static constexpr int BGM = 1;
    static constexpr int UI = 2;
    static constexpr int Player = 3;
    static constexpr int Monster = 4;
    static constexpr int NPC = 5;
    static constexpr int SkillEffect = 6;
};

/// A request to play a sound, which the caller fills in.
class QV_SCRIPT AudioData final : public Object {
public:
    /// An `EAudioType`.
    int type = EAudioType::None;
    /// In percent, 0 to 100.
    int volume = 0;
    /// The clip's name in the audio folder.
    std::string resourcePath;
    float bgMusicSlider = 0;
    float effectSoundSlider = 0;
};

}  // namespace qv
