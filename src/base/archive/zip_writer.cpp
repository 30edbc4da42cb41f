#include "base/archive/zip_writer.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/core.h>
#include <zip.h>

#include "base/error.h"
#include "base/file.h"
#include "base/scope_exit.h"

namespace qv {
namespace {

// Just the end record. The library writes no file for an archive without entries.
constexpr std::array<std::uint8_t, 22> kEmptyArchive = {'P', 'K', 5, 6};

IoError CannotWrite(const std::string& path, zip_error_t* error) {
    return IoError(fmt::format("Cannot write {}: {}.", path, zip_error_strerror(error)));
}

}  // namespace

ZipWriter::ZipWriter(std::string path, int level) : mPath(std::move(path)), mLevel(std::clamp(level, 0, 9)) {
    int code = 0;
    mArchive = zip_open(mPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (mArchive) return;
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const ScopeExit release([&] { zip_error_fini(&error); });
    throw CannotWrite(mPath, &error);
}

ZipWriter::~ZipWriter() {
    zip_discard(mArchive);
}

void ZipWriter::Add(const std::string& name, ByteView data) {
    const auto& kept = mData.emplace_back(data.begin(), data.end());
    AddSource(name, zip_source_buffer(Unfinished(), kept.data(), kept.size(), 0));
}

void ZipWriter::AddFile(const std::string& name, const std::string& sourcePath) {
    AddSource(name, zip_source_file(Unfinished(), sourcePath.c_str(), 0, -1));
}

void ZipWriter::Finish() {
    if (zip_get_num_entries(Unfinished(), 0) == 0) {
        ReplaceFile(mPath, AsText(kEmptyArchive));
        zip_discard(mArchive);
    } else if (zip_close(mArchive) != 0) {
        Raise();
    }
    mArchive = nullptr;
    mData.clear();
}

zip* ZipWriter::Unfinished() const {
    if (!mArchive) throw InvalidOperationError("The archive is finished.");
    return mArchive;
}

void ZipWriter::AddSource(const std::string& name, zip_source* source) {
    const zip_int64_t index = source ? zip_file_add(mArchive, name.c_str(), source, ZIP_FL_ENC_GUESS) : -1;
    if (index < 0) {
        zip_source_free(source);
        Raise();
    }
    if (zip_set_file_compression(mArchive, index, mLevel == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, mLevel) != 0) Raise();
}

void ZipWriter::Raise() const {
    throw CannotWrite(mPath, zip_get_error(mArchive));
}

}  // namespace qv
