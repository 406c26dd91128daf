#pragma once
// Running the engine frame by frame with a fixed step, shared by the fixtures.

#include "engine/Engine.h"

#include <functional>

namespace gild::test {

inline void RunEngineFrames(Engine& engine, int frames, double step) {
    for (int i = 0; i < frames; ++i) {
        engine.RunFrame(step);
    }
}

/// Whole frames until at least `seconds` of real time have passed.
inline void RunEngineFor(Engine& engine, double seconds, double step) {
    const double end = engine.clock().realNow + seconds - 1e-9;
    while (engine.clock().realNow < end) {
        engine.RunFrame(step);
    }
}

/// Frames until `done` holds; false when `timeoutSeconds` of real time pass first.
inline bool RunEngineUntil(Engine& engine, const std::function<bool()>& done, double timeoutSeconds,
                           double step) {
    const double end = engine.clock().realNow + timeoutSeconds;
    while (!done()) {
        if (engine.clock().realNow >= end) {
            return false;
        }
        engine.RunFrame(step);
    }
    return true;
}

} // namespace gild::test
