#pragma once

#include <string>
#include <string_view>

#include "base/object.h"

namespace qv::engine {

/// The fields of a form post, which are sent in the order they were added.
class QV_SCRIPT HttpForm final : public Object {
public:
    void AddField(std::string_view name, std::string_view value);
    void AddField(std::string_view name, int value);

    /// The URL-encoded body.
    QV_NATIVE const std::string& Encoded() const { return mEncoded; }

private:
    std::string mEncoded;
};

}  // namespace qv::engine
