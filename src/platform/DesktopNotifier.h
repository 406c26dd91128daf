#pragma once
// DesktopNotifier: posts a notification to the desktop through libnotify (the freedesktop
// notification service). Where no notification daemon answers, Post returns false and the
// log says so once; the game then shows its in-game toast alone.

#include <string>

namespace gild {

class DesktopNotifier {
public:
    DesktopNotifier();
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    /// Shows `title` and `body` on the desktop; false when there is no daemon to show it.
    bool Post(const std::string& title, const std::string& body);

private:
    bool ready_ = false;
    bool unavailableLogged_ = false;
};

} // namespace gild
