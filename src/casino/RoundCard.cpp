#include "casino/RoundCard.h"

#include "engine/Node.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace gild {
namespace {

// Sits on a cover and tells its card when the cover is shown or hidden.
class RoundCardCover : public Behaviour {
public:
    RoundCard* owner = nullptr;
    void OnEnable() override { owner->Refresh(); }
    void OnDisable() override { owner->Refresh(); }
};

} // namespace

void RoundCard::AddCover(Node* cover) {
    if (!cover) {
        return;
    }
    covers_.push_back(cover);
    cover->AddWith<RoundCardCover>([this](RoundCardCover& c) { c.owner = this; });
}

void RoundCard::Refresh() {
    if (!card || card->destroyPending() || node().destroyPending()) {
        return;
    }
    const bool show =
        std::none_of(covers_.begin(), covers_.end(), [](Node* n) { return n->activeSelf(); });
    if (show && !card->activeSelf() && line && describe) {
        line->SetText(describe());
    }
    card->SetActive(show);
}

} // namespace gild
