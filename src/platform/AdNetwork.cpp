/*
 * Keeps the current network in one process-wide pointer, which Install replaces without deleting
 * the old one, and formats ad errors.
 */
#include "platform/AdNetwork.h"

namespace gild {
namespace {
AdNetwork* gNetwork = nullptr;
} // namespace

std::string AdError::text() const {
    return "code " + std::to_string(code) + ": " + message;
}

AdNetwork* AdNetwork::Current() {
    return gNetwork;
}

void AdNetwork::Install(AdNetwork* network) {
    gNetwork = network;
}

} // namespace gild
