/*
 * Ties libnotify's start and stop to the object's lifetime and reports whether each post was
 * shown.
 */
#include "platform/DesktopNotifier.h"

#include "engine/Log.h"

#include <libnotify/notify.h>

namespace gild {

DesktopNotifier::DesktopNotifier() {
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
        NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), nullptr);
        notify_notification_set_app_name(n, "Gildmere Casino");
        shown = notify_notification_show(n, &error) != 0;
        // The new notification is our reference to release, whether or not it was shown.
        g_object_unref(G_OBJECT(n));
    }
    // error stays null when libnotify never started, hence the second text. Its message must be
    // read before g_error_free below.
    if (!shown && !unavailableLogged_) {
        unavailableLogged_ = true;
        Log::Warn("No desktop notification service ({}); reminders show in the game only.",
                  error ? error->message : "libnotify did not start");
    }
    if (error) {
        g_error_free(error);
    }
    return shown;
}

} // namespace gild
