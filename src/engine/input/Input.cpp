/*
 * Collects window, gamepad and scripted input in one queue and turns it into per-frame state.
 * PollInput, called once a frame, clears the last frame's edges, lets PollWindow append new SDL
 * events, then applies queued events until a second press or release would fall into the same
 * frame. The static queries read the resulting sets and flags from the current Input, so their
 * answers hold until the next PollInput.
 */
#include "engine/input/Input.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Gamepads.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

namespace gild {
namespace {
// The Input that the static queries answer from: the one constructed last, or null, in which case
// they report nothing pressed.
Input* gCurrent = nullptr;
} // namespace

Input::Input(Engine& engine, Renderer* renderer) : engine_(engine), renderer_(renderer) {
    gCurrent = this;
    if (renderer_ && !renderer_->headless()) {
        EnableGamepads();
    }
}

Input::~Input() {
    // A newer Input may have taken over already; destroying an older one must not unset it.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

Input* Input::Current() {
    return gCurrent;
}

bool Input::GetKeyDown(std::string_view name) {
    return gCurrent && gCurrent->down_.find(name) != gCurrent->down_.end();
}
bool Input::GetKey(std::string_view name) {
    return gCurrent && gCurrent->held_.find(name) != gCurrent->held_.end();
}
bool Input::GetKeyUp(std::string_view name) {
    return gCurrent && gCurrent->up_.find(name) != gCurrent->up_.end();
}
Vec2 Input::PointerPosition() {
    return gCurrent ? gCurrent->pointer_ : Vec2{-1, -1};
}
bool Input::PointerDown() {
    return gCurrent && gCurrent->pointerDown_;
}
bool Input::PointerHeld() {
    return gCurrent && gCurrent->pointerHeld_;
}
bool Input::PointerUp() {
    return gCurrent && gCurrent->pointerUp_;
}
// Returns a reference, so the case without an Input needs a string that outlives the call.
const std::string& Input::TextTyped() {
    static const std::string none;
    return gCurrent ? gCurrent->typed_ : none;
}

// Queued input takes the same path as real events and shows up at a later PollInput, not at once.
void Input::QueuePointer(Vec2 canvas, PointerAction action) {
    queue_.push_back({Event::Pointer, action, canvas, {}, false});
}
void Input::QueueKey(const std::string& name, bool down) {
    queue_.push_back({Event::Key, PointerAction::Move, {}, name, down});
}
void Input::QueueText(const std::string& utf8) {
    queue_.push_back({Event::Text, PointerAction::Move, {}, utf8, false});
}

// An idle event changes nothing but counts as a transition, so it uses up a frame's turn and holds
// back the presses queued behind it.
void Input::QueueIdleFrame() {
    queue_.push_back({Event::Idle, PointerAction::Move, {}, {}, false});
}

// Calls SDL only when the state changes and there is a window; without one just the flag is kept.
void Input::SetTextEntry(bool on) {
    if (on == textEntry_) {
        return;
    }
    textEntry_ = on;
    if (renderer_ && !renderer_->headless()) {
        if (on) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

// The Gamepads object is kept even when Start fails, so a non-null pads_ does not mean that pads
// work; PollWindow checks started() too. Calling this again retries.
bool Input::EnableGamepads() {
    if (!pads_) {
        // Pad keys go through the queue like every other key: one transition a frame.
        pads_ = std::make_unique<Gamepads>([this](const std::string& name, bool down) {
            queue_.push_back({Event::Key, PointerAction::Move, {}, name, down});
        });
    }
    return pads_->Start();
}

int Input::gamepadCount() const {
    return pads_ ? pads_->count() : 0;
}

// Removes the press edge alone. The key remains held, so GetKey still reports it and its release
// still reaches GetKeyUp.
void Input::ConsumeKey(std::string_view name) {
    if (auto it = down_.find(name); it != down_.end()) {
        down_.erase(it);
    }
}

void Input::Apply(const Event& e) {
    switch (e.kind) {
    case Event::Pointer:
        pointer_ = e.position;
        // Edges are set only on a real change: a second Down while held just moves the pointer,
        // and an Up without a Down is ignored.
        if (e.action == PointerAction::Down && !pointerHeld_) {
            pointerHeld_ = true;
            pointerDown_ = true;
        } else if (e.action == PointerAction::Up && pointerHeld_) {
            pointerHeld_ = false;
            pointerUp_ = true;
        }
        break;
    case Event::Key:
        if (e.down) {
            // insert reports whether the key was new, so a repeated press of a held key makes no
            // second edge.
            if (held_.insert(e.name).second) {
                down_.insert(e.name);
            }
        } else if (held_.erase(e.name) > 0) {
            up_.insert(e.name);
        }
        break;
    case Event::Text:
        typed_ += e.name;
        break;
    case Event::Idle:
        break;
    }
}

void Input::PollWindow() {
    const bool windowed = renderer_ && !renderer_->headless();
    // Pads can run without a window, and their events still have to be pumped from SDL.
    const bool pads = pads_ && pads_->started();
    if (!windowed && !pads) {
        return;
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (pads && pads_->Handle(ev)) {
            continue;
        }
        // Everything below belongs to the window and uses renderer_, which may be null when only
        // pads are running.
        if (!windowed) {
            continue;
        }
        switch (ev.type) {
        case SDL_QUIT:
            engine_.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                renderer_->OnOutputResized();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                engine_.NotifyAppFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                engine_.NotifyAppFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                engine_.NotifyAppPause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                engine_.NotifyAppPause(false);
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEMOTION:
            queue_.push_back({Event::Pointer,
                              PointerAction::Move,
                              renderer_->WindowToCanvas({static_cast<float>(ev.motion.x),
                                                         static_cast<float>(ev.motion.y)}),
                              {},
                              false});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_RIGHT || ev.button.button == SDL_BUTTON_MIDDLE) {
                // The other buttons read as keys, so they can be held while the pointer moves.
                queue_.push_back({Event::Key,
                                  PointerAction::Move,
                                  {},
                                  ev.button.button == SDL_BUTTON_RIGHT ? kMouseRight : kMouseMiddle,
                                  ev.type == SDL_MOUSEBUTTONDOWN});
            } else if (ev.button.button == SDL_BUTTON_LEFT) {
                queue_.push_back(
                    {Event::Pointer,
                     ev.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                     renderer_->WindowToCanvas(
                         {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}),
                     {},
                     false});
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (ev.key.repeat == 0) {
                const std::string name = SDL_GetKeyName(ev.key.keysym.sym);
                // F11 toggles fullscreen at once and is still queued as an ordinary key.
                if (ev.type == SDL_KEYDOWN && name == "F11") {
                    renderer_->ToggleFullscreen();
                }
                queue_.push_back(
                    {Event::Key, PointerAction::Move, {}, name, ev.type == SDL_KEYDOWN});
            } else if (ev.type == SDL_KEYDOWN) {
                // Held keys repeat for editing (backspace in a text field).
                const std::string name = SDL_GetKeyName(ev.key.keysym.sym);
                // Apply ignores a press of a key already held, so each repeat is queued as a
                // release and a new press. As two transitions they take two frames: GetKeyUp in
                // one, GetKeyDown in the next.
                if (name == "Backspace") {
                    queue_.push_back({Event::Key, PointerAction::Move, {}, name, false});
                    queue_.push_back({Event::Key, PointerAction::Move, {}, name, true});
                }
            }
            break;
        case SDL_TEXTINPUT:
            queue_.push_back({Event::Text, PointerAction::Move, {}, ev.text.text, false});
            break;
        default:
            break;
        }
    }
}

void Input::PollInput() {
    down_.clear();
    up_.clear();
    typed_.clear();
    pointerDown_ = false;
    pointerUp_ = false;
    PollWindow();
    // One press or release per frame, so a quick click still shows as down, then up.
    bool transition = false;
    while (!queue_.empty()) {
        const Event& e = queue_.front();
        // Moves and text are not transitions and pass freely. With Move, Down, Text, Move, Up
        // queued, the first frame applies the first four and the next frame applies Up.
        const bool isTransition = (e.kind == Event::Pointer && e.action != PointerAction::Move) ||
                                  e.kind == Event::Key || e.kind == Event::Idle;
        // The event stays at the front of the queue and is the first one applied next frame, so
        // order is kept and nothing is lost.
        if (isTransition && transition) {
            break;
        }
        transition = transition || isTransition;
        // `e` refers to the front element, so it must be applied before the pop destroys it.
        Apply(e);
        queue_.pop_front();
    }
}

} // namespace gild
