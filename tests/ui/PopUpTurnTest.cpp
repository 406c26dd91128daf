// Pop-ups that come by themselves take turns: one shows, the next when it closes, in the
// order they asked; none opens during a round in play or while a full-screen ad holds the
// game; a pop-up taken down while it waits is passed over.

#include "engine/ui/PopUpTurn.h"

#include "UiFixture.h"
#include "engine/RoundInPlay.h"
#include "engine/Time.h"

#include <optional>

namespace gild::test {
namespace {

class PopUpTurns : public UiFixture {
protected:
    Node* PopUp(const std::string& name) {
        Node* n = ui::Group(canvas, name, {0, 0}, {400, 300});
        n->SetActive(false);
        n->Add<PopUpTurn>();
        return n;
    }
    // Which of them show now.
    std::string Showing(const std::vector<Node*>& all) {
        std::string s;
        for (Node* n : all) {
            if (n->activeInHierarchy()) {
                s += n->name();
            }
        }
        return s;
    }
    Node* canvas = nullptr;
};

TEST_F(PopUpTurns, OneShowsAtATimeInTheOrderTheyAsked) {
    canvas = ui::Canvas(engine(), "Canvas");
    Node* a = PopUp("A");
    Node* b = PopUp("B");
    Node* c = PopUp("C");
    const std::vector<Node*> all{a, b, c};
    // All three come at once, as the first visit's welcome, weekly gold and daily bonus.
    b->SetActive(true);
    a->SetActive(true);
    c->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Showing(all), "B");
    EXPECT_EQ(PopUpTurn::Waiting(), 2);
    struct Step {
        Node* close;
        const char* next;
    };
    for (const Step& s : {Step{b, "A"}, Step{a, "C"}, Step{c, ""}}) {
        s.close->SetActive(false);
        RunFrames(1);
        EXPECT_EQ(Showing(all), s.next) << "after " << s.close->name() << " closed";
    }
    EXPECT_EQ(PopUpTurn::Open(), nullptr);
    a->SetActive(true); // nothing else open: it shows at once
    EXPECT_EQ(Showing(all), "A");
}

TEST_F(PopUpTurns, NoneOpensDuringARoundInPlayOrUnderAFullScreenAd) {
    canvas = ui::Canvas(engine(), "Canvas");
    Node* a = PopUp("A");
    Node* b = PopUp("B");
    const std::vector<Node*> all{a, b};
    {
        std::optional<RoundInPlay> round;
        round.emplace();
        a->SetActive(true);
        RunFrames(3);
        EXPECT_EQ(Showing(all), "") << "it waits for the round";
        round.reset();
        RunFrames(1);
        EXPECT_EQ(Showing(all), "A");
    }
    {
        std::optional<Time::Hold> ad;
        ad.emplace();
        b->SetActive(true);
        a->SetActive(false);
        RunFrames(3);
        EXPECT_EQ(Showing(all), "") << "nor over a full-screen ad";
        ad.reset();
        RunFrames(1);
        EXPECT_EQ(Showing(all), "B");
    }
}

TEST_F(PopUpTurns, APopUpTakenDownWhileItWaitsIsPassedOver) {
    canvas = ui::Canvas(engine(), "Canvas");
    Node* a = PopUp("A");
    Node* b = PopUp("B");
    Node* c = PopUp("C");
    for (Node* n : {a, b, c}) {
        n->SetActive(true);
    }
    b->Destroy();
    RunFrames(1);
    a->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(PopUpTurn::Waiting(), 0);
}

} // namespace
} // namespace gild::test
