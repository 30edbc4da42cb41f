#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/array.h"

// The map buffer read as a tile map: a head, then a record for each tile, column by column.
namespace qv {

static_assert(std::endian::native == std::endian::little, "The fields are copied as they lie in the file.");

struct NewMapHeadInfo {
    static constexpr int MAP_SIZE = 8;

    std::uint16_t Width;
    std::uint16_t Height;
    /// Not 0 for an old-style map.
    std::int32_t isOldMarrowen;
};

/// A tile's record, read and written in place in the map buffer.
class QV_SCRIPT MapMRTitleInfo : public Object {
public:
    static constexpr int MAP_SIZE = 8;

    QV_NATIVE MapMRTitleInfo(Ref<Bytes> buffer, int offset) : mBuffer(std::move(buffer)), mOffset(offset) {}

    /// The number of the background image.
    QV_PROPERTY std::uint16_t BkImg() const { return Read<std::uint16_t>(0); }
    QV_PROPERTY void BkImg(std::uint16_t value) { Write(0, value); }
    QV_PROPERTY std::uint8_t TilesArea() const { return Read<std::uint8_t>(2); }
    QV_PROPERTY void TilesArea(std::uint8_t value) { Write(2, value); }
    QV_PROPERTY std::uint8_t Area() const { return Read<std::uint8_t>(3); }
    QV_PROPERTY void Area(std::uint8_t value) { Write(3, value); }
    QV_PROPERTY int cellType() const { return Read<std::int32_t>(4); }
    QV_PROPERTY void cellType(int value) { Write<std::int32_t>(4, value); }

protected:
    template <class T>
    T Read(int field) const {
        T value;
        std::memcpy(&value, mBuffer->Slice(mOffset + field, sizeof(T)).data(), sizeof(T));
        return value;
    }

    template <class T>
    void Write(int field, T value) {
        std::memcpy(mBuffer->Slice(mOffset + field, sizeof(T)).data(), &value, sizeof(T));
    }

private:
    Ref<Bytes> mBuffer;
    int mOffset;
};

/// The longer record of an old-style map.
class QV_SCRIPT MapOldMRTitleInfo final : public MapMRTitleInfo {
public:
    static constexpr int MAP_SIZE = 14;

    QV_NATIVE MapOldMRTitleInfo(Ref<Bytes> buffer, int offset) : MapMRTitleInfo(std::move(buffer), offset) {}

    /// The fields that both styles have.
    QV_PROPERTY Ref<MapMRTitleInfo> info() { return this; }
    QV_PROPERTY std::uint8_t SmTilesArea() const { return Read<std::uint8_t>(8); }
    QV_PROPERTY void SmTilesArea(std::uint8_t value) { Write(8, value); }
    QV_PROPERTY std::uint8_t AniFrame() const { return Read<std::uint8_t>(9); }
    QV_PROPERTY void AniFrame(std::uint8_t value) { Write(9, value); }
    QV_PROPERTY std::uint16_t MidImg() const { return Read<std::uint16_t>(10); }
    QV_PROPERTY void MidImg(std::uint16_t value) { Write(10, value); }
    QV_PROPERTY std::uint16_t FrImg() const { return Read<std::uint16_t>(12); }
    QV_PROPERTY void FrImg(std::uint16_t value) { Write(12, value); }
};

}  // namespace qv
