/*
 * Turns the command line into an Options value, or into an exit code with a message. Each option
 * is bound to a field of one local Options, which the parser fills in place, so fields whose
 * options are absent keep their defaults. Help, version and bad input all arrive as exceptions
 * from the parser and are turned into a ParseExit here, so the caller sees only the two results.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <fmt/format.h>
#include <iostream>

namespace gild {
namespace {

// A number of seconds in [lo, hi]: NaN, infinities and absurd magnitudes are refused, so a
// typo can never give a run that never ends.
CLI::Validator Seconds(double lo, double hi) {
    // Built once and used twice: in the error message and in the type name that the help shows.
    const std::string range = fmt::format("{} to {}", lo, hi);
    // A validator answers with an empty string to accept the value and with the error text to
    // refuse it.
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            double v = 0;
            // The finite test is needed besides the bounds: NaN compares false with both and would
            // slip through. The bounds themselves are accepted, so --quit-after 0 is valid.
            if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v) || v < lo || v > hi) {
                return "value " + text + " is not a number of seconds from " + range;
            }
            return {};
        },
        "SECONDS (" + range + ")");
}

} // namespace

std::variant<Options, ParseExit> ParseOptions(int argc, const char* const* argv) {
    // The parser keeps references to these fields, so this object must live until parse has
    // returned.
    Options o;
    CLI::App app{"Gildmere Casino", "gildmere"};
    app.add_option("--data-dir", o.dataDir, "Directory of the saved state and the log");
    app.add_option("--assets-dir", o.assetsDir,
                   "Folder of the game's art, sounds and content (default: found by itself)");
    app.set_version_flag("--version", std::string("Gildmere Casino ") + GILD_VERSION);
    app.add_option("--seed", o.seed, "Seed of the random generator");
    app.add_option("--scene", o.scene, "Start in this scene (build index or name)");
    app.add_flag("--headless", o.headless, "No window and no audio device");
    app.add_option("--fixed-dt", o.fixedDt, "Every frame advances this many seconds")
        ->check(Seconds(kMinFixedDt, kMaxFixedDt));
    app.add_flag("--fast", o.fast, "No frame pacing");
    app.add_option(
           "--quit-after", o.quitAfter,
           "Quit after this many seconds of running time (unscaled: a paused game still quits)")
        ->check(Seconds(0, kMaxQuitAfter));
    app.add_option("--log-file", o.logFile, "Write the log here instead of the data directory");
    app.add_flag("--stats", o.stats, "Print frame time percentiles per scene at exit");
    // A missing script file is refused during parsing, before any of the game is set up.
    app.add_option("--script", o.script, "Play the commands of this file")
        ->check(CLI::ExistingFile);
    app.add_flag("--list-nodes", o.listNodes, "Print the node tree of the start scene and exit");
    // Kept as raw text; nothing here checks its fill, fail or latency parts.
    app.add_option("--ads", o.ads, "House-ad network: fill=0..1,fail=0..1,latency=SECONDS");
    app.add_option("--record-pictures", o.recordPictures,
                   "At exit, write the pictures each scene drew to this file (the shipped "
                   "list is content/scene_pictures.json)");
    app.add_flag("--deliver-notifications", o.deliverNotifications,
                 "Deliver the reminders that are due, then exit");
    try {
        // Help and version requests are thrown as kinds of ParseError, so their handlers must
        // stand before the general one. Otherwise --help would end as an error with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        // The text is already on standard output, so the message stays empty and the caller has
        // nothing left to print.
        return ParseExit{0, {}};
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return ParseExit{0, {}};
    } catch (const CLI::ParseError& e) {
        // Every other parse failure ends with code 2 and a one-line message.
        return ParseExit{2, std::string("gildmere: ") + e.what() + " (see --help)"};
    }
    return o;
}

} // namespace gild
