/*
 * Keeps the one current bridge, and makes a desktop one from the settings when it is asked for
 * while none is set, also after null was set.
 */
#include "platform/java_bridge.h"

#include "core/settings.h"
#include "platform/desktop_java_bridge.h"

namespace qv {
namespace {

Ref<JavaBridge>& TheBridge() {
    static Ref<JavaBridge> bridge;
    return bridge;
}

}  // namespace

Ref<JavaBridge> JavaBridge::Current() {
    Ref<JavaBridge>& bridge = TheBridge();
    if (!bridge) bridge = New<DesktopJavaBridge>(Settings::Current());
    return bridge;
}

void JavaBridge::Current(const Ref<JavaBridge>& bridge) {
    TheBridge() = bridge;
}

}  // namespace qv
