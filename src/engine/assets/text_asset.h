#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/array.h"
#include "engine/world/engine_object.h"

namespace qv::engine {

/// The content of a ".bytes" or ".txt" asset.
class QV_SCRIPT TextAsset final : public EngineObject {
public:
    QV_NATIVE explicit TextAsset(std::vector<std::uint8_t> content) : mContent(std::move(content)) {}

    /// A new copy each time, which the caller may change.
    QV_PROPERTY Ref<Bytes> Data() const;
    /// The content as UTF-8, without a byte-order mark.
    QV_PROPERTY std::string Text() const;
    /// Another asset of the same name and content.
    QV_NATIVE Ref<TextAsset> Copy() const;

private:
    std::vector<std::uint8_t> mContent;
};

}  // namespace qv::engine
