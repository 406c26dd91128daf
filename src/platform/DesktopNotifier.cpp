#include "platform/DesktopNotifier.h"

#include "engine/Log.h"

#include <cstdlib>
#include <libnotify/notify.h>
#include <string>
#include <sys/stat.h>

namespace gild {
namespace {

// Where the session bus is found: the address the session exports, else the user bus
// socket of the runtime folder. Without either, GLib would start a bus daemon of its own
// (autolaunch), which outlives the game.
bool SessionBusReachable() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return false;
    }
    struct stat info {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

DesktopNotifier::DesktopNotifier() {
    if (!SessionBusReachable()) {
        why_ = "no session bus";
        return;
    }
    ready_ = notify_init("Gildmere Casino") != 0;
}

DesktopNotifier::~DesktopNotifier() {
    if (ready_) {
        notify_uninit();
    }
}

bool DesktopNotifier::Post(const std::string& title, const std::string& body) {
    GError* error = nullptr;
    bool shown = false;
    if (ready_) {
        // The game's icon, by the name it is installed under (packaging/), and its menu entry.
        NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), kIconName);
        notify_notification_set_app_name(n, "Gildmere Casino");
        notify_notification_set_hint_string(n, "desktop-entry", kIconName);
        shown = notify_notification_show(n, &error) != 0;
        g_object_unref(G_OBJECT(n));
    }
    if (!shown && !unavailableLogged_) {
        unavailableLogged_ = true;
        Log::Warn("No desktop notification service ({}); reminders show in the game only.",
                  error ? error->message : (why_.empty() ? "libnotify did not start" : why_));
    }
    if (error) {
        g_error_free(error);
    }
    return shown;
}

} // namespace gild
