#pragma once

#include "base/dictionary.h"
#include "base/list.h"
#include "engine/maths/color.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv {

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace widgets {
class UIAtlas;
}

class Controller;
class CSOrgan;
class CSSpriteAnimation;
class Ghost;
class ModelLoadBase;

/// On the child "root" of an afterimage's template: the objects of its parts, found on first use.
class QV_SCRIPT GhostModule final : public engine::Component {
public:
    QV_PROPERTY const Ref<engine::SceneObject>& Body() { return Found(m_Body, "B"); }
    QV_PROPERTY const Ref<engine::SceneObject>& Weapon() { return Found(m_Weapon, "W"); }
    QV_PROPERTY const Ref<engine::SceneObject>& Wing() { return Found(m_Wing, "Wing"); }
    QV_PROPERTY const Ref<engine::SceneObject>& Hair() { return Found(m_Hair, "Hair"); }

    /// The object's child "root".
    static Ref<engine::SceneObject> GetRoot(const Ref<engine::SceneObject>& object);

protected:
    void DropReferences() override;

private:
    const Ref<engine::SceneObject>& Found(Ref<engine::SceneObject>& part, std::string_view path);

    Ref<engine::SceneObject> m_Body;
    Ref<engine::SceneObject> m_Weapon;
    Ref<engine::SceneObject> m_Wing;
    Ref<engine::SceneObject> m_Hair;
};

/// When a copy starts to fade and how far it has.
class QV_SCRIPT GhostAction final : public Object {
public:
    static constexpr float DELTA_ALPHA = 0.02f;
    static constexpr float DEFAULT_ALPAH = 0.94f;

    GhostAction(const Ref<engine::Transform>& transform, float delayTime);

    Ref<engine::Transform> transform;
    /// Game time from which it fades; -1 for not yet scheduled.
    float m_NextPlayTime = -1;
    engine::Vector3 m_localPosition{0};
    float m_Alpha = DEFAULT_ALPAH;

    QV_PROPERTY float Alpha() const { return m_Alpha; }
    void Update();
    void Reset();
    void SetLocalPosition(const engine::Vector3& point);
    void SetDelayTime(float d);
};

/// The parts of one copy, frozen on one frame of the avatar's current motion.
class QV_SCRIPT GhostModel final : public Object {
public:
    static inline engine::Color ghostColor = engine::Color::White();
    /// The slots that copies show, by `ModelStructure`.
    static const Ref<Dictionary<int, bool>> ghostOpenFlagDic;

    bool isLoaded = false;
    int frameIndex = 0;
    Ref<GhostModule> ghostModule;
    Ref<CSOrgan> m_BodyGhost;
    Ref<CSOrgan> m_WeaponGhost;
    Ref<CSOrgan> m_HairGhost;
    Ref<CSOrgan> m_WingGhost;
    Ref<List<Ref<CSOrgan>>> m_PartList = New<List<Ref<CSOrgan>>>();
    Ref<ModelLoadBase> m_modelLoadBase;

    void Initialized(const Ref<Ghost>& ghost);
    /// Takes the avatar's current atlases.
    void UpdateAtlas();
    void Update(float alpha);
    void Destroy();
    void Reset() { isLoaded = false; }
    void Play();

private:
    void AddPart(Ref<CSOrgan>& part, const Ref<engine::SceneObject>& go, int structure);

    Weak<Ghost> m_Ghost;
};

/// One afterimage: an instance of the template "avatarghost" under the trail's parent.
class QV_SCRIPT Ghost : public Object {
public:
    Ref<engine::SceneObject> gameObject;
    Ref<engine::Transform> transform;
    Ref<GhostModel> ghostModel;
    /// The avatar that the copy follows; null once it is gone.
    QV_PROPERTY Ref<Controller> noumenonAvatar() const;
    QV_PROPERTY void noumenonAvatar(const Ref<Controller>& avatar);
    Ref<engine::Transform> m_ParentTrans;
    Ref<GhostAction> m_GhostAction;
    int index = 0;
    int direction = 8;

    void Init(const Ref<Controller>& avatar, const Ref<engine::Transform>& parent, float delayTime, int index);
    virtual void Initialized();
    virtual void InitModel();
    virtual void Update();
    virtual void Destroy();
    void Run();
    void Stop();
    void Hide();
    void Reset();
    bool IsActive() const;
    void SetLocalPosition(const engine::Vector3& point);
    void SetDelayTime(float d);
    void InitDirection();
    void UpdateModel();
    Ref<GhostModule> GetModule();

private:
    // Weak: the avatar holds its trail.
    Weak<Controller> mNoumenonAvatar;
};

/// A sprite animation on an object, for copies made by hand.
class QV_SCRIPT GhostObject final : public Object {
public:
    explicit GhostObject(const Ref<engine::SceneObject>& go);

    Ref<CSSpriteAnimation> animation;
    Ref<engine::Transform> ghostUvGoTrans;
    Ref<engine::SceneObject> gameObject;

    void SetAtlas(const Ref<widgets::UIAtlas>& atlas, int direction, int shaderType);
};

/// A fixed number of fading copies of an avatar, which show up one after another where it was.
class QV_SCRIPT GhostController final : public Object {
public:
    /// Waits this many intervals more before the first copy.
    static constexpr float FIRST_GHOST_DELAY_TIME_FACTPR = 0.9f;

    GhostController(const Ref<Controller>& avatar, const Ref<engine::Transform>& parent, int count);

    Ref<List<Ref<Ghost>>> m_GhostList = New<List<Ref<Ghost>>>();
    Ref<List<engine::Vector3>> m_LocalPositionList = New<List<engine::Vector3>>();
    Ref<engine::Transform> m_avatarTrans;
    bool isActive = false;
    bool m_IsLoaded = false;
    int m_Index = 0;
    float m_LastPostitionTime = 0;
    float m_DelayTime = 0.12f;
    engine::Vector3 lastParentPosition{0};

    /// One more copy, which shows frame 0.
    void Add(const Ref<Controller>& avatar, const Ref<engine::Transform>& parent, float delayTime);
    void Remove(int index);
    /// Arms the trail: every copy takes the avatar's look and hides.
    void ResetGhost(float delayTime);
    void Run();
    void Update();
    void Stop();
    void Destroy();
    static void Clear() {}

private:
    engine::Vector3 AvatarPosition() const;
    /// Changes nothing for a copy without a point.
    void SetPoint(int index, const engine::Vector3& point);
};

}  // namespace qv
