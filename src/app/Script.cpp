/*
 * Turns the text of a script into a checked list of commands and plays it one frame at a time.
 * Load splits each line into words, looks up the verb, counts the arguments and runs the verb's
 * check, stopping at the first bad line; verbs must therefore be added before it is called.
 * ApplyStartupCommands then runs the leading set-pref lines, and BeforeFrame runs the rest until a
 * command waits, fails or quits. A handler answers with a Step, which BeforeFrame turns into the
 * frame count, deadline or pending check that later calls go through first.
 */
#include "app/Script.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Prefs.h"
#include "platform/PrefsValue.h"
#include "shell/DateText.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <utility>

namespace gild {
namespace {

constexpr double kMaxWaitSeconds = 86400;       // a day of real time
constexpr double kMaxClockOffsetSeconds = 1e10; // about 317 years either way

// Accepts a number only when it fills the whole text: "12" passes, while "12x", " 12", "+12" and
// an empty text fail. The result is built in a local, so `out` keeps its old value on failure.
template <typename T>
bool ParseWhole(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    T v{};
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc{} || p != end || s.empty()) {
        return false;
    }
    // from_chars also reads "inf" and "nan" as floating-point numbers; turning them away here
    // keeps them out of the range checks and comparisons of the callers.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    out = v;
    return true;
}

bool ParseInt(const std::string& s, int32_t& out) {
    return ParseWhole(s, out);
}
bool ParseFloat(const std::string& s, float& out) {
    return ParseWhole(s, out);
}
bool ParseDouble(const std::string& s, double& out) {
    return ParseWhole(s, out);
}

// An optional '-' and digits: a script means an integer there.
bool LooksWhole(const std::string& s) {
    // Skipping the sign makes the size test below refuse a lone "-", which has no digits after it.
    const size_t from = !s.empty() && s[0] == '-' ? 1 : 0;
    return s.size() > from && s.find_first_not_of("0123456789", from) == std::string::npos;
}

// A number as a plain script writes it ("12.5", "-3.0e2"): has a '.', parses as a double.
bool LooksDecimal(const std::string& s) {
    double d = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, d);
    // An out-of-range number still counts as a decimal, so PrefOf reports "1.0e999" as an error
    // instead of storing it as text. "1.2.3" stops at the second point and stays text, as does
    // "1e5", which has no point.
    return s.find('.') != std::string::npos && p == end &&
           (ec == std::errc{} || ec == std::errc::result_out_of_range);
}

// The message carries no file or line; BeforeFrame puts both in front of it.
ScriptRunner::Step Fail(std::string message) {
    ScriptRunner::Step s;
    s.kind = ScriptRunner::Step::Failed;
    s.message = std::move(message);
    return s;
}

// What the store holds under a key, as the text a script would write for it.
struct StoredValue {
    enum Kind { Absent, Int, Float, Text } kind = Absent;
    int32_t i = 0;
    float f = 0;
    std::string text;
    // Shows the kind along with the value, so a failed expect-pref tells the integer 5 from the
    // text "5". Floats print with the stream's default six significant digits, so 1234567 reads
    // 1.23457e+06.
    std::string Describe() const {
        switch (kind) {
        case Absent:
            return "(absent)";
        case Int:
            return std::to_string(i);
        case Float: {
            std::ostringstream os;
            os << f << " (float)";
            return os.str();
        }
        case Text:
            return "\"" + text + "\"";
        }
        return {};
    }
};

StoredValue ReadStored(const std::string& key) {
    StoredValue v;
    // Without this test an absent key would give back each default below and end up as the float
    // 0.
    if (!Prefs::HasKey(key)) {
        return v;
    }
    // A read of the wrong kind gives the caller's default: two different defaults that
    // come back unchanged tell the kind.
    const std::string t1 = Prefs::GetString(key, "\x01"
                                                 "a");
    // Both literals are split after \x01 because 'a' and 'b' are hex digits and would otherwise
    // become part of the escape.
    if (t1 == Prefs::GetString(key, "\x01"
                                    "b")) {
        v.kind = StoredValue::Text;
        v.text = t1;
        return v;
    }
    const int32_t i1 = Prefs::GetInt(key, 1);
    // For a stored integer 1 both reads give 1, so it is an Int even though it equals one of the
    // defaults. For a float they give 1 and 2, which leaves Float as the last kind.
    if (i1 == Prefs::GetInt(key, 2)) {
        v.kind = StoredValue::Int;
        v.i = i1;
        return v;
    }
    v.kind = StoredValue::Float;
    v.f = Prefs::GetFloat(key, 0.0f);
    return v;
}

