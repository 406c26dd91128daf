#pragma once
// Input: mouse (as touch) and keyboard, polled once per frame (engine step 2).
//
// The pointer is in canvas coordinates (origin top-left, y down, 1280x720). Down and up are
// true only in the frame they happen. Keys are named as SDL names them ("Escape", "Space",
// "Return", "Backspace", "Left", "A", "F11"); Escape is the back key. F11 switches full
// screen. The pointer is the primary (left) mouse button; the secondary and middle buttons
// read as the keys "MouseRight" and "MouseMiddle" (GetKey while held). Scripts and tests
// feed the same paths with Queue*(): each queued press or release takes its own frame, as a
// real click spans frames.
//
// Gamepads (SDL's game controllers, `Gamepads.h`) read as keys too: "Pad A", "Pad B",
// "Pad Start", "Pad Up"..., and the left stick as "Stick Up"... A window opens them at
// once; a headless game (tests, scripts) after EnableGamepads(). Pads plugged in later work.

#include "engine/EngineSystem.h"
#include "engine/Math.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace gild {

class Engine;
class Gamepads;
class Renderer;

class Input : public EngineSystem {
public:
    /// The key names of the secondary and middle mouse buttons.
    static constexpr const char* kMouseRight = "MouseRight";
    static constexpr const char* kMouseMiddle = "MouseMiddle";

    Input(Engine& engine, Renderer* renderer);
    ~Input() override;

    /// The input of the running game, or nullptr.
    static Input* Current();

    // --- this frame ---------------------------------------------------------------------
    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    /// The back key (Escape) was pressed this frame.
    static bool BackPressed() { return GetKeyDown("Escape"); }
    static Vec2 PointerPosition();
    static bool PointerDown();
    static bool PointerHeld();
    static bool PointerUp();
    /// Text typed this frame (UTF-8).
    static const std::string& TextTyped();

    // --- feeding it ---------------------------------------------------------------------
    enum class PointerAction { Move, Down, Up };
    void QueuePointer(Vec2 canvas, PointerAction action);
    void QueueKey(const std::string& name, bool down);
    void QueueText(const std::string& utf8);
    /// A frame in which nothing new happens (a held pointer stays held).
    void QueueIdleFrame();
    bool queueEmpty() const { return queue_.empty(); }

    void PollInput() override;

    /// Starts or stops the platform's text entry (an input field has focus).
    void SetTextEntry(bool on);
    /// An input field has the keyboard.
    bool textEntry() const { return textEntry_; }
    /// Starts reading game controllers (done by a window on its own). False when SDL
    /// cannot.
    bool EnableGamepads();
    /// Gamepads connected now.
    int gamepadCount() const;

    /// Marks this frame's press of `name` as used: GetKeyDown(name) reads false for the rest
    /// of the frame (GetKey still reads it held), so one press never acts twice.
    void ConsumeKey(std::string_view name);

private:
    struct Event {
        enum Kind { Pointer, Key, Text, Idle } kind;
        PointerAction action = PointerAction::Move;
        Vec2 position;
        std::string name; // key name, or text
        bool down = false;
    };
    void Apply(const Event& e);
    void PollWindow();

    Engine& engine_;
    Renderer* renderer_;
    std::deque<Event> queue_;
    std::set<std::string, std::less<>> held_, down_, up_;
    Vec2 pointer_{-1, -1};
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    std::string typed_;
    bool textEntry_ = false;
    std::unique_ptr<Gamepads> pads_;
};

} // namespace gild
