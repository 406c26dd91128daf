#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace gild {

std::variant<Options, ParseExit> ParseOptions(int argc, const char* const* argv) {
    Options o;
    CLI::App app{"Gildmere Casino", "gildmere"};
    app.add_option("--data-dir", o.dataDir, "Directory of the saved state and the log");
    app.add_option("--seed", o.seed, "Seed of the random generator");
    app.add_option("--scene", o.scene, "Start in this scene (build index or name)");
    app.add_flag("--headless", o.headless, "No window and no audio device");
    app.add_option("--fixed-dt", o.fixedDt, "Every frame advances this many seconds")
        ->check(CLI::PositiveNumber);
    app.add_flag("--fast", o.fast, "No frame pacing");
    app.add_option("--quit-after", o.quitAfter, "Quit after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--log-file", o.logFile, "Write the log here instead of the data directory");
    app.add_flag("--stats", o.stats, "Print frame time percentiles per scene at exit");
    app.add_option("--script", o.script, "Play the commands of this file")
        ->check(CLI::ExistingFile);
    app.add_flag("--list-nodes", o.listNodes, "Print the node tree of the start scene and exit");
    app.add_option("--ads", o.ads, "House-ad network: fill=0..1,fail=0..1,latency=SECONDS");
    app.add_flag("--deliver-notifications", o.deliverNotifications,
                 "Deliver the reminders that are due, then exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return ParseExit{0, {}};
    } catch (const CLI::ParseError& e) {
        return ParseExit{2, std::string("gildmere: ") + e.what() + " (see --help)"};
    }
    return o;
}

} // namespace gild
