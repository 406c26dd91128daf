#pragma once
// SpriteMoving: one reel of the line slot or of the zombie slot (five per machine).
//
// A reel is a long vertical column of symbols (the strip, this behaviour's node) moved
// downward in discrete steps behind a fixed window: one fast step of `gap` a frame for a
// random number of steps, then `ReelsCount` settling steps of `smallgap` 0.01 s apart.
// Whenever the strip is found below `ylastpos` before a step it is put back at `lastvalue`,
// so the art must repeat: the strip at `ylastpos` and at `lastvalue` shows the same
// symbols. Symbol detectors (Detector.h) over the window read where it stopped.
//
// Scene values must satisfy 1 ≤ Min < Max and ylastpos < lastvalue; every position the
// reel sets has z = 0.
//
// Lifecycle: idle → moving (`istopped` false) → stopped (`istopped` true). The owner polls
// `istopped` every frame and clears it on the first reel only once it has seen all five
// stop. A second `Rotating` while the reel moves would move the strip twice as fast: the
// machines prevent it by refusing a spin until the result has been shown.

#include "engine/Behaviour.h"

namespace gild {

class SlotGameManager;
class ZombieGameManager;

class SpriteMoving : public Behaviour {
public:
    /// Number of fast steps of a spin: Min ≤ r < Max.
    int Min = 30;
    int Max = 60;
    /// One fast step downward, and one settling step, in world units.
    float gap = 1.0f;
    float smallgap = 0.1f;
    /// Owner when `newSlot` is 0 (the zombie slot), and when it is not (the line slot).
    ZombieGameManager* GM = nullptr;
    SlotGameManager* GM_New = nullptr;
    /// The reel has finished its spin; cleared when a spin starts.
    bool istopped = false;
    /// The strip's start height (its top position) and the wrap height, world y.
    float lastvalue = 0;
    float ylastpos = -1;
    /// Settling steps at the end of a spin.
    int ReelsCount = 10;
    /// Not 0: owned by the line slot (`GM_New`); 0: by the zombie slot (`GM`).
    int newSlot = 1;

    /// Starts a spin, unless the owner's credit is below its bet (then nothing changes:
    /// the owner's win-line overlay stays up and `istopped` keeps its value). Hides the
    /// owner's `Lines` and runs the first step at once; the strip then starts from
    /// `lastvalue`.
    void Rotating();

    /// True when the owning machine's credit covers its bet.
    bool OwnerAffords() const;

private:
    Routine Rotate();
    void WrapIfBelow();
    void MoveDown(float by);
};

} // namespace gild
