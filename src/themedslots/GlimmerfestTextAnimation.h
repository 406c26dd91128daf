#pragma once
// GlimmerfestTextAnimation: the slot lobby's banner line, typed out letter by letter.
// Whenever it becomes enabled it starts over: clears `slotText`, adds one character of
// `fullText` every `letterDelay` seconds, waits `animationInterval` seconds and types the
// line again, for as long as `i` is 1 (the shipped line takes about 1.3 s, then starts
// over every 5 s after that). Characters are whole UTF-8 characters, never half of one.

#include "engine/Behaviour.h"

#include <string>

namespace gild {

class Text;

class GlimmerfestTextAnimation : public Behaviour {
public:
    Text* slotText = nullptr; ///< set in the scene
    std::string fullText = "LET THE GLIMMERFEST BEGIN!";
    float letterDelay = 0.05f;      ///< seconds after each character
    float animationInterval = 5.0f; ///< seconds the whole line stays before it starts over
    int i = 1;                      ///< the animation runs only while this is 1

    void OnEnable() override;

private:
    Routine Type();
};

} // namespace gild
