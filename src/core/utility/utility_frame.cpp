/*
 * Turns a file into its MD5 text and a byte count into a short size text, keeping no state between
 * calls.
 */
#include "core/utility/utility_frame.h"

#include "base/format.h"
#include "base/md5.h"

namespace qv {
namespace {

// Largest first, since FormatBytes stops at the first unit that fits: 1536 passes GB and MB and
// gives "1.50 KB".
constexpr std::pair<std::int64_t, const char*> kByteUnits[] = {
    {1 << 30, "GB"}, {1 << 20, "MB"}, {1 << 10, "KB"}, {1, "B"}};

}  // namespace

std::string UtilityFrame::GetMD5HashFromFile(const std::string& filePath) {
    try {
        return Md5::OfFile(filePath);
    } catch (const IoError&) {
        return {};
    }
}

std::string UtilityFrame::FormatBytes(std::int64_t bytes) {
    for (const auto& [unit, name] : kByteUnits) {
        if (bytes >= unit) return Format("{0:F2} {1}", static_cast<double>(bytes) / static_cast<double>(unit), name);
    }
    return "0 B";
}

}  // namespace qv
