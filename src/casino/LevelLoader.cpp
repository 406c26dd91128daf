/*
 * Loads a scene in the background while a loading screen shows how far it has got. LoadLevel
 * refuses an unregistered scene before it touches the screen, then begins the load and starts
 * Follow, a routine that redraws the bar and its text each frame from the load's own progress.
 */
#include "casino/LevelLoader.h"

#include "casino/CasinoFormat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace gild {

LevelLoader* LevelLoader::instance = nullptr;

void LevelLoader::OnStart() {
    if (!instance) {
        instance = this;
    }
}

void LevelLoader::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

float LevelLoader::BarFraction(float progress) {
    // A reported 0.45 fills half the bar; 0.9 fills it, and the clamp keeps 1.0 from giving 1.11.
    return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

bool LevelLoader::LoadLevel(int sceneIndex) {
    if (!node().engine().registry().ByIndex(sceneIndex)) {
        Log::Warn("casino: no scene {} to load", sceneIndex);
        return false;
    }
    if (Game3Panel) {
        Game3Panel->SetActive(false);
    }
    AsyncLoad load = Scenes::LoadAsync(sceneIndex);
    if (!load) {
        return false;
    }
    if (loadingScrn) {
        loadingScrn->SetActive(true);
    }
    ShowProgress(0);
    StartRoutine(Follow(load));
    return true;
}

Routine LevelLoader::Follow(AsyncLoad load) {
    // A superseded load also ends the loop, so the routine does not wait on a load that was
    // replaced.
    while (!load.done() && !load.superseded()) {
        ShowProgress(BarFraction(load.progress()));
        co_await NextFrame();
    }
}

void LevelLoader::ShowProgress(float fraction) {
    if (slider) {
        slider->SetValue(fraction, false);
    }
    if (progressTxt) {
        progressTxt->SetText(FormatPercent(fraction));
    }
}

} // namespace gild
