/*
 * Keeps a list of particles as directions and ages, and turns it into one mesh of quads when the
 * geometry is asked for. Each frame first ages and removes old particles, then emits new ones
 * while the emitter is playing. Stopping ends only the emitting, while deactivation also discards
 * the particles.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "engine/maths/random.h"
#include "engine/world/time.h"

namespace qv::engine {
namespace {

constexpr std::size_t kMostParticles = 1000;

}  // namespace

void ParticleEmitter::Play() {
    if (mEmitting || !IsActiveAndEnabled()) return;
    mEmitting = true;
    mElapsed = 0;
    mOwed = 0;
}

const Mesh* ParticleEmitter::Geometry() {
    mLists.Clear();
    for (const Particle& particle : mParticles) {
        const Vector2 corner = particle.direction * speed * particle.age - size / 2;
        mLists.AddQuad({corner.x, corner.y, size, size}, {0, 0, 1, 1},
                       color.WithAlpha(color.a * (1 - particle.age / lifetime)));
    }
    if (!mMesh) mMesh = New<Mesh>();
    mLists.CopyTo(*mMesh);
    return mMesh.Get();
}

void ParticleEmitter::OnActivated() {
    Renderer::OnActivated();
    if (playOnActivation) Play();
}

void ParticleEmitter::OnDeactivated() {
    Renderer::OnDeactivated();
    Stop();
    mParticles.clear();
}

void ParticleEmitter::OnFrame() {
    const float delta = Time::Delta();
    for (Particle& particle : mParticles) particle.age += delta;
    std::erase_if(mParticles, [this](const Particle& particle) { return !(particle.age < lifetime); });
    if (!mEmitting) return;

    // The last frame counts only up to the duration: with 4.99 of 5 seconds gone, a delta of 0.02
    // emits for 0.01.
    Emit(looping ? delta : std::min(delta, duration - mElapsed));
    mElapsed += delta;
    if (!looping && mElapsed >= duration) Stop();
}

void ParticleEmitter::Emit(float seconds) {
    mOwed += rate * seconds;
    // At a rate of 10 and 0.016 seconds a frame, 0.16 is added each time; the seventh frame
    // reaches 1.12, emits one and keeps 0.12.
    const int count = std::max(Truncate(mOwed), 0);
    mOwed -= static_cast<float>(count);
    for (int i = 0; i < count && mParticles.size() < kMostParticles; ++i) {
        const float angle = Random::Range(0.0f, 2 * kPi);
        mParticles.push_back({{std::cos(angle), std::sin(angle)}, 0});
    }
}

}  // namespace qv::engine
