#include "resources/utility_file.h"

#include "base/file.h"

namespace qv {

int UtilityFile::ReadMapBytes(const std::string& path, const Ref<Bytes>& buffer) {
    if (!buffer) return 0;
    try {
        File file = File::OpenToRead(path);
        const std::int64_t size = file.Size();
        if (size > buffer->Length()) return 0;
        const auto target = buffer->Span().first(static_cast<std::size_t>(size));
        // A file that ends early gives 0, not its length: the rest of the buffer still holds the last map's bytes,
        // which the terrain would read as this one's.
        return file.Read(target) == target.size() ? static_cast<int>(size) : 0;
    } catch (const IoError&) {
        return 0;
    }
}

}  // namespace qv
