#pragma once

#include "base/object.h"

// What a routine can wait for. Every wait but `EndOfFrame` lasts until the next frame at least.
namespace qv::engine {

struct NextFrame {};

/// Until this frame has been drawn, with or without a display.
struct EndOfFrame {};

/// In scaled time.
struct Seconds {
    float count;
};

/// Whatever the time scale is.
struct RealSeconds {
    float count;
};

/// Something that finishes by itself, such as a load. A routine that waits for it asks once a frame.
class QV_EXTENSIBLE Waitable : public Object {
public:
    QV_PROPERTY virtual bool IsDone() const = 0;
};

/// The waits above as objects, for scripts: `yield return Wait.Seconds(2)`. One can be yielded again and again.
class QV_SCRIPT Wait final : public Object {
public:
    static Ref<Wait> NextFrame() { return Make(Kind::NextFrame); }
    static Ref<Wait> EndOfFrame() { return Make(Kind::EndOfFrame); }
    static Ref<Wait> Seconds(float count) { return Make(Kind::Seconds, count); }
    static Ref<Wait> RealSeconds(float count) { return Make(Kind::RealSeconds, count); }

private:
    friend class RunningRoutine;

    enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds };

    Wait(Kind kind, float seconds) : mKind(kind), mSeconds(seconds) {}
    static Ref<Wait> Make(Kind kind, float seconds = 0) { return Ref<Wait>::Adopt(new Wait(kind, seconds)); }

    Kind mKind;
    float mSeconds;
};

}  // namespace qv::engine
