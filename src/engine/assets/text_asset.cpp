/*
 * Gives out the held bytes as copies; `Data` keeps a byte-order mark that `Text` leaves out.
 */
#include "engine/assets/text_asset.h"

#include "base/bytes.h"
#include "base/unicode.h"

namespace qv::engine {

Ref<Bytes> TextAsset::Data() const {
    return New<Bytes>(mContent);
}

std::string TextAsset::Text() const {
    return std::string(WithoutByteOrderMark(AsText(mContent)));
}

Ref<TextAsset> TextAsset::Copy() const {
    auto copy = New<TextAsset>(mContent);
    copy->Name(Name());
    return copy;
}

}  // namespace qv::engine
