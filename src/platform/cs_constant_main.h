#pragma once

#include <cstdint>
#include <string>

#include "base/object.h"
#include "engine/maths/vector.h"

namespace qv::engine {
class Texture;
class Transform;
}  // namespace qv::engine

namespace qv {

class CSCell;

/// The client-wide values of the screen, the login and the main player. They outlive a restart.
class QV_SCRIPT CSConstantMain {
public:
    CSConstantMain() = delete;

    // The view range, in cells.
    static constexpr int viewRangeX = 11;
    static constexpr int viewRangeY = 13;

    // The design screen, in pixels.
    static constexpr float SCREEN_WIDTH = 1136;
    static constexpr float SCREEN_HEIGHT = 640;

    // The login, which the scripts fill in.
    static inline std::int64_t mUserId = 0;
    static inline int mOnlyServerId = 0;
    /// Sent with uploaded errors and update reports, as is `MainPlayerName`.
    static inline int mSeverId = 0;
    static inline std::string MainPlayerName = "主角尚未加载";
    static inline bool isAccountException = false;

    /// The channel's id, from its configuration.
    QV_PROPERTY static int platformid();
    /// The anti-addiction verdict, which reads 0 unless the channel's real-name system is in force.
    QV_PROPERTY static int over18Flag();
    QV_PROPERTY static void over18Flag(int value);

    // The voice service's credentials, from the deployment's settings.
    QV_PROPERTY static int YvTMGSDKAppId();
    QV_PROPERTY static const std::string& YvTMGSDKKey();

    /// The replies to the game connection's heartbeat, modulo 2.
    static inline int mHeartbeatNum = 0;
    /// The earliest time of the next move request.
    static inline float NextCanMoveRequestTime = 0;

    // What screen adaptation has chosen.
    static inline engine::Vector2 ContentSize{SCREEN_WIDTH, SCREEN_HEIGHT};
    /// In cells; 0 for no more than usual.
    static inline int PadVisionCountX = 0;
    static inline int PadVisionCountY = 0;
    static inline float SpecialAdaptRadio = 1;
    static inline int pixelzoom = 0;

    /// World units to a pixel: 2 / `ContentSize.y`, from start-up on.
    static inline float PixelRatio = 0;
    /// The size that the scene's camera is made with.
    static inline float orthographicSize = 1;

    static inline std::string localVersion = "1.0.0.0";
    /// The resource version of the installed package.
    static inline std::string resVersionInApk = "1.0.0.0";
    static inline std::string phoneModel;

    /// The cell that the main player last stood on; null until it has one.
    static inline Ref<CSCell> mainPlayerOldCell;

    /// When unreferenced assets were last released while the player stood still.
    static inline float LastStandTimeUnloadAsset = 0;

    // The scripts' own.
    static inline int MapImg = 0;
    static inline bool IsBegin = false;
    static inline bool Moveing = false;
    static inline Ref<engine::Texture> LoginBgTexture;
    static inline Ref<engine::Texture> ShowBg;

    /// What `GetRoot` has found. Teardown clears it.
    static inline Ref<engine::Transform> root;
    /// The transform of "UI Root/Camera", or else of the interface's event camera; null while there is neither.
    static Ref<engine::Transform> GetRoot();
};

}  // namespace qv
