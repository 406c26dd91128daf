#include "app/Script.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Prefs.h"
#include "shell/DateText.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace gild {
namespace {

bool ParseInt(const std::string& s, int32_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end && !s.empty();
}

bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end && !s.empty();
}

bool ParseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end && !s.empty();
}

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
    if (!Prefs::HasKey(key)) {
        return v;
    }
    // A read of the wrong kind gives the caller's default: two different defaults that
    // come back unchanged tell the kind.
    const std::string t1 = Prefs::GetString(key, "\x01"
                                                 "a");
    if (t1 == Prefs::GetString(key, "\x01"
                                    "b")) {
        v.kind = StoredValue::Text;
        v.text = t1;
        return v;
    }
    const int32_t i1 = Prefs::GetInt(key, 1);
    if (i1 == Prefs::GetInt(key, 2)) {
        v.kind = StoredValue::Int;
        v.i = i1;
        return v;
    }
    v.kind = StoredValue::Float;
    v.f = Prefs::GetFloat(key, 0.0f);
    return v;
}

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
        return w == v.f || std::fabs(w - v.f) <= 1e-5f * std::max(1.0f, std::fabs(w));
    }
    case StoredValue::Text:
        return v.text == wanted;
    }
    return false;
}

void StorePref(const std::string& key, const std::string& value) {
    auto forced = [&](const char* prefix) {
        return value.rfind(prefix, 0) == 0 ? value.substr(std::char_traits<char>::length(prefix))
                                           : std::string{};
    };
    int32_t i = 0;
    float f = 0;
    if (value.rfind("text:", 0) == 0) {
        Prefs::SetString(key, forced("text:"));
    } else if (value.rfind("int:", 0) == 0 && ParseInt(forced("int:"), i)) {
        Prefs::SetInt(key, i);
    } else if (value.rfind("float:", 0) == 0 && ParseFloat(forced("float:"), f)) {
        Prefs::SetFloat(key, f);
    } else if (ParseInt(value, i)) {
        Prefs::SetInt(key, i);
    } else if (value.find('.') != std::string::npos && ParseFloat(value, f)) {
        Prefs::SetFloat(key, f);
    } else {
        Prefs::SetString(key, value);
    }
}

} // namespace

bool SplitScriptLine(const std::string& text, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < text.size()) {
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

ScriptRunner::ScriptRunner(Engine& engine, std::string fileName)
    : engine_(engine), fileName_(std::move(fileName)) {
    AddBuiltins();
}

void ScriptRunner::Add(const std::string& verb, int minArgs, int maxArgs, Handler handler) {
    commands_[verb] = Entry{minArgs, maxArgs, std::move(handler)};
}

void ScriptRunner::AddBuiltins() {
    Add("wait", 1, 1, [](const std::vector<std::string>& a) {
        Step s;
        if (!ParseDouble(a[0], s.seconds) || s.seconds < 0) {
            return Fail("wait needs a number of seconds, not '" + a[0] + "'");
        }
        return s;
    });
    Add("frames", 1, 1, [](const std::vector<std::string>& a) {
        Step s;
        int32_t n = 0;
        if (!ParseInt(a[0], n) || n < 0) {
            return Fail("frames needs a count, not '" + a[0] + "'");
        }
        s.frames = n;
        return s;
    });
    Add("expect-pref", 2, 2, [](const std::vector<std::string>& a) {
        const StoredValue v = ReadStored(a[0]);
        if (Matches(v, a[1])) {
            return Step{};
        }
        return Fail("expect-pref " + a[0] + ": wanted " + a[1] + ", found " + v.Describe());
    });
    Add("expect-scene", 1, 1, [this](const std::vector<std::string>& a) {
        const ActiveScene& s = engine_.activeScene();
        int32_t index = 0;
        const bool ok = ParseInt(a[0], index) ? index == s.index : a[0] == s.name;
        if (ok) {
            return Step{};
        }
        return Fail("expect-scene: wanted " + a[0] + ", found " + std::to_string(s.index) + " (" +
                    s.name + ")");
    });
    Add("set-pref", 2, 2, [](const std::vector<std::string>& a) {
        StorePref(a[0], a[1]);
        return Step{};
    });
    // Moves the game's date clock: "clock-offset 7200" plays as if two hours had passed
    // (away coins, cooldowns, daily rewards), from this command on.
    Add("clock-offset", 1, 1, [](const std::vector<std::string>& a) {
        double secondsAhead = 0;
        if (!ParseDouble(a[0], secondsAhead) || std::abs(secondsAhead) > 1e10) {
            return Fail("clock-offset needs a number of seconds, not '" + a[0] + "'");
        }
        GameClock::SetOffset(std::chrono::seconds{static_cast<int64_t>(secondsAhead)});
        return Step{};
    });
    Add("quit", 0, 0, [](const std::vector<std::string>&) {
        Step s;
        s.kind = Step::Quit;
        return s;
    });
}

bool ScriptRunner::Load(const std::string& text, std::string& error) {
    script_.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool pastStartup = false;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::vector<std::string> words;
        std::string why;
        if (!SplitScriptLine(raw, words, why)) {
            error = fileName_ + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        }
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
        if (n < it->second.minArgs || n > it->second.maxArgs) {
            error = fileName_ + ":" + std::to_string(lineNo) + ": " + cmd.verb + " takes " +
                    std::to_string(it->second.minArgs) +
                    (it->second.maxArgs != it->second.minArgs
                         ? " to " + std::to_string(it->second.maxArgs)
                         : std::string{}) +
                    " arguments, not " + std::to_string(n);
            return false;
        }
        if (cmd.verb == "set-pref" && pastStartup) {
            error = fileName_ + ":" + std::to_string(lineNo) +
                    ": set-pref only works before the scene is built (put it first)";
            return false;
        }
        pastStartup = pastStartup || cmd.verb != "set-pref";
        script_.push_back(std::move(cmd));
    }
    return true;
}

void ScriptRunner::ApplyStartupCommands() {
    while (next_ < script_.size() && script_[next_].verb == "set-pref") {
        commands_.at("set-pref").handler(script_[next_].args);
        ++next_;
    }
}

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
    if (waitUntil_ >= 0 && engine_.clock().realNow < waitUntil_ - 1e-9) {
        return Status::Running;
    }
    waitUntil_ = -1;
    while (next_ < script_.size()) {
        const ScriptCommand& cmd = script_[next_++];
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
        if (s.frames > 0) {
            framesLeft_ = s.frames - 1;
            return Status::Running;
        }
        if (s.seconds > 0) {
            waitUntil_ = engine_.clock().realNow + s.seconds;
            return Status::Running;
        }
    }
    finished_ = true;
    return Status::Finished;
}

} // namespace gild
