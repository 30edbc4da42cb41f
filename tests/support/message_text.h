#pragma once

#include <string>

#include "base/message/generated_message.h"

namespace qv::test {

/// protoc's text of a message in which no two values are alike, and each needs the whole of its type. A repeated
/// field has two elements. `serial` counts the values, and goes on from where it is.
std::string DistinctText(const MessageSchema& schema, int& serial);

/// The same form, of what a message holds.
std::string TextOf(const GeneratedMessage& message);

}  // namespace qv::test
