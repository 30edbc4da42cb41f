#pragma once

#include <optional>
#include <string>

#include "base/object.h"
#include "scene/sprite/cs_sprite.h"

namespace qv {

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace widgets {
class UIAtlas;
}

class CSAction;
class Controller;
class PXBaseFrame;

/// A sprite and its frame player on one object, behind one small set of orders.
class QV_SCRIPT CSBaseAnimation : public Object {
public:
    Ref<CSSpriteBase> Sprite;
    Ref<engine::SceneObject> Go;
    /// The avatar that a skill stage belongs to.
    Ref<Controller> IAvater;

    /// `Go`'s transform, taken on first use.
    QV_PROPERTY const Ref<engine::Transform>& CahcheTrans();

    /// Gives the shadow its black material. Changes the shared shadow colour's alpha for every later user.
    static void SetShaodwShader(const Ref<CSSpriteBase>& sprite, int matType);

protected:
    Ref<engine::Transform> mCahcheTrans;
};

/// The animation of one avatar part: its sprite and player on the child "UV", whose local z is the part's depth, and
/// maybe a slanted shadow on the child "Shadow".
class QV_SCRIPT CSSpriteAnimation final : public CSBaseAnimation {
public:
    CSSpriteAnimation(const Ref<engine::SceneObject>& go, const Ref<CSAction>& action, bool isHasShoadow);

    Ref<PXBaseFrame> FrameAni;
    Ref<CSAction> action;

    QV_PROPERTY const Ref<CSSpriteBase>& getSprite() const { return Sprite; }
    QV_PROPERTY void getSprite(const Ref<CSSpriteBase>& sprite) { Sprite = sprite; }
    QV_PROPERTY const Ref<engine::Transform>& SpriteUvGoTrans() const { return _SpriteUvGoTrans; }
    QV_PROPERTY const Ref<engine::Transform>& Shadow() const { return _Shadow; }
    QV_NATIVE const ShadowData* GetShadowData() const { return shadowData ? &*shadowData : nullptr; }

    void CreateShadow();
    void InitShadow(bool isShow);
    void ShowShadow(bool isShow);
    void setAtlas(const Ref<widgets::UIAtlas>& atlas, int curDirection, int shaderType);
    /// The part returns to scale 1 with the first frame of the new atlas, not before.
    void UpdateAnimationsNames(int curDirection, bool isReset);
    void Play(bool isReset);
    void setLoop(bool bl);
    bool getLoop() const;
    void Update();
    QV_PROPERTY bool Run() const;
    /// Only while the player allows changes.
    void setFPS(int fps);
    void SetFrameRate(float rate);
    void SetCurrentFrame(int frame);
    /// A dead body ends on its last frame; otherwise `None` plays from the first.
    void SetStopFrameType(int motion, int stopType);
    bool EndOfAction(int motion, const std::string& m) const;
    float getTime() const;
    void setAniGoDepth(float depth);
    void SetSprite(const std::string& spriteName);
    void ClearAtlas();
    void Destroy();

    QV_NATIVE static int NormalStopFrame(int motion, int stopType);

private:
    Ref<engine::Transform> _SpriteUvGoTrans;
    Ref<engine::Transform> _Shadow;
    std::optional<ShadowData> shadowData;
    bool mIsHasShoadow = false;
    bool mIsShowShoadow = false;
};

/// The animation of one skill stage, which may wait for its start on game time.
class QV_SCRIPT CSSkillAnimation final : public CSBaseAnimation {
public:
    CSSkillAnimation(const Ref<engine::SceneObject>& go, const Ref<Controller>& avater);

    Ref<PXBaseFrame> FrameAni;

    /// Starts stepping `time` seconds of game time from now.
    void Play(float time);
    void Update();
    void setAtlas(const Ref<widgets::UIAtlas>& atlas);
    void UpdateAnimationsNames(int curDirection);
    void SetCurrentNames(int frame);
    void ClearCurrentNames();
    void ClearAtlas();
    void Stop();
    void setFPS(int fps);
    void SetFrameRate(float rate);
    void setLoop(bool bl);
    QV_PROPERTY bool Run() const;
    void SetShader(const Ref<engine::Material>& mat, const engine::Vector4& color, const engine::Vector4& greyColor);

private:
    float mPlayBeginTime = 0;
    Ref<engine::Transform> mChild;
};

}  // namespace qv