// The stored kind decides how the wanted text is read: "5" matches the integer 5, the float 5 and
// the text "5", but "5.0" does not match the integer 5. An absent key matches nothing.
bool Matches(const StoredValue& v, const std::string& wanted) {
    switch (v.kind) {
    case StoredValue::Absent:
        return false;
    case StoredValue::Int: {
        int32_t w = 0;
        return ParseInt(wanted, w) && w == v.i;
    }
    case StoredValue::Float: {
        float w = 0;
        if (!ParseFloat(wanted, w)) {
            return false;
        }
        // The tolerance is 1e-5 up to a magnitude of 1 and grows with the wanted value from there:
        // wanting 1000 accepts a difference of about 0.01.
        return w == v.f || std::fabs(w - v.f) <= 1e-5f * std::max(1.0f, std::fabs(w));
    }
    case StoredValue::Text:
        return v.text == wanted;
    }
    return false;
}

// The kind and value set-pref stores for VALUE; an error text when VALUE says a number of a
// kind it does not fit ("int:abc", "99999999999", "1.0e99").
std::variant<PrefsValue, std::string> PrefOf(const std::string& value) {
    // rfind with position 0 can only match at the start, so a prefix further along in the value is
    // left as plain text.
    auto after = [&](const char* prefix) -> std::optional<std::string> {
        if (value.rfind(prefix, 0) != 0) {
            return std::nullopt;
        }
        return value.substr(std::char_traits<char>::length(prefix));
    };
    int32_t i = 0;
    float f = 0;
    // The prefixes come before the guesses by shape, so "text:5" stores the text "5" where a bare
    // "5" stores an integer.
    if (auto text = after("text:")) {
        return PrefsValue{*text};
    }
    if (auto forced = after("int:")) {
        if (ParseInt(*forced, i)) {
            return PrefsValue{i};
        }
        return "int:" + *forced + " is not a whole number from -2147483648 to 2147483647";
    }
    if (auto forced = after("float:")) {
        if (ParseFloat(*forced, f)) {
            return PrefsValue{f};
        }
        return "float:" + *forced + " is not a finite float";
    }
    if (LooksWhole(value)) {
        if (ParseInt(value, i)) {
            return PrefsValue{i};
        }
        return value + " does not fit an integer (-2147483648 to 2147483647); write text:" + value +
               " for a text";
    }
    if (LooksDecimal(value)) {
        if (ParseFloat(value, f)) {
            return PrefsValue{f};
        }
        return value + " does not fit a float; write text:" + value + " for a text";
    }
    // The PrefsValue must be spelled out: a bare string would land in the variant's other
    // alternative and be taken for an error text.
    return PrefsValue{value};
}

void StorePref(const std::string& key, const PrefsValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
        Prefs::SetInt(key, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        Prefs::SetFloat(key, *f);
    } else {
        Prefs::SetString(key, std::get<std::string>(value));
    }
}

// For example, "wait abc" gives: wait needs a number of seconds from 0 to 86400, not 'abc'.
std::string NumberError(const std::string& verb, const std::string& arg, const char* what) {
    return verb + " needs " + what + ", not '" + arg + "'";
}

} // namespace

// Gives callers outside this file the number rules of the built-in commands: the whole text must
// parse, and `out` is unchanged on failure.
bool ParseScriptInt(const std::string& text, int32_t& out) {
    return ParseInt(text, out);
}
bool ParseScriptFloat(const std::string& text, float& out) {
    return ParseFloat(text, out);
}
bool ParseScriptDouble(const std::string& text, double& out) {
    return ParseDouble(text, out);
}

