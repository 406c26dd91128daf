#pragma once
// RunnerHud: what the run shows over the game: the score (in a box wide enough for seven
// digits) and a hint to jump for the first seconds, both clear of the moon in the top
// right of the sky.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/gui/Gui.h"

#include <string>

namespace gild {

class RunnerHud : public Behaviour {
public:
    /// Where the score and the hint are drawn (fractions of the screen).
    static constexpr GuiRect kScoreBox{0.02f, 0.03f, 0.3f, 0.09f};
    static constexpr GuiRect kHint{0.25f, 0.2f, 0.5f, 0.08f};
    static constexpr float kScoreFont = 30;
    /// The moon's centre and size in world units (the camera shows x -8.9 .. 8.9 and
    /// y -5 .. 5): it stands still while the skyline scrolls.
    static constexpr Vec2 kMoonAt{6.8f, 3.4f};
    static constexpr float kMoonSize = 1.95f;

    /// The score box's text.
    static std::string ScoreText(int score) { return "SCORE " + std::to_string(score); }

    void OnStart() override;
    void OnDrawGui(Gui& gui) override;

private:
    double startedAt_ = 0;
};

} // namespace gild
