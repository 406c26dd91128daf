#pragma once
// Quit: the back key (Escape on the desktop) quits the game.

#include "engine/Behaviour.h"

namespace gild {

class Quit : public Behaviour {
public:
    /// Quits when the back key went down this frame.
    void OnFrame() override;
};

} // namespace gild