// Splits at white space; double quotes keep spaces inside a word, so `a "b c"` gives two words.
// Returns false with `error` set when a quote is left open, and `words` then holds only the words
// before it.
bool SplitScriptLine(const std::string& text, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < text.size()) {
        // The cast matters: isspace is undefined for negative values, which the bytes of non-ASCII
        // text can be where char is signed. The '\r' of a Windows line end counts as white space
        // and drops out here.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        if (i >= text.size()) {
            break;
        }
        std::string word;
        if (text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '\\' && i < text.size()) {
                    word += text[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
                word += text[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// The file name is not opened here; it goes in front of the line number in error messages.
ScriptRunner::ScriptRunner(Engine& engine, std::string fileName)
    : engine_(engine), fileName_(std::move(fileName)) {
    AddBuiltins();
}

// Adding a verb a second time replaces its earlier entry. The argument limits are inclusive, and
// `check` may be empty for a verb whose arguments need no test at load time.
void ScriptRunner::Add(const std::string& verb, int minArgs, int maxArgs, Handler handler,
                       Check check) {
    commands_[verb] = Entry{minArgs, maxArgs, std::move(handler), std::move(check)};
}

void ScriptRunner::AddBuiltins() {
    // Shared by the handler and the check, so Load and the run accept the same values. The lambdas
    // below copy it, because they are kept in commands_ after this method has returned.
    auto seconds = [](const std::string& arg, double& out) {
        return ParseDouble(arg, out) && out >= 0 && out <= kMaxWaitSeconds;
    };
    auto count = [](const std::string& arg, int32_t& out) {
        return ParseInt(arg, out) && out >= 0;
    };
    Add(
        "wait", 1, 1,
        [seconds](const std::vector<std::string>& a) {
            Step s;
            if (!seconds(a[0], s.seconds)) {
                return Fail(NumberError("wait", a[0], "a number of seconds from 0 to 86400"));
            }
            return s;
        },
        [seconds](const std::vector<std::string>& a) {
            double s = 0;
            return seconds(a[0], s)
                       ? std::string{}
                       : NumberError("wait", a[0], "a number of seconds from 0 to 86400");
        });
    Add(
        "frames", 1, 1,
        [count](const std::vector<std::string>& a) {
            Step s;
            if (!count(a[0], s.frames)) {
                return Fail(NumberError("frames", a[0], "a count from 0 to 2147483647"));
            }
            return s;
        },
        [count](const std::vector<std::string>& a) {
            int32_t n = 0;
            return count(a[0], n) ? std::string{}
                                  : NumberError("frames", a[0], "a count from 0 to 2147483647");
        });
    Add("expect-pref", 2, 2, [](const std::vector<std::string>& a) {
        const StoredValue v = ReadStored(a[0]);
        if (Matches(v, a[1])) {
            return Step{};
        }
        return Fail("expect-pref " + a[0] + ": wanted " + a[1] + ", found " + v.Describe());
    });
    // The handler keeps `this`, so the runner must stay at the same address for as long as its
    // commands are in use.
    Add("expect-scene", 1, 1, [this](const std::vector<std::string>& a) {
        const ActiveScene& s = engine_.activeScene();
        int32_t index = 0;
        // An argument that parses as an integer is compared with the scene's index and anything
        // else with its name, so a scene named with digits alone cannot be asked for by name.
        const bool ok = ParseInt(a[0], index) ? index == s.index : a[0] == s.name;
        if (ok) {
            return Step{};
        }
        return Fail("expect-scene: wanted " + a[0] + ", found " + std::to_string(s.index) + " (" +
                    s.name + ")");
    });
    Add(
        "set-pref", 2, 2,
        [](const std::vector<std::string>& a) {
            auto value = PrefOf(a[1]);
            if (const auto* why = std::get_if<std::string>(&value)) {
                return Fail("set-pref " + a[0] + ": " + *why);
            }
            StorePref(a[0], std::get<PrefsValue>(value));
            return Step{};
        },
        [](const std::vector<std::string>& a) {
            auto value = PrefOf(a[1]);
            const auto* why = std::get_if<std::string>(&value);
            return why ? "set-pref " + a[0] + ": " + *why : std::string{};
        });
    // Moves the game's date clock: "clock-offset 7200" plays as if two hours had passed
    // (away coins, cooldowns, daily rewards), from this command on.
    auto offset = [](const std::string& arg, double& out) {
        return ParseDouble(arg, out) && std::abs(out) <= kMaxClockOffsetSeconds;
    };
    Add(
        "clock-offset", 1, 1,
        [offset](const std::vector<std::string>& a) {
            double secondsAhead = 0;
            if (!offset(a[0], secondsAhead)) {
                return Fail(
                    NumberError("clock-offset", a[0], "a number of seconds (at most 1e10)"));
            }
            // The cast drops the fraction towards zero: 1.9 becomes 1 and -1.9 becomes -1. The
            // limit tested above keeps the value well inside int64_t.
            GameClock::SetOffset(std::chrono::seconds{static_cast<int64_t>(secondsAhead)});
            return Step{};
        },
        [offset](const std::vector<std::string>& a) {
            double s = 0;
            return offset(a[0], s)
                       ? std::string{}
                       : NumberError("clock-offset", a[0], "a number of seconds (at most 1e10)");
        });
    Add("quit", 0, 0, [](const std::vector<std::string>&) {
        Step s;
        s.kind = Step::Quit;
        return s;
    });
}

bool ScriptRunner::Load(const std::string& text, std::string& error) {
    script_.clear();
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // A byte order mark left in place would stick to the first word and make its verb unknown.
    std::istringstream in(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(kByteOrderMark.size())
                                                             : text);
    std::string raw;
    int lineNo = 0;
    bool pastStartup = false;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in a message is the one an editor
        // shows.
        ++lineNo;
        std::vector<std::string> words;
        std::string why;
        if (!SplitScriptLine(raw, words, why)) {
            error = fileName_ + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        }
        // '#' starts a comment only at the first word; later in a line it is part of an argument.
        if (words.empty() || words[0].front() == '#') {
            continue;
        }
        ScriptCommand cmd{lineNo, words[0], {words.begin() + 1, words.end()}};
        auto it = commands_.find(cmd.verb);
        if (it == commands_.end()) {
            error =
                fileName_ + ":" + std::to_string(lineNo) + ": unknown command '" + cmd.verb + "'";
            return false;
        }
        const int n = static_cast<int>(cmd.args.size());
        // Handlers and checks index their arguments without testing the size, so this count has to
        // come before the check is called.
        if (n < it->second.minArgs || n > it->second.maxArgs) {
            error = fileName_ + ":" + std::to_string(lineNo) + ": " + cmd.verb + " takes " +
                    std::to_string(it->second.minArgs) +
                    (it->second.maxArgs != it->second.minArgs
                         ? " to " + std::to_string(it->second.maxArgs)
                         : std::string{}) +
                    " arguments, not " + std::to_string(n);
            return false;
        }
        // Testing the values now reports a bad number near the end of a long script before any of
        // it has run.
        if (it->second.check) {
            if (std::string refused = it->second.check(cmd.args); !refused.empty()) {
                error = fileName_ + ":" + std::to_string(lineNo) + ": " + refused;
                return false;
            }
        }
        if (cmd.verb == "set-pref" && pastStartup) {
            error = fileName_ + ":" + std::to_string(lineNo) +
                    ": set-pref only works before the scene is built (put it first)";
            return false;
        }
        // The first other command closes the startup block, which is the run of lines
        // ApplyStartupCommands takes.
        pastStartup = pastStartup || cmd.verb != "set-pref";
        script_.push_back(std::move(cmd));
    }
    return true;
}

// Leaves next_ at the first command that is not a set-pref, so BeforeFrame does not run these
// again. The handler's result can be dropped: Load has already put the same values through PrefOf.
void ScriptRunner::ApplyStartupCommands() {
    while (next_ < script_.size() && script_[next_].verb == "set-pref") {
        commands_.at("set-pref").handler(script_[next_].args);
        ++next_;
    }
}

// Moves the script on by one frame. Commands that do not wait run one after another within a
// single call, and once the script has failed or finished, each later call returns that same
// status.
ScriptRunner::Status ScriptRunner::BeforeFrame() {
    if (failed_) {
        return Status::Failed;
    }
    if (finished_) {
        return Status::Finished;
    }
    if (framesLeft_ > 0) {
        --framesLeft_;
        return Status::Running;
    }
    // A wait is measured on the engine's real clock, not in frames. The small margin keeps
    // rounding in the sum from costing one more frame, and -1 means that no wait is set.
    if (waitUntil_ >= 0 && engine_.clock().realNow < waitUntil_ - 1e-9) {
        return Status::Running;
    }
    waitUntil_ = -1;
    if (pendingCheck_) {
        // The exchange empties pendingCheck_ before the call, so a check runs once. It comes after
        // the waits above and before the next command, and still runs when its command was the
        // last one.
        const std::string error = std::exchange(pendingCheck_, nullptr)();
        if (!error.empty()) {
            failed_ = true;
            failure_ = fileName_ + ":" + std::to_string(pendingLine_) + ": " + error;
            Log::Error("script check failed: {}", failure_);
            return Status::Failed;
        }
    }
    while (next_ < script_.size()) {
        const ScriptCommand& cmd = script_[next_++];
        // The lookup cannot miss, since Load refuses unknown verbs and entries are not removed
        // here.
        Step s = commands_.at(cmd.verb).handler(cmd.args);
        if (s.kind == Step::Failed) {
            failed_ = true;
            failure_ = fileName_ + ":" + std::to_string(cmd.line) + ": " + s.message;
            Log::Error("script check failed: {}", failure_);
            return Status::Failed;
        }
        if (s.kind == Step::Quit) {
            finished_ = true;
            return Status::Finished;
        }
        if (s.then) {
            pendingCheck_ = std::move(s.then);
            // Kept because next_ has already moved past the command by the time its check can
            // fail.
            pendingLine_ = cmd.line;
        }
        if (s.frames > 0) {
            // This call already accounts for one frame: "frames 3" returns Running now and on the
            // next two calls, and the fourth goes on. "frames 0" and "wait 0" do not pause at all.
            framesLeft_ = s.frames - 1;
            return Status::Running;
        }
        // Reached only when the step asks for no frames; a step with both waits by frames alone.
        if (s.seconds > 0) {
            waitUntil_ = engine_.clock().realNow + s.seconds;
            return Status::Running;
        }
    }
    // Running out of commands ends the script just as quit does.
    finished_ = true;
    return Status::Finished;
}

} // namespace gild
