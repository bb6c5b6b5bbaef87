/*
 * Keeps only a playing flag and a start time, and works out the elapsed time and the end of a
 * one-shot effect when asked.
 */
#include "engine/render/particle_system.h"

#include "engine/core/engine.h"
#include "engine/time/time.h"

namespace bl {

// Calling it while playing restarts the cycle.
void ParticleSystem::play() {
    playing_ = true;
    startedAt_ = engine().time().time();
}

void ParticleSystem::stop() {
    playing_ = false;
}

bool ParticleSystem::isPlaying() const {
    return playing_ && (loop || elapsed() < duration);
}

double ParticleSystem::elapsed() const {
    return engine().time().time() - startedAt_;
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

}  // namespace bl
