#pragma once
// WebLink: opens a web page in the player's browser — only http and https addresses.
//
// Addresses come from build settings and scene data; anything else (a file path, a
// "file:" or custom-scheme address, an address with spaces or control characters) could
// start a local program through the desktop's handler, so it is refused with a log line.

#include <functional>
#include <string>
#include <string_view>

namespace gild {

class WebLink {
public:
    enum class Result {
        Opened,  ///< handed to the browser
        Refused, ///< not an http or https address: nothing was opened
        Failed,  ///< the desktop could not open it
    };

    /// True for "http://" or "https://" (any case) followed by a host, with no spaces or
    /// control characters anywhere.
    static bool IsWebAddress(std::string_view url);

    /// Opens `url` when it is a web address; says what happened (and logs why not).
    static Result Open(const std::string& url);

    /// What actually opens an address (default: SDL_OpenURL); tests put a recorder here.
    /// Returns true when the address was handed over. An empty function restores SDL's.
    using Opener = std::function<bool(const std::string&)>;
    static void SetOpener(Opener opener);
};

} // namespace gild
