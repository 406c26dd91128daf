#pragma once
// Boundary: the spikes along the top. The first balloon (tag "Balloon") to touch them (a trigger
// collider here, which hears kinematic balloons) ends the game: the running score becomes the final
// score `s`, is shown in `finaltxt` and added to the gold ("NewAllGold", 5000 when never
// stored), `goldtxt` shows the gold paid ("+37 gold"), the spawner stops, the running score
// goes back to 0 and the result panel shows. The next frame plays `Gameover`. Later
// touches change nothing (`g`: 0 playing, 1 just over, 2 over).
//
// The result panel's buttons call sceneLoad; Escape and the home button go home (scene 1)
// at any time. Leaving while the balloons rise pays the score first, as the game over
// would: points popped are never lost.

#include "engine/Behaviour.h"

namespace gild {

class AudioSource;
class Text;

class Boundary : public Behaviour {
public:
    /// The home scene, where Escape leads.
    static constexpr int kHomeScene = 1;

    AudioSource* Gameover = nullptr;
    Node* panel = nullptr;
    Text* finaltxt = nullptr;
    Text* goldtxt = nullptr;      ///< the gold paid, "+37 gold"
    Behaviour* spawner = nullptr; ///< lets the balloons go; switched off by the game over
    int g = 0;
    int s = 0;

    /// Clears the running score and loads scene `l` (home, or this scene to play again).
    void sceneLoad(int l);

    void OnFrame() override;
    void OnTriggerEnter(const Contact2D& contact) override;

private:
    /// Ends the game: pays the running score and shows what it paid.
    void Settle();
};

} // namespace gild
