/*
 * Starts the game with posix_spawn, its standard output and error sent to files. RunGame uses
 * temporary files, waits, reads both and deletes them; StartGame returns at once and leaves the
 * wait to WaitGame.
 */
#include "RunGame.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace gild::test {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pointers lead into the strings in store, so store must outlive the spawn and stay unchanged
// after this. The closing null is how the child finds the end.
std::vector<char*> Argv(const std::vector<std::string>& args, std::vector<std::string>& store) {
    store.clear();
    store.push_back(GILD_GAME_EXE);
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : store) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    return argv;
}

int Spawn(const std::vector<std::string>& args, const std::string& outPath,
          const std::string& errPath) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> store;
    auto argv = Argv(args, store);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

} // namespace

int WaitGame(int pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) {
        return -1000;
    }
    // An exit code of 0 or more, or the negated signal: -15 for SIGTERM. The -1000 above lies
    // outside both ranges.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

GameRun RunGame(const std::vector<std::string>& args) {
    char outTpl[] = "/tmp/gild-run-out-XXXXXX";
    char errTpl[] = "/tmp/gild-run-err-XXXXXX";
    // mkstemp creates the file and opens it; only the name is needed, as the child opens it anew.
    close(mkstemp(outTpl));
    close(mkstemp(errTpl));
    GameRun run;
    const int pid = Spawn(args, outTpl, errTpl);
    if (pid > 0) {
        run.exitCode = WaitGame(pid);
    }
    run.out = ReadAll(outTpl);
    run.err = ReadAll(errTpl);
    unlink(outTpl);
    unlink(errTpl);
    return run;
}

int StartGame(const std::vector<std::string>& args, const std::string& logPath) {
    return Spawn(args, logPath, logPath + ".err");
}

} // namespace gild::test
