/*
 * Gives full-screen passes their material, taken as given or made from a shader's name, and one
 * recording that is emptied before each refill.
 */
#include "scene/passes/full_screen_pass.h"

#include "scene/passes/pass_support.h"

namespace qv {

FullScreenPass::FullScreenPass(engine::PassEvent event, const Ref<engine::Material>& given, std::string_view shader)
    : passMat(PassMaterial(given, shader)) {
    passEvent = event;
}

bool FullScreenPass::CanShade() const {
    return qv::CanShade(passMat);
}

engine::CommandBuffer& FullScreenPass::Commands() {
    mCommands->Clear();
    return *mCommands;
}

}  // namespace qv
