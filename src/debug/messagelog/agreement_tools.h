#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/message/message.h"
#include "base/value.h"

namespace qv {
struct InspectedField;
struct Shape;
}  // namespace qv

namespace qv::Message::Agreement {

/// The direction of a logged message.
enum class QV_SCRIPT LogType { SEND = 0, RECEIVED = 1 };

/// Prints game-server messages: a coloured caption, and a dump of every field, nested and repeated ones included.
/// Generated messages are walked by their schema, other bound classes by the fields that the type registry lists, and
/// the scripts' own classes by the runtime's.
class QV_SCRIPT AgreementTools {
public:
    AgreementTools() = delete;

    /// Yellow "Server" for received (1), green "Client" for sent (0), red without a direction otherwise.
    static std::string GetLogString(int type, int id, std::string_view messageName);
    /// The header, the fields at three spaces, and a closing brace with no line end; empty for no message.
    static std::string Print(int logType, const Ref<Object>& message);

    /// Whether a field of this shape holds a sequence.
    QV_NATIVE static bool IsList(const Shape& shape);
    /// Whether the elements of a sequence are objects to walk.
    QV_NATIVE static bool IsObject(const Shape& shape);

private:
    static void PrintProperties(std::string& out, const Object& value, int indent);
    static void PrintField(std::string& out, const std::string& pad, const InspectedField& field, int indent);
    /// `elementType` names the items that are script objects of no bound class.
    static void PrintList(std::string& out, std::span<const Value> items, int indent, bool objectItems,
                          std::string_view elementType = {});
};

/// One logged message.
class QV_SCRIPT Node final : public Object {
public:
    Node(int type, int id, std::string_view messageName, std::string dump);

    /// The caption.
    std::string message;
    /// The dump.
    std::string content;
};

}  // namespace qv::Message::Agreement
