#pragma once

#include <cstdint>
#include <span>

#include "base/list.h"
#include "base/object.h"

// The tables that the message generator writes and the codec reads.
namespace qv {

class GeneratedMessage;
struct MessageListAccess;
struct MessageSchema;

/// A field's declared type, and with it the type of the member that holds it.
enum class FieldKind : std::uint8_t {
    Int32,        ///< int
    SInt32,       ///< int
    UInt32,       ///< std::uint32_t
    Int64,        ///< std::int64_t
    String,       ///< TextField
    Message,      ///< Ref<T>, empty when absent
    Int32List,    ///< RepeatedInt32
    MessageList,  ///< Ref<List<Ref<T>>>
};

struct MessageField {
    /// As the schema spells it.
    const char* name;
    std::uint32_t number;
    /// Where its member lies in the message.
    std::uint16_t offset;
    FieldKind kind;
    /// The class of a nested message or of a list's messages.
    const MessageSchema* nested = nullptr;
    const MessageListAccess* list = nullptr;

    bool IsInteger() const { return kind <= FieldKind::Int64; }
    bool IsRepeated() const { return kind == FieldKind::Int32List || kind == FieldKind::MessageList; }
};

/// Works on a `List<Ref<T>>` for code that does not know `T`.
struct MessageListAccess {
    int (*count)(const Object& list);
    GeneratedMessage* (*at)(const Object& list, int index);
    GeneratedMessage& (*addNew)(Object& list);
};

struct MessageSchema {
    /// In the order of their numbers, which is also the order of their declarations.
    std::span<const MessageField> fields;
    Ref<GeneratedMessage> (*create)();
};

template <class T>
Ref<GeneratedMessage> CreateMessage() {
    return New<T>();
}

template <class T>
inline constexpr MessageListAccess kMessageListAccess{
    [](const Object& list) { return static_cast<const List<Ref<T>>&>(list).Count(); },
    [](const Object& list, int index) -> GeneratedMessage* {
        return static_cast<const List<Ref<T>>&>(list)[index].Get();
    },
    [](Object& list) -> GeneratedMessage& {
        Ref<T> message = New<T>();
        T& added = *message;
        static_cast<List<Ref<T>>&>(list).Add(std::move(message));
        return added;
    },
};

}  // namespace qv
