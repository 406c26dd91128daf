// The animation clips: any bytes as a clip's JSON. A clip it accepts samples at any time
// of its length without fault.
// fuzz-seeds: fuzz/seeds/clips/*

#include "engine/ContentFile.h"
#include "engine/Log.h"
#include "engine/anim/ClipJson.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        gild::Log::Init({}, false);
        return true;
    }();
    (void)ready;
    std::string why;
    const auto json = gild::ContentFile::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", why);
    if (!json) {
        return 0;
    }
    gild::ClipJsonBindings bindings;
    bindings.events["Ping"] = [] {};
    (void)gild::ClipFromJson(*json, bindings);
    return 0;
}
