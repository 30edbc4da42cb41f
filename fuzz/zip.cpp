// A zip archive: its directory, and every entry read in full under a limit.
#include "base/archive/zip_reader.h"
#include "base/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    try {
        const ZipReader archive(New<Bytes>(ByteView(data, size)));
        for (int i = 0; i < static_cast<int>(archive.Entries().size()); ++i) {
            try {
                archive.Read(i, 1 << 20);
            } catch (const Error&) {
            }
        }
    } catch (const Error&) {
    }
    return 0;
}
