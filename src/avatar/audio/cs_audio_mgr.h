#pragma once

#include <string>

#include "base/event.h"
#include "base/type.h"
#include "containers/cs_better_list.h"
#include "core/cs_game_mgr_base.h"

namespace qv {

class AudioData;
class CSAudio;

/// Plays one background music at a time and any number of short sounds, under a music and an effect slider. At most
/// five copies of one sound play at once, except for the main player's. It stays off while voice talk is open.
class QV_SCRIPT CSAudioMgr final : public CSGameMgrBase<CSAudioMgr> {
public:
    /// Copies of one sound that may play at once for anyone but the main player.
    static constexpr int kMaxCopies = 5;

    // Switches for the callers; nothing here reads them.
    static inline bool launchAudio = true;
    static inline bool flyAudio = true;
    static inline bool hitAudio = true;
    /// The sliders, 0 to 1.
    static inline float bgMusicSlider = 1;
    static inline float effectSoundSlider = 1;

    /// Every sound that loads or plays, the music included.
    Ref<CSBetterList<Ref<CSAudio>>> mAudioList = New<CSBetterList<Ref<CSAudio>>>();
    /// Reused for each new music.
    Ref<CSAudio> mCurBgm;
    bool mIsEnable = true;
    /// For the scripts; not read here.
    Ref<const Type> curNPCWinType;
    /// For the scripts; not read here.
    float mNpcAudioScaleOther = 0;
    /// Reused by the play by table id; made on first use.
    Ref<AudioData> m_AudioData;

    /// Told of every sound that is removed.
    Event<const Ref<CSAudio>&> onRemoveAudio{this};

    CSAudioMgr();

    /// Plays a request; null when it is null, the manager is off, its type is None, NPC or unknown, or it is refused.
    /// `delayTime` in hundredths of a second delays only music. `action` changes nothing.
    Ref<CSAudio> Play(bool isMainPlayer, int audioTblID, const Ref<AudioData>& audioData, const Action& action,
                      int delayTime, int pitch);
    /// Plays the sound-table row of that id; nothing without one.
    void Play(int audioID, bool isMainPlayer, const Action& action, int delayTime);
    /// Plays a pooled sound at once. Null while the manager is off, or when five sounds of that name are listed and
    /// this is not for the main player. `delayBeing` changes nothing.
    Ref<CSAudio> Play(int type, bool isMainPlayer, const std::string& name, float fadeInTime, float volume, bool isLoop,
                      bool isClone, bool delayBeing, bool isBg, int pitch);
    /// Plays "BGM/login" as music, even while the manager is off.
    void PlayLoginBGM(float volume);

    /// Reports, ends and unlists the sound. Null changes nothing.
    void RemoveAudio(const Ref<CSAudio>& audio);
    /// Removes every sound, the music too; each is reported once.
    void ClearOnReturn();

    /// Sets the music slider; the music then plays at the slider's value.
    void SetBgVolume(float volume);
    void SetEffectVolume(float volume);
    /// For an NPC's voice (`type` NPC): the music at `volume` × `f`, at once or fading at `fadeTime` per second.
    void SetBgVolume(float volume, int type, float f, float fadeTime);
    /// The same for every effect that is not an NPC's.
    void SetEffectVolume(float volume, int type, float f, float fadeTime);

    /// Cannot switch it on while voice talk is open.
    void EnableAudioMgr(bool b);

    /// Registers the callback once.
    void RegRemoveAudioCallBack(const Callback<void(const Ref<CSAudio>&)>& callBack);
    void UnRegRemoveAudioCallBack(const Callback<void(const Ref<CSAudio>&)>& callBack);

    /// How many listed sounds were requested by that name.
    int GetAudioNum(const std::string& name) const;
    /// Changes nothing.
    static void PlayFirstGuideAudio(int /*id*/) {}

    QV_NATIVE bool Contains(const CSAudio& audio) const;

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void DropReferences() override;

    Ref<CSAudio> PlayBgm(const AudioData& request, int delayTime);
};

}  // namespace qv
