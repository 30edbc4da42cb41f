#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/bytes.h"

struct zip;
struct zip_source;

namespace qv {

/// Gathers entries, in order, and writes them as a zip archive. Every failure raises the I/O error.
class ZipWriter {
public:
    /// `level` is held to the range from 0, which stores, to 9, which packs hardest.
    explicit ZipWriter(std::string path, int level = 6);
    /// Leaves the disk as it was unless `Finish` has succeeded.
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void Add(const std::string& name, ByteView data);
    /// The entry carries the file's last write time. The file is read by `Finish`.
    void AddFile(const std::string& name, const std::string& sourcePath);

    /// Writes the archive beside its place and renames it, replacing what was there. Nothing may be added afterwards.
    void Finish();

private:
    zip* Unfinished() const;
    void AddSource(const std::string& name, zip_source* source);
    [[noreturn]] void Raise() const;

    std::string mPath;
    int mLevel;
    zip* mArchive = nullptr;
    std::deque<std::vector<std::uint8_t>> mData;  // The library reads it only at the end.
};

}  // namespace qv
