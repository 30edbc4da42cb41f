/*
 * Each call only appends a command to the list, in the order in which a render context will later
 * find them.
 */
#include "engine/render/command_buffer.h"

namespace qv::engine {

void CommandBuffer::GetTemporary(int image, int width, int height, FilterMode filter) {
    if (image == kCameraTarget) ThrowArgumentOutOfRange("image");
    mCommands.emplace_back(Acquire{image, width, height, filter});
}

void CommandBuffer::ReleaseTemporary(int image) {
    mCommands.emplace_back(Release{image});
}

void CommandBuffer::Blit(int source, int destination, const Ref<Material>& material, int pass) {
    mCommands.emplace_back(Copy{source, destination, material, pass});
}

void CommandBuffer::SetGlobalFloat(int id, float value) {
    mCommands.emplace_back(SetGlobal{id, value});
}

void CommandBuffer::DrawMesh(Mesh& mesh, const Matrix& localToWorld, Material& material,
                             const Ref<PropertyBlock>& block) {
    // No block records empty values. The mesh and the material are held, not copied, so changes
    // made to them before the run still show.
    mCommands.emplace_back(Draw{&mesh, localToWorld, &material, block ? block->Values() : PropertyValues()});
}

}  // namespace qv::engine
