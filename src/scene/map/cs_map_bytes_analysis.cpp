/*
 * Inflates a map archive in the background into a buffer that is kept for later maps.
 * `AnalysisMap` lowers the done flag and starts the work, `Unpack` reads the length and then fills
 * the buffer under the mutex, and the flag rises again when the work has succeeded or failed.
 * Callers wait for the flag before they take `MapBytes`.
 */
#include "scene/map/cs_map_bytes_analysis.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/archive/inflater.h"
#include "core/log_facades.h"
#include "engine/world/background.h"
#include "engine/world/log.h"
#include "scene/map/cs_terrain_data.h"

namespace qv {
namespace {

void Fill(std::span<std::uint8_t> target, Inflater& inflater) {
    if (inflater.Read(target) < target.size()) throw InvalidDataError("The map archive ends early.");
}

int ReadLength(Inflater& inflater) {
    std::array<std::uint8_t, 4> bytes{};
    Fill(bytes, inflater);
    const int length = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
    // Checked before the length is used to allocate. A set top bit makes it negative, which is
    // refused too.
    if (length < 0 || length > CSTerrainData::mapBufferCount) {
        throw InvalidDataError(fmt::format("A map cannot be {} bytes long.", length));
    }
    return length;
}

}  // namespace

void CSMapBytesAnalysis::AnalysisMap(const Ref<Bytes>& archive) {
    mDone = false;
    // The capture holds a reference, so the archive outlives the caller's own.
    engine::RunInBackground([archive] {
        const ByteView bytes = archive ? archive->Span() : ByteView();
        QV_LOG(QNDebug::LogError(fmt::format("Analy               {0}", bytes.size())));
        try {
            if (!bytes.empty()) Unpack(bytes);
        } catch (const std::exception& error) {
            engine::Log::Error(fmt::format("解析map文件错误  {}", error.what()));
        }
        // Set here and not in a completion, so that it also comes true for a script that waits within one frame.
        mDone = true;
    });
}

Ref<Bytes> CSMapBytesAnalysis::MapBytes() {
    const std::scoped_lock lock(mMutex);
    return mMapBytes;
}

void CSMapBytesAnalysis::Unpack(ByteView archive) {
    Inflater inflater(archive);
    const int length = ReadLength(inflater);

    const std::scoped_lock lock(mMutex);
    if (!mMapBytes || mMapBytes->Length() < length) mMapBytes = New<Bytes>(length);
    // The buffer may be longer than this map, so clearing it all removes the tail of a longer map
    // before.
    std::fill(mMapBytes.begin(), mMapBytes.end(), 0);
    Fill(mMapBytes->Slice(0, length), inflater);
}

}  // namespace qv
