// slotsim: measures a kit machine before it ships.
//
//   slotsim CONFIG [--spins N] [--threads T] [--bet-index B] [--lines L] [--seed S]
//                  [--rng engine|library|mt] [--json] [--plot FILE.svg] [--assets DIR]
//                  [--exact [--exact-limit TERMS]]
//
// Plays the engine's own simulation (SlotEngine::Simulation) on T threads and prints the
// return to player with its 95 % confidence interval and its distance from the exact
// return, hit frequency, free-spin figures, volatility, the win bands, the largest win, the
// per-symbol and per-line tallies and the speed.
//
// --exact prints the PAR sheet instead: every figure computed from the reel weights
// without simulation (ParSheet.h). Figures that need the joint draw of every cell are
// summed exactly reel by reel when that takes at most --exact-limit cell combinations;
// beyond it the sheet says so and measures them with a simulation of --spins spins
// (2,000,000 unless given).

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
#include <optional>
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

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    if (!out) {
        std::cerr << "slotsim: cannot write " << path << "\n";
        return false;
    }
    return true;
}

// --exact: the PAR sheet, with a simulation only for what the exact sum cannot reach.
int RunExact(const Vexa::SlotEngine& machine, const std::string& name, const std::string& config,
             const slotsim::RunSetup& setup, bool json, const std::string& plot) {
    slotsim::ExactSheet sheet;
    std::optional<slotsim::RunResult> sim;
    try {
        sheet = slotsim::ComputeExactSheet(
            machine, {setup.betIndex, setup.lines, setup.exactLimit, setup.threads});
        if (!sheet.exactDistribution) {
            std::cerr << fmt::format("slotsim: the exact joint sum {} (--exact-limit): simulating "
                                     "{} spins for the joint figures\n",
                                     sheet.whyNot, setup.spins);
            sim = slotsim::Run(machine, setup);
        }
    } catch (const std::exception& e) {
        std::cerr << "slotsim: " << e.what() << "\n";
        return 2;
    }
    const slotsim::ReportContext context{name, config, &machine, setup, &sheet};
    const slotsim::RunResult* measured = sim ? &*sim : nullptr;
    if (json) {
        std::cout << slotsim::ExactJson(context, sheet, measured).dump(2) << "\n";
    } else {
        slotsim::PrintExactReport(std::cout, context, sheet, measured);
    }
    if (!plot.empty() && !WriteFile(plot, slotsim::WinBandsSvg(context, sheet, measured))) {
        return 2;
    }
    return 0;
}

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
    bool exact = false;
    app.add_option("CONFIG", config, "machine file (content/slotkit/*.json)")->required();
    auto* spinsOption = app.add_option("--spins", setup.spins, "spins to play, free spins included")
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
    app.add_flag("--exact", exact, "print the exact PAR sheet computed from the reel weights");
    app.add_option("--exact-limit", setup.exactLimit,
                   "most cell combinations the exact joint sum looks at (default 2e8)")
        ->check(CLI::Range(0.0, 1e15));
    CLI11_PARSE(app, argc, argv);
    if (exact && spinsOption->count() == 0) {
        setup.spins = 2'000'000; // only measures what the exact sum cannot reach
    }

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

    if (exact) {
        return RunExact(machine, name.empty() ? config : name, config, setup, json, plot);
    }
    // The return can be worked out exactly for every machine; the report compares.
    std::optional<slotsim::ExactSheet> sheet;
    try {
        sheet = slotsim::ComputeExactSheet(machine, {setup.betIndex, setup.lines, 0, 1});
    } catch (const std::exception&) {
        // Machines without an exact return (free spins without end) are simulated only.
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

    const slotsim::ReportContext context{name.empty() ? config : name, config, &machine, setup,
                                         sheet ? &*sheet : nullptr};
    if (json) {
        std::cout << slotsim::ReportJson(context, run).dump(2) << "\n";
    } else {
        slotsim::PrintReport(std::cout, context, run);
    }
    if (!plot.empty() && !WriteFile(plot, slotsim::HistogramSvg(context, run))) {
        return 2;
    }
    return 0;
}
