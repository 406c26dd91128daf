/*
 * Holds the process-wide service pointer, null until Install sets it and never deleted here.
 */
#include "platform/Notifications.h"

namespace gild {
namespace {
Notifications* gService = nullptr;
} // namespace

Notifications* Notifications::Current() {
    return gService;
}

void Notifications::Install(Notifications* service) {
    gService = service;
}

} // namespace gild
