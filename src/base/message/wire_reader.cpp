/*
 * Reads wire-format values from one contiguous block of bytes and turns failed reads into errors
 * by way of `Fail`. Text passes through `Delimited`, whose length check keeps it within the
 * innermost section; skipping a length-delimited field takes the same path.
 */
#include "base/message/wire_reader.h"

#include <limits>

#include <google/protobuf/wire_format_lite.h>

#include "base/error.h"
#include "base/unicode.h"

namespace qv {
namespace {

int CheckedSize(std::span<const std::uint8_t> bytes) {
    // The library takes the largest int for "no limit".
    if (bytes.size() >= std::numeric_limits<int>::max()) WireReader::Fail("more than 2 GB");
    return static_cast<int>(bytes.size());
}

}  // namespace

WireReader::WireReader(std::span<const std::uint8_t> bytes) : mStream(bytes.data(), CheckedSize(bytes)) {}

std::uint32_t WireReader::Fixed32() {
    std::uint32_t value = 0;
    if (!mStream.ReadLittleEndian32(&value)) Fail("a truncated number");
    return value;
}

std::uint64_t WireReader::Fixed64() {
    std::uint64_t value = 0;
    if (!mStream.ReadLittleEndian64(&value)) Fail("a truncated number");
    return value;
}

std::span<const std::uint8_t> WireReader::Delimited() {
    // Length 3 before `abc` gives a view of those three bytes in the caller's buffer, so the view
    // must not outlive that buffer.
    const int length = Length();
    const auto bytes = Rest().first(length);
    mStream.Skip(length);
    return bytes;
}

std::string WireReader::Text() {
    const auto bytes = Delimited();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const bool valid = google::protobuf::internal::IsStructurallyValidUTF8(text.data(), static_cast<int>(text.size()));
    return valid ? std::string(text) : ToUtf8(ToUtf16(text));
}

void WireReader::Skip(std::uint32_t tag) {
    // `SkipField` takes the other types, a group together with all its fields; a stray end-group
    // tag makes it return false.
    if (WireTypeOf(tag) == WireType::LengthDelimited) {
        Delimited();
    } else if (!google::protobuf::internal::WireFormatLite::SkipField(&mStream, tag)) {
        Fail("a truncated field or an invalid wire type");
    }
}

void WireReader::Fail(const char* found) {
    throw InvalidDataError(std::string("Invalid message: it holds ") + found + ".");
}

}  // namespace qv
