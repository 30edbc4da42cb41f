#pragma once

#include <memory>

#include "engine/audio/sound.h"
#include "engine/world/engine_object.h"

namespace qv::engine {

/// A sound as an asset. Its samples last as long as any reference to it, so a source that holds it plays on when its
/// bundle is unloaded.
class QV_SCRIPT AudioClip final : public EngineObject {
public:
    /// On the main thread; the slow part, `DecodeSound`, can run on any.
    QV_NATIVE AudioClip(std::string_view name, Sound sound)
        : EngineObject(name), mSound(std::make_shared<const Sound>(std::move(sound))) {}
    QV_NATIVE AudioClip(std::string_view name, std::shared_ptr<const Sound> samples)
        : EngineObject(name), mSound(std::move(samples)) {}

    /// In seconds.
    QV_PROPERTY float Length() const { return static_cast<float>(mSound->Seconds()); }
    QV_PROPERTY int Channels() const { return mSound->channels; }
    QV_PROPERTY int SampleRate() const { return mSound->sampleRate; }

    QV_NATIVE const std::shared_ptr<const Sound>& Samples() const { return mSound; }
    /// Another clip of the same name over the same samples.
    QV_NATIVE Ref<AudioClip> Copy() const { return New<AudioClip>(Name(), mSound); }

    QV_NATIVE ObjectKind CensusKind() const override { return ObjectKind::AudioClip; }
    QV_NATIVE std::int64_t MemoryBytes() const override { return std::span(mSound->samples).size_bytes(); }

private:
    std::shared_ptr<const Sound> mSound;
};

}  // namespace qv::engine
