#pragma once
// Scripts of player actions and checks (--script FILE).
//
// One command a line; blank lines and lines starting with '#' are skipped. Arguments are
// separated by spaces; an argument with spaces goes in double quotes ("Play now"), where
// \" and \\ stand for a quote and a backslash. Commands run between frames, in order:
//
//   wait S                 run frames for S seconds of real time (0 to 86400)
//   frames N               run N frames (0 to 2147483647)
//   expect-pref KEY VALUE  the stored value of KEY equals VALUE (integer, float or text)
//   expect-scene NAME|INDEX
//   set-pref KEY VALUE     store before the first scene is built (leading lines only);
//                          VALUE is an integer, a float (has a '.'), or else a text;
//                          int:V, float:V and text:V force the kind; an integer or a
//                          float that does not fit its kind is an error
//   clock-offset S         the game's date clock runs S seconds ahead of the wall clock
//                          (at most 1e10 either way)
//   quit                   end the run (also the end of the script)
//
// A UTF-8 byte-order mark at the start of the file is skipped. Arguments are checked when
// the script is read: a bad number (NaN, infinite, out of range, not a number) stops the
// run before it starts, with "file:line: ...", exit code 2.
// Other systems add their own commands (click, key, shot ...) with ScriptRunner::Add.
// A failed check prints the line, the wanted and the actual value; the run exits with 1.

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace gild {

class Engine;

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

/// Splits one line into words; false (and `error`) on an unclosed quote.
bool SplitScriptLine(const std::string& text, std::vector<std::string>& words, std::string& error);

/// The whole of `text` as a number of its type: false for anything else, for values outside
/// the type, and (floats) for NaN and infinities.
bool ParseScriptInt(const std::string& text, int32_t& out);
bool ParseScriptFloat(const std::string& text, float& out);
bool ParseScriptDouble(const std::string& text, double& out);

class ScriptRunner {
public:
    /// What a command did.
    struct Step {
        enum Kind { Done, Failed, Quit } kind = Done;
        std::string message; // for Failed: what was wanted and what was found
        int frames = 0;      // frames to run before the next command
        double seconds = 0;  // real seconds to run before the next command
        // Checked once those frames have run: an error fails the script at this command's
        // line (a click whose press went elsewhere), an empty text goes on.
        std::function<std::string()> then;
    };
    using Handler = std::function<Step(const std::vector<std::string>& args)>;
    /// Checks a command's arguments when the script is read: the error ("wait needs ..."),
    /// or an empty text when they are fine.
    using Check = std::function<std::string(const std::vector<std::string>& args)>;

    ScriptRunner(Engine& engine, std::string fileName);

    /// Adds a command: `minArgs`..`maxArgs` arguments, checked by `check` (when given) as
    /// the script is read. Replaces a command of that name.
    void Add(const std::string& verb, int minArgs, int maxArgs, Handler handler, Check check = {});

    /// Reads the script. False with a one-line error ("file:line: ...") for an unknown
    /// command, a wrong number of arguments, arguments its check refuses, a misplaced
    /// set-pref or an unreadable file.
    bool Load(const std::string& text, std::string& error);

    /// Runs the leading set-pref lines. Call before the first scene is built.
    void ApplyStartupCommands();

    enum class Status { Running, Finished, Failed };
    /// Called before every frame: runs commands until one asks for frames to pass.
    Status BeforeFrame();
    /// Exit code of the run: 0 when it finished, 1 when a check failed.
    int exitCode() const { return failed_ ? 1 : 0; }
    const std::string& failure() const { return failure_; }

private:
    struct Entry {
        int minArgs;
        int maxArgs;
        Handler handler;
        Check check;
    };
    void AddBuiltins();

    Engine& engine_;
    std::string fileName_;
    std::map<std::string, Entry> commands_;
    std::vector<ScriptCommand> script_;
    size_t next_ = 0;
    int framesLeft_ = 0;
    std::function<std::string()> pendingCheck_;
    int pendingLine_ = 0;
    double waitUntil_ = -1;
    bool finished_ = false;
    bool failed_ = false;
    std::string failure_;
};

} // namespace gild
