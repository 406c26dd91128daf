/*
 * Splits a run's spins among worker threads and folds their tallies into one result. Each worker
 * copies the shared machine, seeds the copy through ThreadSeed and stores its tally in its own
 * slot, so storing needs no lock. An exception in a worker is held until the threads have joined,
 * then thrown to the caller.
 */
#include "SimRunner.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace slotsim {

uint32_t ThreadSeed(uint32_t seed, int index) {
    // splitmix64 of (seed, index): neighbouring seeds and threads get unrelated streams.
    uint64_t z =
        (static_cast<uint64_t>(seed) << 32 | static_cast<uint32_t>(index)) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z ^ (z >> 32));
}

RunResult Run(const Vexa::SlotEngine& machine, const RunSetup& setup) {
    // At least one thread keeps the divisions below defined and tallies[0] present.
    const int threads = setup.threads < 1 ? 1 : setup.threads;
    std::vector<Vexa::SimulationTally> tallies(static_cast<size_t>(threads));
    std::exception_ptr failure;
    std::mutex failureLock;

    const auto started = std::chrono::steady_clock::now();
    {
        // Leaving this scope joins the workers, so the clock, failure and tallies are read after
        // they end.
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                try {
                    // The copy, its sources and its tally live on this thread.
                    Vexa::SlotEngine engine = machine;
                    engine.rngType = setup.rng;
                    engine.SeedSources(ThreadSeed(setup.seed, t));
                    Vexa::SimulationSetup part;
                    // The first threads take the remainder: 10 spins on 4 threads give 3, 3, 2, 2.
                    part.spins = setup.spins / threads + (t < setup.spins % threads ? 1 : 0);
                    part.betIndex = setup.betIndex;
                    part.lines = setup.lines;
                    int64_t reported = 0;
                    if (setup.progress) {
                        part.progress = [&](int64_t done) {
                            // Turns a running total into increments: totals of 100 and 250 pass on
                            // 100 and 150.
                            setup.progress(done - reported);
                            reported = done;
                        };
                    }
                    Vexa::SimulationTally tally;
                    engine.Simulation(part, tally);
                    if (setup.progress) {
                        setup.progress(part.spins - reported);
                    }
                    tallies[static_cast<size_t>(t)] = std::move(tally);
                } catch (...) {
                    const std::lock_guard lock(failureLock);
                    // Keeps the first exception caught; the other workers still play their share.
                    if (!failure) {
                        failure = std::current_exception();
                    }
                }
            });
        }
    }
    const auto finished = std::chrono::steady_clock::now();
    if (failure) {
        std::rethrow_exception(failure);
    }

    RunResult result;
    result.tally = tallies[0];
    for (size_t t = 1; t < tallies.size(); ++t) {
        result.tally.Merge(tallies[t]);
    }
    result.seconds = std::chrono::duration<double>(finished - started).count();
    return result;
}

} // namespace slotsim
