#pragma once
// Runs a kit machine's simulation on several threads: every thread plays its own copy of
// the engine with its own random sources, seeded from the run's seed and the thread's
// number, into its own tally; the tallies are merged in thread order at the end. The same
// seed and thread count therefore give the same figures on every run.

#include <slotkit/SimulationTally.h>
#include <slotkit/SlotEngine.h>

#include <cstdint>
#include <functional>

namespace slotsim {

struct RunSetup {
    int64_t spins = 10'000'000;
    int threads = 1;
    int32_t betIndex = 0;
    int32_t lines = 0; ///< 0 = every line
    uint32_t seed = 1;
    Vexa::RNGType rng = Vexa::RNGType::MersenneTwister;
    /// --exact: most cell combinations the exact joint sum may look at before simulating.
    double exactLimit = 2e8;
    /// Optional: called from the workers with the number of spins they just finished.
    std::function<void(int64_t)> progress;
};

struct RunResult {
    Vexa::SimulationTally tally;
    double seconds = 0.0; ///< wall-clock time of the threads
};

/// The seed of thread `index` of a run seeded with `seed`.
uint32_t ThreadSeed(uint32_t seed, int index);

/// Plays the run; throws what SlotEngine::Simulation throws.
RunResult Run(const Vexa::SlotEngine& machine, const RunSetup& setup);

} // namespace slotsim
