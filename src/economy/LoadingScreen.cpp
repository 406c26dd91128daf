/*
 * Runs the timed reveal as a routine that ends by leaving the scene.
 */
#include "economy/LoadingScreen.h"

#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Time.h"

namespace gild {

void LoadingScreen::OnStart() {
    Time::SetScale(1);
    StartRoutine(ShowAll());
}

Routine LoadingScreen::ShowAll() {
    for (Node* n : objectsToActivate) {
        // A null entry shows nothing but still takes its delay.
        if (n) {
            n->SetActive(true);
        }
        co_await Seconds(activationDelay);
    }
    co_await Seconds(0.5f);
    Scenes::Load(1);
}

} // namespace gild
