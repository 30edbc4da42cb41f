#include "avatar/audio/cs_audio_component.h"

#include "engine/audio/audio_source.h"
#include "engine/world/scene_object.h"

namespace qv {

void CSLoopAudio::Begin(const Ref<engine::AudioClip>& clip, float newVolume) {
    volume = newVolume;
    if (!a1) a1 = Owner()->AttachComponent<engine::AudioSource>();
    if (!a2) a2 = Owner()->AttachComponent<engine::AudioSource>();
    for (const auto& source : {a1, a2}) {
        source->Clip(clip);
        source->Volume(volume);
        source->Stop();
    }
    StartNext();
}

void CSLoopAudio::SetVolume(float v) {
    volume = v;
    if (a1) a1->Volume(v);
    if (a2) a2->Volume(v);
}

void CSLoopAudio::OnFrame() {
    if (!isBegin || !cur || !cur->Clip()) return;
    if (cur->Position() + kOverlap >= cur->Clip()->Length()) StartNext();
}

void CSLoopAudio::StartNext() {
    cur = GetCurAudio() == 0 ? a1 : a2;
    // Meant to start at once: a start scheduled for a moment of the audio clock would wait while that clock is young.
    cur->Play();
    isBegin = true;
    ++count;
}

void CSLoopAudio::DropReferences() {
    a1 = a2 = cur = nullptr;
}

void CSAudioComponent::Play(bool loop, bool isBg, float volume) {
    isLoop = loop;
    if (loop && isBg) {
        if (loopAudio) {
            loopAudio->Enabled(true);
        } else {
            loopAudio = Owner()->AttachComponent<CSLoopAudio>();
        }
        loopAudio->Begin(audioSource->Clip(), volume);
        return;
    }
    // A pooled sound object may have looped music before: its loop would answer for this sound's playing state.
    if (loopAudio) loopAudio->Enabled(false);
    audioSource->Loop(loop);
    audioSource->Play();
}

bool CSAudioComponent::IsPlaying() const {
    if (loopAudio && loopAudio->Enabled()) return loopAudio->cur && loopAudio->cur->IsPlaying();
    return audioSource && audioSource->IsPlaying();
}

void CSAudioComponent::SetLoopVolume(float v) {
    if (loopAudio) loopAudio->SetVolume(v);
}

void CSAudioComponent::CSOnDestroy() {
    CSComponentBase::CSOnDestroy();
    if (loopAudio) loopAudio->Enabled(false);
}

void CSAudioComponent::DropReferences() {
    CSComponentBase::DropReferences();
    audioSource = nullptr;
    loopAudio = nullptr;
}

}  // namespace qv
