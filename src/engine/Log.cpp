/*
 * Writes each message as one line through a single process-wide spdlog logger and, once capture
 * has started, keeps a copy in memory for later inspection. One mutex guards the logger, the
 * capture flag and the kept lines together. Init replaces the logger and Shutdown drops it; a
 * write while there is none opens a stderr-only logger, so messages outside that span still come
 * out.
 */
#include "engine/Log.h"

#include <mutex>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace gild {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    bool capturing = false;
    std::vector<LoggedLine> captured;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warn:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

std::string OneLine(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (char c : message) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

// With an empty path and `toStderr` false the logger has no sinks: it prints nothing, but Write
// still captures.
std::shared_ptr<spdlog::logger> MakeLogger(const std::string& filePath, bool toStderr) {
    std::vector<spdlog::sink_ptr> sinks;
    if (toStderr) {
        sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    }
    if (!filePath.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath));
        } catch (const spdlog::spdlog_ex& e) {
            // Keep logging to stderr; say once why the file is missing.
            auto fallback = std::make_shared<spdlog::sinks::stderr_sink_mt>();
            fallback->log(spdlog::details::log_msg(
                "gildmere", spdlog::level::err,
                fmt::format("cannot open log file {}: {}", filePath, e.what())));
            // With `toStderr` set a stderr sink is already in the list; a second one would print
            // every line twice.
            if (!toStderr) {
                sinks.push_back(fallback);
            }
        }
    }
    auto logger = std::make_shared<spdlog::logger>("gildmere", sinks.begin(), sinks.end());
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    logger->set_level(spdlog::level::debug);
    // Debug lines may wait in the buffer until a line at info or above, Init or Shutdown flushes
    // them.
    logger->flush_on(spdlog::level::info);
    return logger;
}

} // namespace

void Log::Init(const std::string& filePath, bool toStderr) {
    auto& s = State();
    auto logger = MakeLogger(filePath, toStderr);
    std::lock_guard lock(s.mutex);
    if (s.logger) {
        s.logger->flush();
    }
    s.logger = std::move(logger);
}

void Log::Shutdown() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.logger) {
        s.logger->flush();
    }
    s.logger.reset();
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // Captured lines hold the escaped text, so a search for a line break must look for a backslash
    // and an n.
    std::string line = OneLine(message);
    std::lock_guard lock(s.mutex);
    if (!s.logger) {
        s.logger = MakeLogger({}, true);
    }
    s.logger->log(ToSpd(level), line);
    if (s.capturing) {
        s.captured.push_back({level, std::move(line)});
    }
}

void Log::StartCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.captured.clear();
}

std::vector<LoggedLine> Log::Captured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.captured;
}

int Log::CountCaptured(LogLevel level, std::string_view needle) {
    int n = 0;
    // Captured() takes the lock and returns a copy, so the loop runs unlocked. An empty needle is
    // found in every line, leaving only the level to count.
    for (const auto& line : Captured()) {
        if (line.level == level && line.text.find(needle) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

} // namespace gild
