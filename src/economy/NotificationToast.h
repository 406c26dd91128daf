#pragma once
// NotificationToast: the in-game toast of a delivered reminder — a card sliding in at the
// top of the screen with the bell, the title and the text, for `seconds`, one after the
// other when several arrive together. It also delivers the reminders: at its start those
// that came due while the game was closed, then every second those that come due.
// Persistent from the launch scene (node "Toasts", a canvas above the scenes).
//
// Node paths: "Toasts/Toast", "Toasts/Toast/Title", "Toasts/Toast/Text".

#include "engine/Behaviour.h"

#include <deque>
#include <string>

namespace gild {

class Node;
class Text;

class NotificationToast : public Behaviour {
public:
    /// How long one toast stays, in seconds of real time.
    float seconds = 4;
    /// Seconds between deliveries while the game runs.
    static constexpr float kDeliverEvery = 1;

    /// Toasts shown so far (each delivered notification once).
    int shownCount = 0;

    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;

    void Deliver();
    void Queue(const std::string& title, const std::string& text);

private:
    void ShowNext();
    struct Item {
        std::string title, text;
    };
    std::deque<Item> queue_;
    Node* card_ = nullptr;
    Text* title_ = nullptr;
    Text* text_ = nullptr;
    double left_ = 0;
    bool duplicate_ = false;
};

} // namespace gild
