#pragma once
// musicnotdestroy: the background music that plays on through every scene.
//
// When its scene starts, the first of these makes itself persistent; a copy brought by a
// later scene (the home scene on every later visit) finds the first one and removes
// itself, so there is only ever one tune. Every frame it sets the music's volume to 0.6
// while `bgOn` is not 0 and to 0 while it is (the old sound switch drives `bgOn`).

#include "engine/Behaviour.h"

namespace gild {

class AudioSource;

class musicnotdestroy : public Behaviour {
public:
    /// The background music source (on this node or below), set in the scene.
    AudioSource* bgmusic = nullptr;

    /// 1 while the background music is audible; starts at 1 in every run.
    static int bgOn;
    /// The volume while `bgOn` is not 0.
    static constexpr float kVolume = 0.6f;

    /// The music of the instance that plays on (the persistent one), or nullptr.
    static AudioSource* Playing();

    void OnStart() override;
    void OnFrame() override;
};

} // namespace gild
