#pragma once

#include <string>
#include <string_view>

namespace qv {
class GeneratedMessage;
struct MessageSchema;
}  // namespace qv

namespace qv::test {

/// protoc's text of a message in which no two values are alike, and each needs the whole of its type. A repeated
/// field gets two values; fields named `leftOut`, at any depth, get none. `serial` counts the values written so far.
std::string DistinctText(const MessageSchema& schema, int& serial, std::string_view leftOut = {});

/// The same form, of what a message holds. A number at its default is left out, as no distinct value is one.
std::string TextOf(const GeneratedMessage& message);

}  // namespace qv::test
