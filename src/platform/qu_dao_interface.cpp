/*
 * Keeps the single channel interface in a function-local static that `Instance` fills and `Forget`
 * empties. The static is assigned only after construction succeeds, so an exception leaves it
 * null.
 */
#include "platform/qu_dao_interface.h"

#include "platform/java_bridge.h"
#include "platform/sdk_interface_android.h"

namespace qv {
namespace {

Ref<QuDaoInterface>& TheInstance() {
    static Ref<QuDaoInterface> instance;
    return instance;
}

}  // namespace

Ref<QuDaoInterface> QuDaoInterface::Instance() {
    Ref<QuDaoInterface>& instance = TheInstance();
    if (!instance) instance = New<SDKInterfaceAndroid>(JavaBridge::Current());
    return instance;
}

void QuDaoInterface::Forget() {
    TheInstance() = nullptr;
}

// The instance itself stays, only without handlers.
void QuDaoInterface::Clear() {
    OnLoginSuc = {};
    OnMultiLoginSuc = {};
    OnIOSSDKLoginSuc = {};
    OnLoginServerSuc = {};
    OnMovingFile = {};
    OnDownloadingAPK = {};
    OnCopySuc = {};
}

}  // namespace qv
