#pragma once

#include <string>

namespace qv {
class GeneratedMessage;
struct MessageSchema;
}  // namespace qv

namespace qv::test {

/// protoc's text of a message in which no two values are alike, and each needs the whole of its type. A repeated
/// field gets two values. `serial` counts the values written so far.
std::string DistinctText(const MessageSchema& schema, int& serial);

/// The same form, of what a message holds.
std::string TextOf(const GeneratedMessage& message);

}  // namespace qv::test
