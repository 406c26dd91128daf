/*
 * Builds the service settings from defaults, a JSON file and the command line's ad option. Load
 * and ApplyAdsOption both work on a local copy and assign it to the caller's object only once the
 * values have passed, so a failure leaves that object as it was. NumberField and UnitField turn a
 * key into the field it sets, and CheckNumber applies one table of ranges to both sources. Current
 * reads the file on first use unless SetCurrent has already installed settings.
 */
#include "economy/ServiceSettings.h"

#include "engine/ContentFile.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "shell/WebLink.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

namespace gild {
namespace {

using nlohmann::json;

struct Range {
    double lo, hi;
};

// The network values, checked the same way in the file and on the command line.
const std::map<std::string, Range, std::less<>> kNumbers = {
    {"fill", {0, 1}},        {"fail", {0, 1}},           {"latency", {0, 60}},
    {"closeAfter", {0, 30}}, {"rewardSeconds", {1, 60}},
};

// Finds the field a numeric key writes to, or null for any other name. A key added here needs a
// range in kNumbers too, since CheckNumber looks it up without testing for a miss.
double* NumberField(ServiceSettings& s, std::string_view key) {
    if (key == "fill")
        return &s.fill;
    if (key == "fail")
        return &s.fail;
    if (key == "latency")
        return &s.latency;
    if (key == "closeAfter")
        return &s.closeAfter;
    if (key == "rewardSeconds")
        return &s.rewardSeconds;
    return nullptr;
}

// Null means the name is no ad unit; ReadAds then tries it as a number before refusing it.
std::string* UnitField(ServiceSettings& s, std::string_view key) {
    if (key == "bannerAdUnitId")
        return &s.bannerAdUnitId;
    if (key == "interstitialAdUnitId")
        return &s.interstitialAdUnitId;
    if (key == "rewardedAdUnitId")
        return &s.rewardedAdUnitId;
    if (key == "appOpenAdUnitId")
        return &s.appOpenAdUnitId;
    if (key == "testBannerAdUnitId")
        return &s.testBannerAdUnitId;
    if (key == "testInterstitialAdUnitId")
        return &s.testInterstitialAdUnitId;
    if (key == "testRewardedAdUnitId")
        return &s.testRewardedAdUnitId;
    if (key == "testAppOpenAdUnitId")
        return &s.testAppOpenAdUnitId;
    return nullptr;
}

std::optional<std::string> CheckNumber(std::string_view key, double value) {
    const Range r = kNumbers.find(key)->second;
    // Both ends of a range are allowed: fill accepts 0 and 1 but not 1.01. The isfinite test is
    // needed for NaN, which is neither below nor above a bound and would pass both comparisons.
    if (!std::isfinite(value) || value < r.lo || value > r.hi) {
        return fmt::format("must be a number from {:g} to {:g}", r.lo, r.hi);
    }
    return std::nullopt;
}

bool ValidAppId(const std::string& id) {
    if (id.empty() || id.size() > 200) {
        return false;
    }
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Reads the "ads" object into `s`; the first problem goes to `why` with its key.
bool ReadAds(const json& ads, ServiceSettings& s, std::string& key, std::string& why) {
    if (!ads.is_object()) {
        key = "ads";
        why = "must be an object";
        return false;
    }
    for (const auto& [name, value] : ads.items()) {
        // Set before the checks, so a failure is reported under the full key, such as ads.fill.
        key = "ads." + name;
        if (name == "useTestAds") {
            if (!value.is_boolean()) {
                why = "must be true or false";
                return false;
            }
            s.useTestAds = value.get<bool>();
        } else if (std::string* unit = UnitField(s, name)) {
            if (!value.is_string() || value.get<std::string>().empty()) {
                why = "must be a non-empty text";
                return false;
            }
            *unit = value.get<std::string>();
        } else if (double* number = NumberField(s, name)) {
            if (!value.is_number()) {
                why = "must be a number";
                return false;
            }
            if (auto bad = CheckNumber(name, value.get<double>())) {
                why = *bad;
                return false;
            }
            *number = value.get<double>();
        } else {
            why = "unknown ad option";
            return false;
        }
    }
    return true;
}

bool ReadStore(const json& j, ServiceSettings& s, std::string& key, std::string& why) {
    // An absent key keeps its default; a present one must pass. `key` is set before the test
    // because Load builds its message from it.
    if (auto it = j.find("store_prefix"); it != j.end()) {
        key = "store_prefix";
        if (!it->is_string() || !WebLink::IsWebAddress(it->get<std::string>())) {
            why = "must be an http:// or https:// address without spaces";
            return false;
        }
        s.storePrefix = it->get<std::string>();
    }
    if (auto it = j.find("app_id"); it != j.end()) {
        key = "app_id";
        if (!it->is_string() || !ValidAppId(it->get<std::string>())) {
            why = "must be letters, digits, '.', '_' or '-'";
            return false;
        }
        s.appId = it->get<std::string>();
    }
    return true;
}

// One optional for the whole run, empty until Current or SetCurrent fills it.
std::optional<ServiceSettings>& Installed() {
    static std::optional<ServiceSettings> s;
    return s;
}

} // namespace

bool ServiceSettings::Load(const std::filesystem::path& file, ServiceSettings& out,
                           std::string& error) {
    ServiceSettings s;
    std::error_code missing;
    // symlink_status looks at the link itself, so a link whose target is gone counts as present
    // and goes on to ReadObject instead of quietly giving the defaults.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing))) {
        out = s;
        return true;
    }
    std::string why;
    const auto doc = ContentFile::ReadObject(file, why);
    if (!doc) {
        error = why;
        return false;
    }
    const json& j = *doc;
    std::string key;
    bool ok = ReadStore(j, s, key, why);
    if (ok) {
        if (auto it = j.find("ads"); it != j.end()) {
            ok = ReadAds(*it, s, key, why);
        }
    }
    if (!ok) {
        error = file.string() + ": " + key + ": " + why;
        return false;
    }
    out = s;
    return true;
}

bool ServiceSettings::ApplyAdsOption(std::string_view option, ServiceSettings& out,
                                     std::string& error) {
    // Starts from the caller's values, not the defaults, so an option left out keeps what `out`
    // held.
    ServiceSettings s = out;
    size_t at = 0;
    while (at <= option.size()) {
        // With no comma left, find gives npos, which min turns into the end of the text; `at` then
        // becomes size + 1 and the loop stops. "fill=0.5,fail=0.1" is 17 characters long, so its
        // items span 0 to 8 and 9 to 17. The <= in the loop makes a trailing comma yield an empty
        // item, which is refused as an unknown option.
        const size_t comma = std::min(option.find(',', at), option.size());
        const std::string_view item = option.substr(at, comma - at);
        at = comma + 1;
        const size_t eq = item.find('=');
        const std::string_view key = item.substr(0, eq);
        if (key != "fill" && key != "fail" && key != "latency") {
            error = "--ads: " + std::string(key) + ": unknown ad option (fill, fail, latency)";
            return false;
        }
        const std::string_view text = eq == std::string_view::npos ? "" : item.substr(eq + 1);
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it can't use, so the end test is what refuses
        // "0.5x". An item without '=' has an empty text and fails here too.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            error = "--ads: " + std::string(key) + ": '" + std::string(text) + "' is not a number";
            return false;
        }
        if (auto bad = CheckNumber(key, value)) {
            error = "--ads: " + std::string(key) + ": " + *bad;
            return false;
        }
        *NumberField(s, key) = value;
    }
    out = s;
    return true;
}

std::filesystem::path ServiceSettings::DefaultFile() {
    return GameData::Content("settings.json");
}

const ServiceSettings& ServiceSettings::Current() {
    std::optional<ServiceSettings>& s = Installed();
    if (!s) {
        ServiceSettings loaded;
        std::string error;
        if (!Load(DefaultFile(), loaded, error)) {
            Log::Error("{}; the services use their built-in settings", error);
            loaded = ServiceSettings{};
        }
        s = loaded;
    }
    return *s;
}

void ServiceSettings::SetCurrent(const ServiceSettings& settings) {
    // Assigning over filled settings changes them in place, so references handed out by Current
    // see the new values.
    Installed() = settings;
}

} // namespace gild
