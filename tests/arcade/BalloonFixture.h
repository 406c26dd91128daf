#pragma once
// The balloon game as a player drives it: the real scene, taps through the real pointer
// routing, a fixed frame step and seed.

#include "arcade/BaloonController.h"
#include "arcade/Boundary.h"
#include "arcade/ScoreText.h"
#include "arcade/Spawn.h"
#include "engine/Node.h"
#include "engine/Presentation.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "platform/Prefs.h"
#include "support/GameFixture.h"

#include <string>
#include <vector>

namespace gild::test {

class BalloonFixture : public GameFixture {
protected:
    void OpenGame() {
        LoadScene("Balloon");
        RunFrames(2);
    }
    void Tap(Vec2 canvas) {
        Input& in = runtime().presentation().input();
        in.QueuePointer(canvas, Input::PointerAction::Move);
        in.QueuePointer(canvas, Input::PointerAction::Down);
        in.QueuePointer(canvas, Input::PointerAction::Up);
    }
    /// The first touch, on the empty sky low on the screen; the balloons start coming.
    void StartPlaying() {
        Tap({200, 680});
        RunFrames(3);
    }
    std::vector<Node*> Balloons() { return FindAllWithTag("Balloon"); }
    /// Where a player taps to hit the balloon: the middle of its round part.
    Vec2 CanvasOf(Node* balloon) {
        return Camera::MainWorldToCanvas(balloon->Find("Spawnpoint")->WorldPosition());
    }
    /// Runs frames until a balloon is on screen; nullptr after 3 s without one.
    Node* WaitForBalloon() {
        Node* found = nullptr;
        RunUntil(
            [&] {
                for (Node* b : Balloons()) {
                    if (CanvasOf(b).y < 660) {
                        found = b;
                    }
                }
                return found != nullptr;
            },
            3.0);
        return found;
    }
    Spawn* spawn() { return At("Spawn")->Get<Spawn>(); }
    Boundary* boundary() { return At("Boundary")->Get<Boundary>(); }
    ScoreText* display() { return At("Canvas")->Get<ScoreText>(); }
    std::string Shown(const std::string& path) { return At(path)->Get<Text>()->text(); }
    /// What a pop reports to the display.
    void ReportPop() { Prefs::SetInt("Score", 1); }
};

} // namespace gild::test
