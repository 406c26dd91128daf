/*
 * Turns SDL controller events into presses and releases of named keys, sent to the sink given at
 * construction. Start brings up the subsystem and opens the pads present; from then on Handle
 * takes each event, opening and closing pads, passing buttons on by name and feeding the left
 * stick to MoveStick. Open pads are kept by SDL instance id, each with the stick directions it
 * holds, so that a release can be matched to its press.
 */
#include "engine/input/Gamepads.h"

#include "engine/Log.h"

#include <cstdlib>

namespace gild {
namespace {

// Past half way presses a stick direction; back under a third releases it.
constexpr int kStickPress = 16384;
// The gap between the two limits keeps a stick from flickering: 17000 presses, falling to 12000
// changes nothing, and 10000 releases.
constexpr int kStickRelease = 10923;

// Any axis other than left X is taken as vertical, where SDL counts up as negative.
const char* StickKey(int axis, int direction) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        return direction < 0 ? "Stick Left" : "Stick Right";
    }
    return direction < 0 ? "Stick Up" : "Stick Down";
}

} // namespace

Gamepads::Gamepads(KeySink sink) : sink_(std::move(sink)) {}

// Controllers are closed before their subsystem is shut down. Held keys are not released through
// the sink here, unlike in Close.
Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Calling it again once started does nothing. After a failure started_ stays false, so a later
// call tries again.
bool Gamepads::Start() {
    if (started_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warn("gamepads are not available: {}", SDL_GetError());
        return false;
    }
    started_ = true;
    // Pads already plugged in arrive as "added" events too; open them now as well, so
    // the first frame sees them. Opening twice is guarded in Open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        Open(i);
    }
    return true;
}

const char* Gamepads::ButtonKey(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return "Pad A";
    case SDL_CONTROLLER_BUTTON_B:
        return "Pad B";
    case SDL_CONTROLLER_BUTTON_X:
        return "Pad X";
    case SDL_CONTROLLER_BUTTON_Y:
        return "Pad Y";
    case SDL_CONTROLLER_BUTTON_START:
        return "Pad Start";
    case SDL_CONTROLLER_BUTTON_BACK:
        return "Pad Back";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return "Pad LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return "Pad RB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return "Pad Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return "Pad Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return "Pad Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return "Pad Right";
    default:
        return "";
    }
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    // A device index shifts as pads come and go, while the instance id stays with the pad as long
    // as it is connected and is what later events carry.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads_.count(id)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warn("a gamepad could not be opened: {}", SDL_GetError());
        return;
    }
    // The entry is made after the open has succeeded, so count() does not include pads that
    // failed.
    pads_[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info("gamepad connected: {}", name ? name : "unnamed");
}

void Gamepads::Close(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) {
        return;
    }
    Pad& pad = it->second;
    // Whatever the pad held is let go, so no key stays down for ever.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const char* key = ButtonKey(b);
        if (*key &&
            SDL_GameControllerGetButton(pad.controller, static_cast<SDL_GameControllerButton>(b))) {
            sink_(key, false);
        }
    }
    // A value of 0 is under the release limit, so a held direction is let go and a centred stick
    // sends nothing. This must precede the erase, which destroys `pad`.
    MoveStick(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    MoveStick(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_GameControllerClose(pad.controller);
    pads_.erase(it);
    Log::Info("gamepad disconnected");
}

// Sends a key only when the held direction changes. Between the limits `now` keeps the held value.
// A jump from -20000 to 20000 on X sends "Stick Left" up, then "Stick Right" down, so the two are
// not held together.
void Gamepads::MoveStick(Pad& pad, int axis, int value) {
    int& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.stickX : pad.stickY;
    int now = held;
    if (std::abs(value) >= kStickPress) {
        now = value < 0 ? -1 : 1;
    } else if (std::abs(value) < kStickRelease) {
        now = 0;
    }
    if (now == held) {
        return;
    }
    if (held != 0) {
        sink_(StickKey(axis, held), false);
    }
    if (now != 0) {
        sink_(StickKey(axis, now), true);
    }
    held = now;
}

bool Gamepads::Handle(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is a device index; in the other events handled here it is
        // the instance id.
        Open(ev.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(ev.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (pads_.count(ev.cbutton.which)) {
            if (const char* key = ButtonKey(ev.cbutton.button); *key) {
                sink_(key, ev.type == SDL_CONTROLLERBUTTONDOWN);
            }
        }
        // True even for an unknown pad or an unnamed button: the event is still a controller
        // event, and the caller need not look at it further.
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (auto it = pads_.find(ev.caxis.which);
            it != pads_.end() && (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                                  ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
            MoveStick(it->second, ev.caxis.axis, ev.caxis.value);
        }
        return true;
    default:
        return false;
    }
}

} // namespace gild
