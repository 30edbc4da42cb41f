#include "base/archive/zip_reader.h"

#include <algorithm>
#include <array>
#include <mutex>

#include <fmt/core.h>
#include <zip.h>

#include "base/scope_exit.h"

namespace qv {
namespace {

constexpr std::size_t kPieceSize = 32 * 1024;

[[noreturn]] void Raise(std::string_view subject, zip_error_t* error) {
    const std::string message = fmt::format("Cannot read {}: {}.", subject, zip_error_strerror(error));
    const bool ofFile = zip_error_code_zip(error) == ZIP_ER_NOENT || zip_error_system_type(error) == ZIP_ET_SYS;
    if (ofFile) throw IoError(message);
    throw InvalidDataError(message);
}

}  // namespace

struct ZipReader::Archive {
    Archive() { zip_error_init(&error); }
    ~Archive() {
        zip_discard(handle);
        zip_error_fini(&error);
    }

    /// Takes over `source`, which is null if making it has set `error`.
    std::vector<ZipEntry> Open(zip_source_t* source, std::string_view subject) {
        if (source) handle = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!handle) {
            zip_source_free(source);
            Raise(subject, &error);
        }
        std::vector<ZipEntry> entries;
        for (zip_int64_t index = 0; index < zip_get_num_entries(handle, 0); ++index) {
            zip_stat_t stat;
            if (zip_stat_index(handle, index, 0, &stat) != 0) Raise(subject, zip_get_error(handle));
            entries.push_back({stat.name, stat.size});
        }
        return entries;
    }

    Ref<Bytes> bytes;
    zip_t* handle = nullptr;
    zip_error_t error;
    std::mutex mutex;
};

ZipReader::ZipReader(const std::string& path) : mArchive(std::make_unique<Archive>()) {
    mEntries = mArchive->Open(zip_source_file_create(path.c_str(), 0, -1, &mArchive->error), path);
}

ZipReader::ZipReader(Ref<Bytes> bytes, std::uint64_t prefixLength) : mArchive(std::make_unique<Archive>()) {
    // The library would take no bytes at all for an archive with no entries.
    if (bytes->Span().size() <= prefixLength) throw InvalidDataError("Cannot read the archive: it has no content.");
    mArchive->bytes = std::move(bytes);
    const auto content = mArchive->bytes->Span().subspan(prefixLength);
    mEntries =
        mArchive->Open(zip_source_buffer_create(content.data(), content.size(), 0, &mArchive->error), "the archive");
}

ZipReader::~ZipReader() = default;

void ZipReader::Stream(int index, const Callback<void(ByteView)>& sink) const {
    const ZipEntry& entry = At(mEntries, index);
    const std::lock_guard lock(mArchive->mutex);
    zip_file_t* file = zip_fopen_index(mArchive->handle, index, 0);
    if (!file) Raise(entry.name, zip_get_error(mArchive->handle));
    const ScopeExit close([file] { zip_fclose(file); });

    std::array<std::uint8_t, kPieceSize> piece;
    std::uint64_t total = 0;
    while (const zip_int64_t count = zip_fread(file, piece.data(), piece.size())) {
        if (count < 0) Raise(entry.name, zip_file_get_error(file));
        total += count;
        if (total > entry.size) break;
        sink(std::span(piece).first(count));
    }
    if (total != entry.size) throw InvalidDataError(fmt::format("Cannot read {}: its size is wrong.", entry.name));
}

std::vector<std::uint8_t> ZipReader::Read(int index, std::size_t sizeLimit) const {
    const ZipEntry& entry = At(mEntries, index);
    if (entry.size > sizeLimit) {
        throw InvalidDataError(fmt::format("Cannot read {}: it is longer than {} bytes.", entry.name, sizeLimit));
    }
    std::vector<std::uint8_t> data;
    // Enough for what was stored without packing, and never more than is in memory already.
    if (mArchive->bytes) data.reserve(std::min<std::uint64_t>(entry.size, mArchive->bytes->Length()));
    Stream(index, [&](ByteView piece) { data.insert(data.end(), piece.begin(), piece.end()); });
    return data;
}

}  // namespace qv
