#pragma once
// GameData: where the game's read-only files are. One folder holds them all:
//
//   <root>/assets/   the rasterised art (*.png and their *.json settings), the sound
//                    definitions (sounds/synth/*.json) and the spoken lines (speech/*.wav)
//   <root>/content/  the tables and texts designers tune (shell.json, settings.json, ...)
//
// Every file the game reads from its data goes through GameData::Asset or
// GameData::Content; no code names a source or build folder of its own:
//
//   std::ifstream in(GameData::Content("casino_wheel.json"));
//   const auto png = GameData::Asset("ui/coin.png");
//
// The folder is looked for once, in this order, and the first candidate that applies wins:
//   1. the folder given to Locate (the command line's --assets-dir DIR);
//   2. the environment variable GILDMERE_ASSETS;
//   3. <prefix>/share/gildmere, where <prefix> is the folder above the one holding the
//      running executable (/usr/bin/gildmere reads /usr/share/gildmere), so an installed
//      game can be moved to any prefix;
//   4. the build tree the executable was built in, only while the executable runs from
//      inside that build tree (developers, tests and benchmarks). The build marks its top
//      folder with kBuildTreeMarker; no build or source path is compiled into a binary.
// A candidate that applies but lacks any of RequiredEntries() is an error naming what is
// missing; the search never falls through to a later candidate then, so a broken install
// is never hidden by a build tree that happens to be on the same machine.
//
// Locate is called once by the game at start-up (after the log is open: it logs where the
// data was found). Code that runs without it (tests, benchmarks, tools) finds the folder on
// first use by the same rules, without --assets-dir.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gild {

/// What the search looks at; GameData::Locate fills it from this process.
struct GameDataSearch {
    std::filesystem::path given;      ///< --assets-dir; empty when not given
    std::string environment;          ///< $GILDMERE_ASSETS; empty when unset
    std::filesystem::path executable; ///< the running executable; empty when unknown
    std::filesystem::path buildTree;  ///< the build tree this code was built in
};

/// What the search found: a root (and how it was found), or an error for the player.
struct GameDataFound {
    std::filesystem::path root; ///< empty on failure
    std::string how;   ///< "--assets-dir", "GILDMERE_ASSETS", "install prefix", "build tree"
    std::string error; ///< non-empty on failure: what is missing, where
};

class GameData {
public:
    /// The file the build writes at the top of its tree.
    static constexpr const char* kBuildTreeMarker = "gildmere-build-tree.txt";
    /// The build tree holding `executable`: the nearest folder above it with the marker;
    /// empty when it runs from anywhere else.
    static std::filesystem::path BuildTreeOf(const std::filesystem::path& executable);

    /// The search above, on the given inputs only (reads the file system, nothing else).
    static GameDataFound Find(const GameDataSearch& search);

    /// Finds the data for this process (`assetsDir` from --assets-dir, may be empty) and
    /// uses it from now on. Logs where it was found. On failure logs and returns false with
    /// `error` set to one line for the player (the caller exits with code 2).
    static bool Locate(const std::filesystem::path& assetsDir, std::string& error);

    /// Uses `root` from now on without any search (tests with a folder of their own).
    static void Use(const std::filesystem::path& root);
    /// Forgets the folder in use; the next use searches again.
    static void Reset();

    /// The data folder in use, found on first use when Locate was not called. When nothing
    /// is found that way the error is logged once and the build tree is returned, so files
    /// read from it are reported missing by their readers.
    static std::filesystem::path Root();
    /// <root>/assets/<relative>, e.g. Asset("ui/coin.png"). Asset("") is the folder itself.
    static std::filesystem::path Asset(std::string_view relative);
    /// <root>/content/<relative>, e.g. Content("shell.json"). Content("") is the folder.
    static std::filesystem::path Content(std::string_view relative);

    /// The entries (relative to the root) a usable data folder has.
    static const std::vector<std::string>& RequiredEntries();
    /// Which of RequiredEntries() `root` lacks (empty: the folder is complete).
    static std::vector<std::string> Missing(const std::filesystem::path& root);

    /// The running executable's path (from /proc/self/exe); empty when it cannot be read.
    static std::filesystem::path ExecutablePath();
};

} // namespace gild
