#pragma once
// The command line of the game executable.
//
//   gildmere [--data-dir DIR] [--assets-dir DIR] [--seed N] [--scene INDEX|NAME] [--headless]
//   [--fixed-dt S]
//            [--fast] [--quit-after S] [--log-file F] [--stats] [--script FILE] [--list-nodes]
//            [--ads fill=F,fail=F,latency=S] [--deliver-notifications]
//            [--record-pictures FILE] [--help] [--version]

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace gild {

/// Bounds of the numeric options; values outside (and NaN or infinities) are refused with
/// exit code 2.
inline constexpr double kMinFixedDt = 0.0001;  ///< --fixed-dt: seconds a frame, at least
inline constexpr double kMaxFixedDt = 1.0;     ///< --fixed-dt: seconds a frame, at most
inline constexpr double kMaxQuitAfter = 1.0e6; ///< --quit-after: game seconds, at most

struct Options {
    std::string dataDir;               // empty: $XDG_DATA_HOME/gildmere (~/.local/share/gildmere)
    std::string assetsDir;             // empty: looked for (engine/GameData.h)
    std::optional<uint32_t> seed;      // none: seeded from the clock
    std::string scene;                 // empty: scene 0
    bool headless = false;             // no window and no audio device
    std::optional<double> fixedDt;     // every frame advances exactly this much real time
    bool fast = false;                 // no frame pacing
    std::optional<double> quitAfter;   // unscaled running seconds
    std::string logFile;               // empty: gildmere.log in the data directory
    bool stats = false;                // frame time percentiles per scene at exit
    std::string script;                // a script of player actions and checks
    bool listNodes = false;            // print the node tree of the start scene and exit
    std::string ads;                   // "fill=..,fail=..,latency=.." over the ad settings
    bool deliverNotifications = false; // deliver the reminders that are due, then exit
    std::string recordPictures;        // at exit, write what each scene drew here
};

/// What parsing the command line gave: options to run with, or an exit (help printed,
/// --version printed, or a one-line error for bad options) with its code.
struct ParseExit {
    int code;
    std::string message; // printed by the caller; empty for --help
};

std::variant<Options, ParseExit> ParseOptions(int argc, const char* const* argv);

} // namespace gild
