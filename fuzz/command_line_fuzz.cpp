// The command line: any bytes as the arguments (split at NUL bytes), parsed as the game
// parses them, then the --ads value applied over the ad settings as a start does. Bad
// options are an exit with a message, never a crash; an accepted --ads keeps its values
// within their ranges.
// fuzz-seeds: fuzz/seeds/command_line/*

#include "app/Options.h"
#include "economy/ServiceSettings.h"
#include "engine/Log.h"

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        gild::Log::Init({}, false);
        // --help and --version print to stdout; libFuzzer reports on stderr.
        return std::freopen("/dev/null", "w", stdout) != nullptr;
    }();
    (void)ready;
    std::vector<std::string> args{"gildmere"};
    std::string current;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    std::vector<const char*> argv;
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    const auto parsed = gild::ParseOptions(static_cast<int>(argv.size()), argv.data());
    const auto* options = std::get_if<gild::Options>(&parsed);
    if (options == nullptr || options->ads.empty()) {
        return 0;
    }
    gild::ServiceSettings settings;
    std::string error;
    if (!gild::ServiceSettings::ApplyAdsOption(options->ads, settings, error) && error.empty()) {
        __builtin_trap(); // a refusal says why
    }
    return 0;
}
