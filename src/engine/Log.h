#pragma once
// The diagnostic log: one line per message, to stderr and to a log file.
//
// Messages never reach the player. A message that contains line breaks is written on one
// line (breaks become the two characters "\n"), so every line of the file is one event.

#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace gild {

enum class LogLevel { Debug, Info, Warn, Error };

struct LoggedLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    /// Opens the log. `filePath` empty = stderr only. Safe to call again (reopens).
    /// `toStderr` false keeps stderr quiet (tests that only read the captured lines).
    static void Init(const std::string& filePath, bool toStderr = true);
    /// Flushes and closes the file sink.
    static void Shutdown();

    static void Write(LogLevel level, std::string_view message);

    template <class... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warn, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    /// Test support: from now on every line is also kept in memory.
    static void StartCapture();
    /// The lines kept since StartCapture (empty when capture is off).
    static std::vector<LoggedLine> Captured();
    /// Number of captured lines at `level` whose text contains `needle`.
    static int CountCaptured(LogLevel level, std::string_view needle = {});
};

/// Reports misuse: logs an error naming the condition and the message, and yields the
/// condition so the caller can recover (`if (!GILD_ASSERT(p, "no parent")) return;`).
#define GILD_ASSERT(cond, message)                                                                 \
    (static_cast<bool>(cond) ? true                                                                \
                             : (::gild::Log::Error("assertion failed: {} ({}) at {}:{}", message,  \
                                                   #cond, __FILE__, __LINE__),                     \
                                false))

} // namespace gild
