#pragma once

#include "engine/render/shader_source.h"
#include "engine/world/engine_object.h"

namespace qv::engine {

/// One of the files in assets/shaders/. It is compiled when it is first drawn with.
class QV_SCRIPT Shader final : public EngineObject {
public:
    /// Texel times vertex colour times "_Color", blended by alpha.
    static constexpr std::string_view kPlain = "Engine/Plain";

    QV_NATIVE explicit Shader(ShaderSource source);

    /// By the name that its file declares; null for an unknown one.
    static Ref<Shader> Find(std::string_view name);
    /// The names of all that ship with the program.
    QV_NATIVE static std::vector<std::string> Names();

    /// The number that stands for a property's name. Setting by it saves a look-up.
    static int PropertyToId(std::string_view name);
    /// Sets a value for all that is drawn from now on, unless its material or its block has one.
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToId(name), value); }

    /// Whether every pass compiles. Without a graphics device nothing speaks against it.
    QV_PROPERTY bool IsSupported() const;
    bool HasProperty(int id) const;

    QV_NATIVE const ShaderSource& Source() const { return mSource; }
    QV_NATIVE ObjectKind CensusKind() const override { return ObjectKind::Shader; }

private:
    ShaderSource mSource;
};

}  // namespace qv::engine
