// slotsim: measures a kit machine before it ships.
//
//   slotsim CONFIG [--spins N] [--threads T] [--bet-index B] [--lines L] [--seed S]
//                  [--rng engine|library|mt] [--json] [--plot FILE.svg] [--assets DIR]
//
// Plays the engine's own simulation (SlotEngine::Simulation) on T threads and prints the
// return to player with its 95 % confidence interval, hit frequency, free-spin figures, the
// largest win, the per-symbol and per-line tallies and the speed.

#include "Report.h"
#include "SimRunner.h"

#include <slotkit/SlotConfigLoader.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// Draws a progress bar on stderr while the run lasts; only used on a terminal.
class ProgressBar {
public:
    explicit ProgressBar(int64_t total) : total_(total), drawer_([this] { Draw(); }) {}
    ~ProgressBar() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        drawer_.join();
        std::fprintf(stderr, "\r%*s\r", 60, "");
    }
    void Add(int64_t spins) { spins_.fetch_add(spins, std::memory_order_relaxed); }

private:
    void Draw() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return done_; })) {
            const double part = static_cast<double>(spins_.load()) / static_cast<double>(total_);
            const int filled = static_cast<int>(part * 40);
            std::fprintf(stderr, "\r[%-40s] %5.1f %%",
                         std::string(static_cast<size_t>(filled), '#').c_str(), 100.0 * part);
            std::fflush(stderr);
        }
    }

    int64_t total_;
    std::atomic<int64_t> spins_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread drawer_;
};

std::filesystem::path DefaultAssets(const std::filesystem::path& config) {
    // content/slotkit/classic.json -> assets/ beside content/
    return std::filesystem::absolute(config).parent_path().parent_path().parent_path() / "assets";
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Measures a kit slot machine: return to player, hits, free spins, speed."};
    std::string config;
    slotsim::RunSetup setup;
    setup.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string rng;
    bool json = false;
    std::string plot;
    std::string assets;
    app.add_option("CONFIG", config, "machine file (content/slotkit/*.json)")->required();
    app.add_option("--spins", setup.spins, "spins to play, free spins included")
        ->check(CLI::Range(int64_t{1}, int64_t{1} << 50));
    app.add_option("--threads", setup.threads, "threads (default: every core)")
        ->check(CLI::Range(1, 1024));
    app.add_option("--bet-index", setup.betIndex, "entry of the bet table (default 0)");
    app.add_option("--lines", setup.lines, "active lines (default: every line)");
    app.add_option("--seed", setup.seed, "seed of the run (default 1)");
    app.add_option("--rng", rng, "random source (default: the machine's own)")
        ->check(CLI::IsMember({"engine", "library", "mt"}));
    app.add_flag("--json", json, "print the figures as JSON");
    app.add_option("--plot", plot, "write an SVG histogram of the game wins");
    app.add_option("--assets", assets,
                   "assets folder for the picture check (default: beside content/)");
    CLI11_PARSE(app, argc, argv);

    Vexa::SlotEngine machine;
    const std::filesystem::path assetsRoot =
        assets.empty() ? DefaultAssets(config) : std::filesystem::path(assets);
    Vexa::PictureResolver pictures = Vexa::AssetPictureResolver(assetsRoot);
    if (!std::filesystem::is_directory(assetsRoot / "slotkit" / "symbols")) {
        std::cerr << "slotsim: pictures not checked: "
                  << (assetsRoot / "slotkit" / "symbols").string()
                  << " does not exist (use --assets DIR)\n";
        pictures = [](const std::string&) { return true; };
    }
    std::string name;
    try {
        Vexa::LoadSlotConfig(config, machine, pictures);
        name = Vexa::SlotConfigName(config);
    } catch (const std::exception& e) {
        std::cerr << "slotsim: " << e.what() << "\n";
        return 2;
    }
    setup.rng = machine.rngType;
    if (!rng.empty()) {
        const std::map<std::string, Vexa::RNGType> sources{
            {"engine", Vexa::RNGType::EngineRandom},
            {"library", Vexa::RNGType::LibraryRandom},
            {"mt", Vexa::RNGType::MersenneTwister}};
        setup.rng = sources.at(rng);
    }

    slotsim::RunResult run;
    try {
        std::unique_ptr<ProgressBar> bar;
        if (!json && isatty(STDERR_FILENO) && setup.spins >= 20'000'000) {
            bar = std::make_unique<ProgressBar>(setup.spins);
            setup.progress = [&bar](int64_t spins) { bar->Add(spins); };
        }
        run = slotsim::Run(machine, setup);
        setup.progress = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "slotsim: " << e.what() << "\n";
        return 2;
    }

    const slotsim::ReportContext context{name.empty() ? config : name, config, &machine, setup};
    if (json) {
        std::cout << slotsim::ReportJson(context, run).dump(2) << "\n";
    } else {
        slotsim::PrintReport(std::cout, context, run);
    }
    if (!plot.empty()) {
        std::ofstream out(plot);
        out << slotsim::HistogramSvg(context, run);
        if (!out) {
            std::cerr << "slotsim: cannot write " << plot << "\n";
            return 2;
        }
    }
    return 0;
}
