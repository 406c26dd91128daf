/*
 * Counts held tokens in one shared int: construction adds one, and destroying or assigning over a
 * token that still holds takes one off.
 */
#include "engine/RoundInPlay.h"

namespace gild {
namespace {
// Main thread only, as every game script.
int gHeld = 0;
} // namespace

RoundInPlay::RoundInPlay() {
    ++gHeld;
}

RoundInPlay::~RoundInPlay() {
    if (held_) {
        --gHeld;
    }
}

// The count stays as it is; clearing the source's flag keeps its destructor from subtracting
// again.
RoundInPlay::RoundInPlay(RoundInPlay&& other) noexcept : held_(other.held_) {
    other.held_ = false;
}

RoundInPlay& RoundInPlay::operator=(RoundInPlay&& other) noexcept {
    if (this != &other) {
        if (held_) {
            --gHeld;
        }
        held_ = other.held_;
        other.held_ = false;
    }
    return *this;
}

int RoundInPlay::Count() {
    return gHeld;
}

} // namespace gild
