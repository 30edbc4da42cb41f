#pragma once

#include "base/script.h"

namespace qv {

class BlurRenderPassFeature;
class CommandBufferRenderPass;
class GrayRenderPassFeature;

/// The renderer's list of the world's full-screen features: made once, and added to the frame renderer that draws.
class SceneRenderFeatures {
public:
    SceneRenderFeatures() = delete;

    /// Makes the features if need be and has the current frame renderer, if there is one, run their passes.
    static void Install();

    static BlurRenderPassFeature& Blur();
    static GrayRenderPassFeature& Gray();
    static CommandBufferRenderPass& Commands();
};

}  // namespace qv
