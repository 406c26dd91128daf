/*
 * Checks an address before handing it to the desktop, and reports the outcome as a Result. Open
 * runs IsWebAddress first, so neither SDL nor a replacement opener receives an address that failed
 * the check.
 */
#include "shell/WebLink.h"

#include "engine/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace gild {
namespace {

// A function-local static is built on first use, so SetOpener works even during static
// initialisation elsewhere.
WebLink::Opener& CurrentOpener() {
    static WebLink::Opener opener;
    return opener;
}

bool OpenWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("could not open {} in the browser: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

// Only `s` is lower-cased, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(b)) == a;
           });
}

} // namespace

bool WebLink::IsWebAddress(std::string_view url) {
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // The unsigned cast keeps bytes above 0x7f, such as UTF-8 text, from comparing as negative
        // and being taken for control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean) {
        return false;
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host comes first: not empty, not starting the path or the query.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

WebLink::Result WebLink::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("not opening \"{}\": only http and https addresses are opened", url);
        return Result::Refused;
    }
    const Opener& opener = CurrentOpener();
    // An empty std::function tests false, which selects SDL.
    const bool ok = opener ? opener(url) : OpenWithSdl(url);
    return ok ? Result::Opened : Result::Failed;
}

void WebLink::SetOpener(Opener opener) {
    CurrentOpener() = std::move(opener);
}

} // namespace gild
