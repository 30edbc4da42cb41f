/*
 * Hashes bytes with OpenSSL's MD5 and gives the digest as hexadecimal text; a context is started
 * on construction, fed pieces in order, then finished once.
 */
#include "base/md5.h"

#include <fmt/core.h>
#include <openssl/evp.h>

#include "base/error.h"
#include "base/file.h"

namespace qv {
namespace {

void Check(int status) {
    if (status != 1) throw NotSupportedError("OpenSSL could not compute an MD5 digest.");
}

}  // namespace

std::string Md5::Of(ByteView bytes) {
    Md5 md5;
    md5.Add(bytes);
    return md5.Finish();
}

std::string Md5::OfFile(const std::string& path) {
    File file = File::OpenToRead(path);
    Md5 md5;
    // A file goes through in pieces of at most 64 KiB, so its size does not matter to memory; a
    // read of 0 bytes ends the loop.
    std::uint8_t buffer[64 * 1024];
    while (const std::size_t count = file.Read(buffer)) md5.Add({buffer, count});
    return md5.Finish();
}

Md5::Md5() : mContext(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    Check(EVP_DigestInit_ex(mContext.get(), EVP_md5(), nullptr));
}

void Md5::Add(ByteView bytes) {
    Check(EVP_DigestUpdate(mContext.get(), bytes.data(), bytes.size()));
}

std::string Md5::Finish() {
    std::uint8_t digest[16];
    Check(EVP_DigestFinal_ex(mContext.get(), digest, nullptr));
    std::string text;
    // The padding keeps two digits per byte: 10 becomes "0a", not "a".
    for (const std::uint8_t byte : digest) text += fmt::format("{:02x}", byte);
    return text;
}

}  // namespace qv
