#pragma once
// The command line of the game executable.
//
//   gildmere [--data-dir DIR] [--seed N] [--scene INDEX|NAME] [--headless] [--fixed-dt S]
//            [--fast] [--quit-after S] [--log-file F] [--stats] [--script FILE] [--list-nodes]
//            [--ads fill=F,fail=F,latency=S] [--deliver-notifications]

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace gild {

struct Options {
    std::string dataDir;               // empty: $XDG_DATA_HOME/gildmere (~/.local/share/gildmere)
    std::optional<uint32_t> seed;      // none: seeded from the clock
    std::string scene;                 // empty: scene 0
    bool headless = false;             // no window and no audio device
    std::optional<double> fixedDt;     // every frame advances exactly this much real time
    bool fast = false;                 // no frame pacing
    std::optional<double> quitAfter;   // game-clock seconds
    std::string logFile;               // empty: gildmere.log in the data directory
    bool stats = false;                // frame time percentiles per scene at exit
    std::string script;                // a script of player actions and checks
    bool listNodes = false;            // print the node tree of the start scene and exit
    std::string ads;                   // "fill=..,fail=..,latency=.." over the ad settings
    bool deliverNotifications = false; // deliver the reminders that are due, then exit
};

/// What parsing the command line gave: options to run with, or an exit (help printed,
/// or a one-line error for bad options) with its code.
struct ParseExit {
    int code;
    std::string message; // printed by the caller; empty for --help
};

std::variant<Options, ParseExit> ParseOptions(int argc, const char* const* argv);

} // namespace gild
