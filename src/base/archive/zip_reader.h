#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/array.h"
#include "base/bytes.h"
#include "base/callback.h"

namespace qv {

struct ZipEntry {
    /// As stored, so it may lead anywhere: reach a file through `JoinConfined` only.
    std::string name;
    /// The unpacked size that the archive claims. Reading the entry holds it to that.
    std::uint64_t size = 0;

    bool IsFolder() const { return name.ends_with('/'); }
};

/// An open zip archive. Any thread may read from it; reads take turns.
///
/// A file that cannot be read raises the I/O error, and damage of any kind the invalid-data error.
class ZipReader {
public:
    /// Keeps the file open and reads from it as needed.
    explicit ZipReader(const std::string& path);
    /// An archive in memory, behind `prefixLength` other bytes. Its offsets count from its own start.
    explicit ZipReader(Ref<Bytes> bytes, std::uint64_t prefixLength = 0);
    ~ZipReader();

    /// In the archive's order.
    const std::vector<ZipEntry>& Entries() const { return mEntries; }

    /// Hands the entry's data to `sink` piece by piece. Its checksum is verified after the last one.
    void Stream(int index, const Callback<void(ByteView)>& sink) const;

    /// The entry's data, unless it is longer than `sizeLimit`. Memory is taken only as data really arrives.
    std::vector<std::uint8_t> Read(int index, std::size_t sizeLimit) const;

private:
    struct Archive;

    std::unique_ptr<Archive> mArchive;
    std::vector<ZipEntry> mEntries;
};

}  // namespace qv
