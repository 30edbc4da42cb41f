#pragma once

#include <atomic>
#include <mutex>

#include "base/array.h"
#include "base/bytes.h"
#include "core/singleton.h"

namespace qv {

/// Unpacks a map archive in the background: a raw deflate stream of a 32-bit length and that many bytes of map data.
class QV_SCRIPT CSMapBytesAnalysis final : public Singleton<CSMapBytesAnalysis> {
public:
    /// Returns at once. Poll `isDown`, and start no other archive before that.
    void AnalysisMap(const Ref<Bytes>& archive);

    /// Whether the last archive has been dealt with, also if it was empty or damaged.
    QV_PROPERTY static bool isDown() { return mDone; }
    /// The map data followed by zeros: the buffer is reused, and as long as the longest map so far.
    QV_PROPERTY static Ref<Bytes> MapBytes();

private:
    static void Unpack(ByteView archive);

    static inline std::atomic<bool> mDone = false;
    static inline std::mutex mMutex;  // For `mMapBytes`, which a script might ask for too early.
    static inline Ref<Bytes> mMapBytes;
};

}  // namespace qv
