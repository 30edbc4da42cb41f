#pragma once

#include <memory>
#include <string>

#include "base/bytes.h"

struct evp_md_ctx_st;

namespace qv {

/// An MD5 digest, which is what the resource server's lists carry. Digests are 32 lower-case hexadecimal digits.
class Md5 {
public:
    static std::string Of(ByteView bytes);
    /// Raises `IoError` if the file cannot be read.
    static std::string OfFile(const std::string& path);

    Md5();
    void Add(ByteView bytes);
    /// Of everything added; nothing more can be added afterwards.
    std::string Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> mContext;
};

}  // namespace qv
