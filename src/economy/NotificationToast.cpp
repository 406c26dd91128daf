/*
 * Polls the notification service and shows what it reports on a single card, one item at a time.
 * Deliver prompts the service, the service's shown event feeds Queue, ShowNext moves the front
 * item onto the card and OnFrame counts it down. The card's active flag doubles as the record of
 * whether a toast is showing.
 */
#include "economy/NotificationToast.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/UiBuild.h"
#include "platform/Notifications.h"
#include "shell/HouseStyle.h"

namespace gild {

void NotificationToast::OnWake() {
    for (NotificationToast* t : FindObjects<NotificationToast>()) {
        // Only an instance already made persistent wins, so a copy from a reloaded scene gives way
        // to the first one.
        if (t != this && t->node().persistent()) {
            // Lets OnStart stop as well if it still runs after Destroy. The early return also
            // leaves card_ null, which OnFrame tests.
            duplicate_ = true;
            node().Destroy();
            return;
        }
    }
    node().Persist();
    Image* card = ui::Image(&node(), "Toast", house::UiArt("dialog"), {0, 270}, {620, 120}, true);
    card->raycastTarget = false;
    card_ = &card->node();
    house::Icon(card_, "Bell", "bell", {-250, 0}, 60);
    title_ = house::Label(card_, "Title", "", {40, 20}, {460, 34}, house::TextRole::Button,
                          house::gold_bright);
    text_ = house::Label(card_, "Text", "", {40, -18}, {460, 44}, house::TextRole::Small);
    card_->SetActive(false);
    // Bound here so the listener is in place before OnStart makes its first delivery.
    if (Notifications* n = Notifications::Current()) {
        n->shown.AddListener(this, [this](const NotificationDef& d) { Queue(d.title, d.text); });
    }
}

void NotificationToast::OnStart() {
    if (duplicate_) {
        return;
    }
    // What came due while the game was closed, then every second what comes due.
    Deliver();
    CallRepeating(&NotificationToast::Deliver, kDeliverEvery, kDeliverEvery);
}

void NotificationToast::Deliver() {
    if (Notifications* n = Notifications::Current()) {
        n->Deliver();
    }
}

void NotificationToast::Queue(const std::string& title, const std::string& text) {
    queue_.push_back({title, text});
    // While a toast is up the new item just waits; OnFrame reaches it when the current one runs
    // out.
    if (!card_->activeSelf()) {
        ShowNext();
    }
}

void NotificationToast::ShowNext() {
    if (queue_.empty()) {
        // Hiding the card is also what lets the next Queue call show its item at once.
        card_->SetActive(false);
        return;
    }
    title_->SetText(queue_.front().title);
    text_->SetText(queue_.front().text);
    queue_.pop_front();
    ++shownCount;
    left_ = seconds;
    card_->SetActive(true);
}

void NotificationToast::OnFrame() {
    if (!card_ || !card_->activeSelf()) {
        return;
    }
    // Real time, so the game speed neither stretches nor freezes a toast.
    left_ -= Time::RealDelta();
    if (left_ <= 0) {
        ShowNext();
    }
}

} // namespace gild
