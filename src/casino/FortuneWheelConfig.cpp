#include "casino/FortuneWheelConfig.h"

#include "engine/ContentFile.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace gild::Vorantis {

FortuneWheelConfig* FortuneWheelConfig::_instance = nullptr;

namespace {

using nlohmann::json;

// One refusal: where in the file, and why.
struct Refusal {
    std::string entry;
    std::string reason;
};

// Bounds that keep the wheel within its frame and memory budget: every sector is drawn
// with its label (at least 1 degree each), every light is a sprite that blinks each frame.
constexpr size_t kMostSectors = 360;
constexpr int kMostLights = 120;
constexpr int kMostSpeed = 100;
constexpr int kLongestSpin = 60; // seconds
constexpr size_t kMostTargets = 1000;

int WholeNumber(const json& v, const std::string& entry, int least,
                int most = std::numeric_limits<int32_t>::max()) {
    if (!v.is_number_integer()) {
        throw Refusal{entry, "is not a whole number (" + ContentFile::Excerpt(v) + ")"};
    }
    const auto n = v.is_number_unsigned()
                       ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                       : v.get<int64_t>();
    if (n < least) {
        throw Refusal{entry, n < 0 ? "is negative" : "is below " + std::to_string(least)};
    }
    if (n > most) {
        throw Refusal{entry,
                      "is " + ContentFile::Excerpt(v) + ", more than " + std::to_string(most)};
    }
    return static_cast<int>(n);
}

int Optional(const json& j, const char* key, int fallback, int least,
             int most = std::numeric_limits<int32_t>::max()) {
    return j.contains(key) ? WholeNumber(j.at(key), key, least, most) : fallback;
}

bool Flag(const json& j, const char* key, bool fallback) {
    if (!j.contains(key)) {
        return fallback;
    }
    if (!j.at(key).is_boolean()) {
        throw Refusal{key, "is not true or false"};
    }
    return j.at(key).get<bool>();
}

std::vector<int> Targets(const json& j, const char* key, size_t needed, bool used, size_t sectors) {
    std::vector<int> out;
    if (!j.contains(key)) {
        if (used) {
            throw Refusal{key, "is missing"};
        }
        return out;
    }
    const json& list = j.at(key);
    if (!list.is_array()) {
        throw Refusal{key, "is not a list of sector numbers"};
    }
    if (list.size() > kMostTargets) {
        throw Refusal{key, "has " + std::to_string(list.size()) + " entries, more than " +
                               std::to_string(kMostTargets)};
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string entry = std::string(key) + "[" + std::to_string(i) + "]";
        const int sector = WholeNumber(list[i], entry, 0);
        if (static_cast<size_t>(sector) >= sectors) {
            throw Refusal{entry, "names sector " + std::to_string(sector) +
                                     ", which does not exist (the wheel has " +
                                     std::to_string(sectors) + " sectors, 0 to " +
                                     std::to_string(sectors - 1) + ")"};
        }
        out.push_back(sector);
    }
    if (used && out.size() < needed) {
        throw Refusal{key, "has " + std::to_string(out.size()) + " entries; a spin draws from " +
                               std::to_string(needed)};
    }
    return out;
}

FortuneWheelContent FromJson(const json& j) {
    if (!j.is_object()) {
        throw Refusal{"(top)", "is not an object"};
    }
    FortuneWheelContent c;
    if (!j.contains("prizes") || !j.at("prizes").is_array()) {
        throw Refusal{"prizes", "is missing or not a list"};
    }
    const json& prizes = j.at("prizes");
    if (prizes.empty()) {
        throw Refusal{"prizes", "is empty: the wheel needs at least one sector"};
    }
    if (prizes.size() > kMostSectors) {
        throw Refusal{"prizes", "has " + std::to_string(prizes.size()) +
                                    " sectors; a sector needs at least 1 degree, so at most " +
                                    std::to_string(kMostSectors)};
    }
    for (size_t i = 0; i < prizes.size(); ++i) {
        c.prizes.push_back(WholeNumber(prizes[i], "prizes[" + std::to_string(i) + "]", 0));
    }
    c.highreward = Flag(j, "highreward", false);
    c.lowreward = Flag(j, "lowreward", true);
    c.highArray = Targets(j, "highArray", FortuneWheelConfig::kHighEntries,
                          c.highreward && !c.lowreward, c.prizes.size());
    c.lowArray =
        Targets(j, "lowArray", FortuneWheelConfig::kLowEntries, c.lowreward, c.prizes.size());
    c.speedMultiplier = Optional(j, "speedMultiplier", c.speedMultiplier, 1, kMostSpeed);
    c.duration = Optional(j, "duration", c.duration, 1, kLongestSpin);
    c.cost = Optional(j, "cost", c.cost, 0);
    c.lights = Optional(j, "lights", c.lights, 7, kMostLights);
    return c;
}

} // namespace

std::optional<FortuneWheelContent>
FortuneWheelContent::Parse(const std::string& text, const std::string& file, std::string& error) {
    std::string why;
    const auto doc = ContentFile::Parse(text, file, why);
    if (!doc) {
        error = why;
        return std::nullopt;
    }
    try {
        return FromJson(*doc);
    } catch (const Refusal& r) {
        error = file + ": " + r.entry + ": " + r.reason;
    } catch (const json::exception& e) {
        error = file + ": (file): not readable JSON (" + e.what() + ")";
    }
    return std::nullopt;
}

std::optional<FortuneWheelContent> FortuneWheelContent::Load(const std::filesystem::path& file,
                                                             std::string& error) {
    const auto text = ContentFile::ReadText(file, error);
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text, file.string(), error);
}

// A sector listed twice weighs double: in 0, 3, 1, 0, 5, 7, 1, 2, 4 sector 0 counts for 2/9 of the
// mean. The entries index `prizes` unchecked, so they must have passed Targets.
double FortuneWheelContent::ExpectedPrize() const {
    const std::vector<int>* list = lowreward ? &lowArray : (highreward ? &highArray : nullptr);
    const size_t used = lowreward ? FortuneWheelConfig::kLowEntries
                                  : static_cast<size_t>(FortuneWheelConfig::kHighEntries);
    if (!list || prizes.empty()) {
        return prizes.empty() ? 0.0 : prizes[0];
    }
    double sum = 0;
    for (size_t i = 0; i < used && i < list->size(); ++i) {
        sum += prizes[static_cast<size_t>((*list)[i])];
    }
    return sum / static_cast<double>(used);
}

std::string FortuneWheelConfig::GetValueFormated(int val) {
    return FormatNumber(val, "N0");
}

FortuneWheelConfig* FortuneWheelConfig::Instance() {
    // A failed lookup is not remembered: the next call searches again.
    if (!_instance) {
        _instance = FindObject<FortuneWheelConfig>();
    }
    return _instance;
}

void FortuneWheelConfig::OnWake() {
    if (!_instance) {
        _instance = this;
    }
}

void FortuneWheelConfig::OnDestroy() {
    // Only the registered config clears the pointer, so a second one that goes leaves the first in
    // place.
    if (_instance == this) {
        _instance = nullptr;
    }
}

} // namespace gild::Vorantis
