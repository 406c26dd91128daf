#pragma once
// Gamepads: every game controller SDL knows, read through its game-controller API and
// turned into named keys, so a pad drives the same paths as the keyboard.
//
//   buttons        "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Start", "Pad Back",
//                  "Pad LB", "Pad RB", "Pad Up", "Pad Down", "Pad Left", "Pad Right"
//   left stick     "Stick Up", "Stick Down", "Stick Left", "Stick Right": pressed when the
//                  stick is pushed past half way along its main axis, released when it comes
//                  back under a third (so a stick resting near the edge does not chatter)
//
// Pads plugged in before or while the game runs are opened as SDL reports them; a pad
// pulled out releases whatever it held.

#include <SDL.h>
#include <functional>
#include <map>
#include <string>

namespace gild {

class Gamepads {
public:
    /// Receives each press (down) and release of a pad key.
    using KeySink = std::function<void(const std::string& name, bool down)>;

    explicit Gamepads(KeySink sink);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Starts SDL's game-controller subsystem. False (with a log line) when it cannot.
    bool Start();
    bool started() const { return started_; }
    /// Pads open now.
    int count() const { return static_cast<int>(pads_.size()); }

    /// Takes the controller events out of an SDL event; true when it was one.
    bool Handle(const SDL_Event& ev);

    /// The key name of a controller button, or "" for buttons the game does not use.
    static const char* ButtonKey(int button);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int stickX = 0, stickY = 0; // -1, 0, 1: the stick direction held now
    };
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    void MoveStick(Pad& pad, int axis, int value);

    KeySink sink_;
    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
};

} // namespace gild
