#pragma once

#include <cstdint>
#include <string>

#include "base/array.h"
#include "base/bytes.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/type.h"
#include "network/net_info.h"

namespace qv {

/// The network step of each frame, and the typing of received messages for the scripts.
class QV_SCRIPT Network final : public Object {
public:
    /// Made at start; null after `Derstroy`.
    QV_PROPERTY static Ref<Network> Instance();
    static void Derstroy();

    /// Set by the avatars, whose controllers move after the messages of the frame.
    QV_NATIVE static inline Action updateControllers;

    /// A text of the scripts' own.
    static inline std::string PrintString;

    /// The connection's pump, then the avatar controllers.
    void Update();

    /// Malformed bytes raise the invalid-data error. The id takes no part.
    static Ref<IMessage> Deserializes_New(ByteView data, MessageParser& parser, int id);

    /// The message as that type: null for none; a message of another type raises the invalid-cast error.
    QV_GENERIC static Ref<IMessage> Deserialize(const Type& type, const NetInfo& info);
    /// The flag changes nothing.
    QV_GENERIC static Ref<IMessage> Deserialize(const Type& type, const NetInfo& info, bool flag);

    template <class Message>
    static Ref<Message> Deserialize(const NetInfo& info) {
        return Cast<Message>(Deserialize(TypeOf<Message>(), info));
    }
};

/// The same typing of received messages as `Network`, for older scripts. The flags change nothing.
class QV_SCRIPT NetworkMain {
public:
    NetworkMain() = delete;

    QV_GENERIC static Ref<IMessage> Deserialize(const Type& type, const NetInfo& info, bool flag, bool flag2) {
        return Network::Deserialize(type, info, flag || flag2);
    }
};

/// Kept for the scripts that name it; it has nothing.
class QV_SCRIPT NetworkeUtil {
public:
    NetworkeUtil() = delete;
};

/// Serialisation helpers for the scripts.
class QV_SCRIPT ProtoExtension {
public:
    ProtoExtension() = delete;

    /// Exactly as long as the encoding. A null message raises the null-reference error.
    static Ref<Bytes> ToBytesArray(const Ref<IMessage>& message);

    /// A new array of a repeated field's elements, in order; a null field raises the null-reference error. A repeated
    /// message field reaches scripts as a list whose own `ToArray` copies it.
    static Ref<Array<int>> ToArray(const Ref<List<int>>& field) { return Copied(field); }
    static Ref<Array<std::int64_t>> ToArray(const Ref<List<std::int64_t>>& field) { return Copied(field); }
    static Ref<Array<float>> ToArray(const Ref<List<float>>& field) { return Copied(field); }
    static Ref<Array<double>> ToArray(const Ref<List<double>>& field) { return Copied(field); }
    static Ref<Array<bool>> ToArray(const Ref<List<bool>>& field) { return Copied(field); }
    static Ref<Array<std::string>> ToArray(const Ref<List<std::string>>& field) { return Copied(field); }

private:
    template <class T>
    static Ref<Array<T>> Copied(const Ref<List<T>>& field) {
        const List<T>& items = *field;
        auto copy = New<Array<T>>(items.Count());
        for (int index = 0; index < items.Count(); ++index) (*copy)[index] = items[index];
        return copy;
    }
};

}  // namespace qv
