#pragma once
// Runs the game executable as a player's shell would, and collects what it printed.

#include <string>
#include <vector>

namespace gild::test {

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the built `gildmere` with these arguments and waits for it to end.
GameRun RunGame(const std::vector<std::string>& args);

/// Starts `gildmere` in the background; returns its pid. Its output goes to `logPath`.
int StartGame(const std::vector<std::string>& args, const std::string& logPath);
/// Waits for a background game; returns its exit code (-signal when killed).
int WaitGame(int pid);

} // namespace gild::test
