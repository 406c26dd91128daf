#pragma once
// DesktopNotifier: posts a notification to the desktop through libnotify (the freedesktop
// notification service). Where no notification daemon answers, Post returns false and the
// log says so once; the game then shows its in-game toast alone. Without a session bus
// (no DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus socket) libnotify is not started
// at all, so no bus daemon is launched for the game.

#include <string>

namespace gild {

class DesktopNotifier {
public:
    /// The icon every notification carries: the game's, as the desktop knows it.
    static constexpr const char* kIconName = "net.gildmere.casino";

    DesktopNotifier();
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    /// Shows `title` and `body` on the desktop; false when there is no daemon to show it.
    bool Post(const std::string& title, const std::string& body);

private:
    bool ready_ = false;
    bool unavailableLogged_ = false;
    std::string why_; // why libnotify was not started
};

} // namespace gild
