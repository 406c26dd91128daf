#pragma once
// LevelLoader: loads a scene in the background behind a loading screen with a progress
// bar and its "NN%" text.

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"

namespace gild {

class Node;
class Slider;
class Text;

class LevelLoader : public Behaviour {
public:
    static LevelLoader* instance;

    Node* loadingScrn = nullptr;
    Node* Game3Panel = nullptr; // hidden when a load starts
    Slider* slider = nullptr;
    Text* progressTxt = nullptr;

    /// Starts loading scene `sceneIndex`. False (nothing changes) when the game has no
    /// such scene.
    bool LoadLevel(int sceneIndex);
    /// The coin shop's scene (its back action returns through "LastScene").
    static constexpr int kCoinShopScene = 11;
    /// To the coin shop.
    bool EnableShopScrn() { return LoadLevel(kCoinShopScene); }

    /// The bar's fraction for a load's reported progress: the engine reports 0.9 when the
    /// scene is ready, so progress / 0.9, held to 0..1.
    static float BarFraction(float progress);

    void OnStart() override;
    void OnDestroy() override;

private:
    Routine Follow(AsyncLoad load);
    void ShowProgress(float progress);
};

} // namespace gild
