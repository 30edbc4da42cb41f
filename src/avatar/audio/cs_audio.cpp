#include "avatar/audio/cs_audio.h"

#include <algorithm>

#include "avatar/audio/cs_audio_component.h"
#include "avatar/audio/cs_audio_mgr.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "resources/cs_resource.h"
#include "resources/resource_type.h"

namespace qv {
namespace {

// Volumes closer than this count as equal, and the end of a fade.
constexpr float kVolumeEpsilon = 0.01f;

}  // namespace

Ref<CSObjectPoolItem> CSAudio::PoolItem() const {
    return mPoolItem.Lock();
}

void CSAudio::PoolItem(const Ref<CSObjectPoolItem>& item) {
    mPoolItem = item;
}

void CSAudio::Play(int type, const std::string& clipName, float fadeRate, float newVolume, bool loop, bool clone,
                   int delayPlay, bool isBg, int newPitch) {
    mAudioType = type;
    fadeInTime = fadeRate;
    // A fade given here fades the sound in, from silence to the volume asked for.
    fadeInBeginVolume = newVolume;
    volume = fadeRate != 0 ? 0 : newVolume;
    isLoop = loop;
    isClone = clone;
    mDelayPlay = delayPlay;
    mIsBg = isBg;
    pitch = newPitch;
    isLoading = true;
    LoadAudio(clipName);
}

void CSAudio::LoadAudio(const std::string& clipName) {
    name = clipName;
    mEnded = false;
    LoadResource(clipName, ResourceType::Audio, BindWeak(this, &CSAudio::OnClipLoaded));
    // No such file: it will never load.
    if (!Res() && !mEnded) CSOnDestroy();
}

void CSAudio::SetValue(float v) {
    if (fadeInTime != 0) {
        fadeInBeginVolume = v;
        return;
    }
    volume = v;
    if (HasSource()) audioComponent->audioSource->Volume(v);
}

void CSAudio::SetLoopVolume(float v) {
    if (fadeInTime != 0) {
        fadeInBeginVolume = v;
        return;
    }
    volume = v;
    if (audioComponent) audioComponent->SetLoopVolume(v);
}

void CSAudio::SetFadeInTime(float target, float time) {
    fadeInBeginVolume = target;
    fadeInTime = time;
}

void CSAudio::RemovePoolItem() {
    const auto pools = CSObjectPoolMgr::Instance();
    if (!pools) return;
    pools->RemovePoolItem(std::exchange(mResPoolItem, nullptr));
    pools->RemovePoolItem(std::exchange(mPoolItem, nullptr).Lock());
}

void CSAudio::CSUpdate() {
    if (HasSource()) isPlaying = audioComponent->IsPlaying();

    if (fadeInTime != 0 && audioComponent) {
        const float fraction = std::min(engine::Time::Delta() * fadeInTime, 1.0f);
        volume += (fadeInBeginVolume - volume) * fraction;
        if (mIsBg) {
            audioComponent->SetLoopVolume(volume);
        } else if (audioComponent->audioSource) {
            audioComponent->audioSource->Volume(volume);
        }
        if (std::abs(volume - fadeInBeginVolume) < kVolumeEpsilon) fadeInTime = 0;
    }

    // Counted from when the clip was ready: a reused sound object keeps the time of its last clip while a new one
    // loads.
    if (mDelayPlay != 0 && audioComponent && !isLoading && engine::Time::Now() - mBeginPlayTime > mDelayPlay * 0.01f) {
        mDelayPlay = 0;
        PlayNow();
    }

    if (!isLoop && mDelayPlay == 0 && HasSource() && !isPlaying && !isLoading) {
        if (const auto mgr = mMgr.Lock()) mgr->RemoveAudio(this);
    }
}

void CSAudio::CSOnDestroy() {
    CSDataBase::CSOnDestroy();
    if (audioComponent && audioComponent->Owner()) audioComponent->Owner()->SetActive(false);
    isLoading = false;
    mEnded = true;
    RemovePoolItem();
}

void CSAudio::OnClipLoaded(const Ref<CSDataBase>& /*data*/) {
    isLoading = false;
    const Ref<CSResource> res = Res();
    resPath = res ? res->Path : std::string();
    const auto clip = res ? res->Get<engine::AudioClip>() : nullptr;
    const auto mgr = mMgr.Lock();
    const Ref<engine::Transform> parent = mgr ? mgr->GetTransform() : nullptr;
    if (!clip || !parent) {
        // Nothing will ever play, so it gives up its place in the list, where it would count toward the limit.
        if (mgr && mgr->Contains(*this)) {
            mgr->RemoveAudio(this);
        } else {
            CSOnDestroy();
        }
        return;
    }

    if (!audioComponent) {
        const auto object = New<engine::SceneObject>(mResName);
        object->GetTransform()->SetParent(parent, false);
        audioComponent = object->AttachComponent<CSAudioComponent>();
        audioComponent->audioSource = object->AttachComponent<engine::AudioSource>();
        audioComponent->Data(this);
        ComponentInfo(audioComponent);
    } else {
        audioComponent->Owner()->SetActive(true);
    }

    const Ref<engine::AudioSource>& source = audioComponent->audioSource;
    source->Clip(clip);
    liveTime = clip->Length();
    // A fade starts from the volume so far, which a reused sound object would otherwise keep from its last sound.
    source->Volume(volume);
    if (mDelayPlay == 0) PlayNow();
    source->Pitch(pitch <= 0 ? 1 : pitch * 0.01f);
    mBeginPlayTime = engine::Time::Now();

    if (const auto pools = CSObjectPoolMgr::Instance()) {
        pools->RemovePoolItem(mResPoolItem);
        mResPoolItem = pools->GetAndAddPoolItem_Resource(resPath, nullptr, false);
    }
}

bool CSAudio::HasSource() const {
    return audioComponent && audioComponent->audioSource;
}

void CSAudio::PlayNow() {
    audioComponent->Play(isLoop, mIsBg, volume);
}

}  // namespace qv
