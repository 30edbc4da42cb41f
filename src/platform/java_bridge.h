#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/object.h"
#include "base/value.h"

namespace qv {

/// A call from the Java side to a receiver of the host: the receiver's object, its method and one text.
struct JavaMessage {
    std::string objectName;
    std::string methodName;
    std::string argument;
};

/// The Java side of the application, as the channel bridge reaches it: the methods of its activity by name.
class JavaBridge : public Object {
public:
    /// The bridge that the channel interface is made with. Until one is set, a desktop stand-in that answers from
    /// the settings.
    static Ref<JavaBridge> Current();
    static void Current(const Ref<JavaBridge>& bridge);

    /// Calls the method now, on this thread, and gives its result. Raises an error if there is no such method or it
    /// fails.
    virtual Value Call(const std::string& method, std::span<const Value> arguments) = 0;
    /// Has the method called later on the Java side's own thread, after what was posted before; its result and its
    /// failure go nowhere. Raises an error if the call cannot be posted.
    virtual void Post(const std::string& method, std::vector<Value> arguments) = 0;
    /// What the Java side has sent to the host's receivers since the last call, oldest first. Main thread only.
    virtual std::vector<JavaMessage> TakeMessages() = 0;
};

}  // namespace qv
