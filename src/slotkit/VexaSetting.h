#pragma once
// VexaSetting: the kit's settings and its balance, kept class-wide for the whole run and
// loaded from and saved to the preference store. One sits in every kit scene.
//
// Saved keys (integers): "MusicVolume", "SoundVolume", "StageRunCount", "ShowInstruction".
//
// Lifecycle: when it wakes it becomes `instance`, recreates the balance at 1000 and loads;
// every frame it advances the balance's count; when destroyed it saves.
//
// The balance is a sandbox. Load reads "Credit" (the slot wallet the other screens share;
// 1000 when absent) and counts the display from 1000 up to it, on the first run as well.
// Nothing in the kit ever writes "Credit": what is won, lost or bought in the kit stays in
// the kit (its shop gives credit without payment, so writing it back would pour free
// credit into the shared wallet).

#include "engine/Behaviour.h"
#include "slotkit/VexaNumber.h"

#include <cstdint>

namespace gild {
class RectTransform;
}

namespace Vexa {

class VexaSetting : public gild::Behaviour {
public:
    /// The settings component that woke last; nullptr once it is destroyed.
    static VexaSetting* instance;
    /// Music switch: 0 off, 100 on.
    static int32_t MusicVolume;
    /// Sound-effect switch: 0 off, 100 on.
    static int32_t SoundVolume;
    /// Set when a Load found no saved settings (and stored the defaults); stays set for the run.
    static bool bFirstRun;
    /// Loaded and saved; nothing else reads it.
    static int32_t StageRunCount;
    /// Loaded and saved; nothing else reads it.
    static int32_t ShowInstruction;
    /// The kit balance: VALUE, "#,##0", bounds [0, 10000000000], recreated at 1000 on wake.
    static VexaNumber Gold;

    static constexpr double kGoldMax = 10000000000.0;
    static constexpr double kGoldStart = 1000.0;

    void OnWake() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// First run (no "MusicVolume" stored): keeps the four settings at their defaults
    /// (100, 100, 0, 100), sets bFirstRun and saves. Otherwise reads the four (default 0).
    /// Either way reads the balance from "Credit" (an integer exactly, a stored float as a
    /// float; 1000 when absent) and counts Gold toward it.
    static void Load();
    /// Stores the four settings, in that order (never the balance).
    static void Save();

    /// Moves a UI element back onto the 1280x720 canvas. Its corners are walked bottom-left,
    /// top-left, top-right, bottom-right (y up from the bottom edge); the first corner
    /// outside the canvas decides the shift: it is moved in by how far it sticks out (both
    /// axes when it sticks out of a side and the bottom; the top alone when it sticks out
    /// of the top). True when the element moved; false, untouched, when all four corners
    /// are inside. Lays the UI out first when a UI system runs.
    static bool MakeUIInsideScreen(gild::RectTransform* transform);
};

} // namespace Vexa
