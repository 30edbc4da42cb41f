#pragma once

#include <string>

#include "avatar/audio/cs_data_base.h"

namespace qv {

class CSAudioComponent;
class CSAudioMgr;
class CSObjectPoolItem;

/// One sound: loads its clip and plays it on a sound object of its own under the manager. Effects come from a pool and
/// keep their sound object from one use to the next.
class QV_SCRIPT CSAudio final : public CSDataBase {
public:
    /// In percent; 0 or less is normal pitch.
    int pitch = 0;
    /// 0 to 1.
    float volume = 0;
    bool isLoop = false;
    /// The clip's length, in seconds.
    float liveTime = 0;
    /// The game time at which the clip was ready.
    float mBeginPlayTime = 0;
    /// The fade's rate per second; 0 while none runs.
    float fadeInTime = 0;
    /// The volume that the fade moves toward.
    float fadeInBeginVolume = 0;
    bool isClone = false;
    std::string name;
    /// The path of the loaded clip.
    std::string resPath;
    Ref<CSAudioComponent> audioComponent;
    /// The audio-table id it was played for.
    int tblID = 0;
    /// Whether the source played at the last update.
    bool isPlaying = false;
    bool isLoading = false;
    /// The start delay in hundredths of a second; 0 for none, or once started.
    int mDelayPlay = 0;

    /// The name that it was requested by, which the per-name limit counts.
    QV_PROPERTY const std::string& ResName() const { return mResName; }
    QV_PROPERTY void ResName(const std::string& value) { mResName = value; }
    /// Its item in the class pool; null for the background music.
    QV_PROPERTY const Ref<CSObjectPoolItem>& PoolItem() const { return mPoolItem; }
    QV_PROPERTY void PoolItem(const Ref<CSObjectPoolItem>& item) { mPoolItem = item; }
    QV_PROPERTY bool IsBg() const { return mIsBg; }
    QV_PROPERTY void IsBg(bool value) { mIsBg = value; }
    /// An `EAudioType`.
    QV_PROPERTY int AudioType() const { return mAudioType; }
    QV_PROPERTY void AudioType(int value) { mAudioType = value; }

    void Init(const Ref<CSAudioMgr>& mgr) { mMgr = mgr; }
    void Play(int type, const std::string& name, float fadeInTime, float volume, bool isLoop, bool isClone,
              int delayPlay, bool isBg, int pitch);
    void LoadAudio(const std::string& name);
    /// The volume now, or the fade's target while a fade runs.
    void SetValue(float v);
    /// The same for looping music.
    void SetLoopVolume(float v);
    /// Fades toward `volume` at `time` per second.
    void SetFadeInTime(float volume, float time);
    /// Hands the pool entries back, which returns this object to its pool.
    void RemovePoolItem();

    /// Tracks the source, fades, starts after the delay, and removes the sound once it has played.
    void CSUpdate() override;
    /// Releases the clip, deactivates the sound object and returns to the pool.
    void CSOnDestroy() override;

    /// Whether it has ended since it last began to load: its clip is missing or failed, or it was removed.
    QV_NATIVE bool HasEnded() const { return mEnded; }

private:
    void OnClipLoaded(const Ref<CSDataBase>& data);
    bool HasSource() const;
    void PlayNow();

    std::string mResName;
    Ref<CSObjectPoolItem> mPoolItem;
    Ref<CSObjectPoolItem> mResPoolItem;
    Weak<CSAudioMgr> mMgr;
    bool mIsBg = false;
    int mAudioType = 1;
    bool mEnded = false;
};

}  // namespace qv
