#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace qv::engine {

/// Sends squares of its material outward from its origin, where they fade away. It is their renderer too.
class QV_SCRIPT ParticleEmitter final : public Renderer {
public:
    ParticleEmitter() = default;

    /// The seconds for which it emits, unless it loops.
    float duration = 5;
    bool looping = true;
    bool playOnActivation = true;
    /// Particles a second.
    float rate = 10;
    // Of each particle: seconds, local units a second, local units.
    float lifetime = 1;
    float speed = 1;
    float size = 1;
    Color color = Color::White();

    /// Starts emitting, for a whole duration. Changes nothing while it is emitting already, or is not active.
    void Play();
    /// Ends the emitting. The particles live on to their end.
    void Stop() { mEmitting = false; }

    /// Whether it is emitting or has particles left.
    QV_PROPERTY bool IsPlaying() const { return mEmitting || !mParticles.empty(); }
    QV_PROPERTY bool IsStopped() const { return !IsPlaying(); }
    QV_PROPERTY int ParticleCount() const { return static_cast<int>(mParticles.size()); }

    QV_NATIVE const Mesh* Geometry() override;

private:
    struct Particle {
        Vector2 direction;
        float age;
    };

    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;

    void Emit(float seconds);

    std::vector<Particle> mParticles;
    bool mEmitting = false;
    float mElapsed = 0;
    float mOwed = 0;  // The fraction of a particle that earlier frames left over.
    MeshLists mLists;
    Ref<Mesh> mMesh;
};

}  // namespace qv::engine
