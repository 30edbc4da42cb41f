/*
 * Starts sounds, keeps them in one list and ends them. A request by table id is filled in from its
 * row, its percent is multiplied by the matching slider, and it then goes either to the single
 * reused music object or to a pooled sound. Both paths add the sound to the list only once it has
 * survived its start, and the frame update, the volume setters and the copy limit all work from
 * that list. Removal reports a sound first, then ends it, then unlists it.
 */
#include "avatar/audio/cs_audio_mgr.h"

#include "avatar/audio/audio_data.h"
#include "avatar/audio/cs_audio.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "engine/world/scene_object.h"
#include "platform/yv_voice_mgr.h"
#include "tables/core/model_tables.h"

namespace qv {
namespace {

constexpr char kPoolName[] = "CSAudio";
constexpr char kLoginMusic[] = "BGM/login";

// Volumes and slider values below this are silence.
constexpr float kAudible = 0.01f;

// Gives an exact 0 for near silence, which the NPC overloads below test for: 0.009 becomes 0,
// while 0.01 stays.
float Audible(float volume) {
    return volume < kAudible ? 0 : volume;
}

bool IsVoiceTalkOpen() {
    return YvVoiceMgr::Instance()->isOpenVoiceSpeak();
}

}  // namespace

CSAudioMgr::CSAudioMgr() : mIsEnable(!IsVoiceTalkOpen()) {}

Ref<CSAudio> CSAudioMgr::Play(bool isMainPlayer, int audioTblID, const Ref<AudioData>& audioData,
                              const Action& /*action*/, int delayTime, int pitch) {
    if (!audioData || !mIsEnable) return nullptr;
    Ref<CSAudio> audio;
    switch (audioData->type) {
        case EAudioType::BGM: audio = PlayBgm(*audioData, delayTime); break;
        case EAudioType::UI:
        case EAudioType::Player:
        case EAudioType::Monster:
        case EAudioType::SkillEffect: {
            // A slider of 0.5 and a volume of 80 give 0.4. A result of 0 does not refuse the
            // sound: it plays silently and still counts as a copy.
            const float volume = Audible(audioData->effectSoundSlider * (audioData->volume * 0.01f));
            audio = Play(audioData->type, isMainPlayer, audioData->resourcePath, 0, volume, false, true, false, false,
                         pitch);
            break;
        }
        default: break;
    }
    if (audio) audio->tblID = audioTblID;
    return audio;
}

void CSAudioMgr::Play(int audioID, bool isMainPlayer, const Action& action, int delayTime) {
    Ref<TABLE::AUDIO> row;
    if (!AudioTableManager::Instance()->TryGetValue(audioID, row) || !row) return;
    // One request object can serve each call because its values are copied into the sound during
    // Play, and the request itself is not kept.
    if (!m_AudioData) m_AudioData = New<AudioData>();
    m_AudioData->resourcePath = row->resourcePath();
    m_AudioData->type = row->type();
    m_AudioData->volume = row->volume();
    m_AudioData->bgMusicSlider = bgMusicSlider;
    m_AudioData->effectSoundSlider = effectSoundSlider;
    // The row's speed is a pitch in percent, so 150 plays at 1.5. Music ignores it, as PlayBgm
    // passes 0.
    Play(isMainPlayer, audioID, m_AudioData, action, delayTime, row->speed());
}

Ref<CSAudio> CSAudioMgr::Play(int type, bool isMainPlayer, const std::string& name, float fadeInTime, float volume,
                              bool isLoop, bool isClone, bool /*delayBeing*/, bool isBg, int pitch) {
    if (!mIsEnable) return nullptr;
    // Sounds still loading count too, and so do the main player's copies. With five listed, the
    // sixth is refused.
    if (!isMainPlayer && GetAudioNum(name) >= kMaxCopies) return nullptr;

    Ref<CSObjectPoolItem> item;
    Ref<CSAudio> audio;
    if (const auto pools = CSObjectPoolMgr::Instance()) {
        item = pools->GetAndAddPoolItem_Class(kPoolName, nullptr, TypeOf<CSAudio>());
        audio = item ? Cast<CSAudio>(item->objParam.GetObject()) : nullptr;
    }
    if (!audio) audio = New<CSAudio>();
    audio->ResName(name);
    // Pool item and manager must be set before Play: a missing clip ends the sound inside that
    // call, and ending it is what hands the item back.
    audio->PoolItem(item);
    audio->Init(this);
    audio->Play(type, name, fadeInTime, volume, isLoop, isClone, 0, isBg, pitch);
    // A clip that is missing, or failed already, never plays: it has gone back to its pool.
    if (audio->HasEnded()) return nullptr;
    mAudioList->Add(audio);
    return audio;
}

void CSAudioMgr::PlayLoginBGM(float volume) {
    AudioData request;
    request.type = EAudioType::BGM;
    request.volume = 100;
    request.bgMusicSlider = Audible(volume);
    request.resourcePath = kLoginMusic;
    PlayBgm(request, 0);
}

Ref<CSAudio> CSAudioMgr::PlayBgm(const AudioData& request, int delayTime) {
    const float volume = Audible(request.volume * 0.01f * request.bgMusicSlider);
    // The old music is ended directly, so removal callbacks are not told of a change of music. It
    // keeps its place in the list, hence the Contains tests below.
    if (mCurBgm) {
        mCurBgm->CSOnDestroy();
    } else {
        mCurBgm = New<CSAudio>();
    }
    Ref<CSAudio> music = mCurBgm;
    music->Init(this);
    music->ResName(request.resourcePath);
    music->Play(EAudioType::BGM, request.resourcePath, 0, volume, true, false, delayTime, true, 0);
    // A music whose clip is missing, or failed already, never plays: none, as for a pooled sound, so that the caller is
    // not told that it plays.
    if (music->HasEnded()) {
        // The entry may be left from the previous music. If the failed load has already removed
        // it, the test prevents a second report.
        if (Contains(*music)) RemoveAudio(music);
        return nullptr;
    }
    if (!Contains(*music)) mAudioList->Add(music);
    return music;
}

void CSAudioMgr::RemoveAudio(const Ref<CSAudio>& audio) {
    if (!audio) return;
    // Callbacks run first, while the sound still has its clip and pool item. The list is not
    // consulted, so a second call for the same sound would report it again.
    onRemoveAudio(audio);
    audio->CSOnDestroy();
    mAudioList->Remove(audio);
}

void CSAudioMgr::ClearOnReturn() {
    bool musicListed = false;
    for (int i = mAudioList->Count() - 1; i >= 0; --i) {
        if (i >= mAudioList->Count()) continue;  // A removal callback may have taken more than one.
        const Ref<CSAudio> audio = mAudioList->Item(i);
        musicListed = musicListed || audio == mCurBgm;
        RemoveAudio(audio);
    }
    mAudioList->Clear();
    // Music whose clip failed can remain in mCurBgm without being listed, so the loop misses it.
    if (mCurBgm && !musicListed) RemoveAudio(mCurBgm);
    mCurBgm = nullptr;
}

void CSAudioMgr::SetBgVolume(float volume) {
    volume = Audible(volume);
    bgMusicSlider = volume;
    // Looping music plays on the two sources of its loop, which SetValue does not reach. During a
    // fade, both calls only move the fade's target.
    if (mCurBgm) mCurBgm->SetLoopVolume(volume);
    for (int i = mAudioList->Count() - 1; i >= 0; --i) {
        const Ref<CSAudio> audio = mAudioList->Item(i);
        if (audio && audio->IsBg()) audio->SetValue(volume);
    }
}

void CSAudioMgr::SetEffectVolume(float volume) {
    volume = Audible(volume);
    effectSoundSlider = volume;
    for (int i = mAudioList->Count() - 1; i >= 0; --i) {
        const Ref<CSAudio> audio = mAudioList->Item(i);
        if (audio && !audio->IsBg()) audio->SetValue(volume);
    }
}

void CSAudioMgr::SetBgVolume(float volume, int type, float f, float fadeTime) {
    if (type != EAudioType::NPC) return;
    volume = Audible(volume);
    // Muted music stays muted. The slider itself is left alone, so a later
    // SetBgVolume(bgMusicSlider) undoes the change.
    if (volume == 0 || !mCurBgm) return;
    if (fadeTime == 0) {
        mCurBgm->SetLoopVolume(volume * f);
    } else {
        // With volume 0.8, f 0.25 and fadeTime 2, the target is 0.2. A frame of 0.1 seconds covers
        // a fifth of the remaining gap, so the first step goes from 0.8 to 0.68.
        mCurBgm->SetFadeInTime(volume * f, fadeTime);
    }
}

void CSAudioMgr::SetEffectVolume(float volume, int type, float f, float fadeTime) {
    if (type != EAudioType::NPC) return;
    volume = Audible(volume);
    if (volume == 0) return;
    for (int i = mAudioList->Count() - 1; i >= 0; --i) {
        const Ref<CSAudio> audio = mAudioList->Item(i);
        // NPC voices are left out so that lowering the effects does not lower the voice they make
        // room for.
        if (!audio || audio->IsBg() || audio->AudioType() == EAudioType::NPC) continue;
        if (fadeTime != 0) {
            audio->SetFadeInTime(volume * f, fadeTime);
        } else {
            audio->SetValue(volume * f);
        }
    }
}

void CSAudioMgr::EnableAudioMgr(bool b) {
    if (IsDestroyed() || !Owner() || (b && IsVoiceTalkOpen())) return;
    if (Owner()->ActiveSelf() != b) Owner()->SetActive(b);
    mIsEnable = b;
}

void CSAudioMgr::RegRemoveAudioCallBack(const Callback<void(const Ref<CSAudio>&)>& callBack) {
    // Removing first keeps a callback that registers twice from being called twice for one sound.
    onRemoveAudio -= callBack;
    onRemoveAudio += callBack;
}

void CSAudioMgr::UnRegRemoveAudioCallBack(const Callback<void(const Ref<CSAudio>&)>& callBack) {
    onRemoveAudio -= callBack;
}

int CSAudioMgr::GetAudioNum(const std::string& name) const {
    int count = 0;
    for (int i = 0; i < mAudioList->Count(); ++i) {
        const Ref<CSAudio> audio = mAudioList->Item(i);
        count += audio && audio->ResName() == name;
    }
    return count;
}

bool CSAudioMgr::Contains(const CSAudio& audio) const {
    for (int i = 0; i < mAudioList->Count(); ++i) {
        // Compares the object, not the name, since several copies of one sound may be listed.
        if (mAudioList->Item(i).Get() == &audio) return true;
    }
    return false;
}

void CSAudioMgr::OnCreated() {
    if (!IsVoiceTalkOpen()) EnableAudioMgr(true);
}

void CSAudioMgr::OnFrame() {
    // Backwards, so that a sound may remove itself.
    for (int i = mAudioList->Count() - 1; i >= 0; --i) {
        if (i >= mAudioList->Count()) continue;
        // The local reference keeps the sound alive when its own update takes it off the list.
        if (const Ref<CSAudio> audio = mAudioList->Item(i)) audio->CSUpdate();
    }
}

void CSAudioMgr::OnDestroyed() {
    CSGameMgrBase::OnDestroyed();
    // A sound still playing holds its pool item and the item the sound: ending each breaks that cycle.
    std::vector<Ref<CSAudio>> playing;
    playing.reserve(mAudioList->Count());
    for (int i = 0; i < mAudioList->Count(); ++i) playing.push_back(mAudioList->Item(i));
    // The list is emptied before the sounds end, so the copy above is what keeps them alive.
    // Nothing is reported here.
    mAudioList->Clear();
    for (const Ref<CSAudio>& sound : playing) {
        if (sound) sound->CSOnDestroy();
    }
    if (mCurBgm) std::exchange(mCurBgm, nullptr)->CSOnDestroy();
    onRemoveAudio.Clear();
}

void CSAudioMgr::DropReferences() {
    // A fresh list instead of null, because the methods here use mAudioList without a null test.
    mAudioList = New<CSBetterList<Ref<CSAudio>>>();
    mCurBgm = nullptr;
    m_AudioData = nullptr;
    curNPCWinType = nullptr;
    onRemoveAudio.Clear();
}

}  // namespace qv
