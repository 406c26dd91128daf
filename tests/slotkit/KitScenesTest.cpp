// The kit's scenes as sessions: every visit of a machine draws its own spins (and the same
// again under the same engine seed), and the intro always reaches the lobby.

#include <engine/Node.h>
#include <engine/Random.h>
#include <engine/Scenes.h>
#include <engine/render/Renderer.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <platform/Prefs.h>
#include <slotkit/SlotGame.h>
#include <support/Frames.h>
#include <support/GameFixture.h>

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Vexa::SlotGame;

class KitScenesTest : public gild::test::GameFixture {
protected:
    void BeforeOpen() override { gild::Prefs::SetInt("Credit", 50000); }

    // The first 20 result grids of a visit of Fruit Fiesta, drawn as its spins draw them.
    std::vector<std::vector<int32_t>> Visit() {
        LoadScene("SlotGame");
        RunFrames(3);
        SlotGame* game = SlotGame::instance;
        EXPECT_NE(game, nullptr);
        std::vector<std::vector<int32_t>> grids;
        for (int spin = 0; game && spin < 20; ++spin) {
            grids.push_back(game->GetDeck());
        }
        return grids;
    }
};

// A session's engine seed (the clock's, or --seed) decides the machine's spins: two
// sessions under different seeds differ, two under the same seed match grid for grid, and
// coming back to the machine within a session does not replay the first visit.
TEST_F(KitScenesTest, EachSessionAndEachVisitDrawsItsOwnSpins) {
    gild::Random::Seed(101);
    const auto first = Visit();
    const auto again = Visit(); // the same session, back at the machine
    gild::Random::Seed(101);
    const auto replay = Visit();
    gild::Random::Seed(202);
    const auto other = Visit();

    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(replay, first) << "the same seed reproduces the session";
    EXPECT_NE(other, first) << "another session, other spins";
    EXPECT_NE(again, first) << "a second visit is not the first one again";
    int same = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        same += other[i] == first[i] ? 1 : 0;
    }
    EXPECT_LT(same, 2) << "grids that match by chance are rare";
}

// The intro leaves on the first frame its age reaches 3 s, whatever the frame step
// (ages that land on exactly 3.0 included).
TEST_F(KitScenesTest, TheIntroReachesTheLobbyAtEveryFrameStep) {
    for (const double step : {0.25, 0.125, 0.0625, 0.03125, 0.02, 0.015625, 1.0 / 60.0}) {
        SCOPED_TRACE(step);
        LoadScene("Intro");
        ASSERT_EQ(gild::Scenes::Active().name, "Intro");
        const int frames = static_cast<int>(3.0 / step) + 3; // a frame to load the lobby
        int ran = 0;
        while (gild::Scenes::Active().name == "Intro" && ran < frames + 10) {
            engine().RunFrame(step);
            ++ran;
        }
        EXPECT_EQ(gild::Scenes::Active().name, "Game_Lobby");
        EXPECT_LE(ran, frames) << "leaves on the frame its age reaches 3 s";
    }
}

// At the smallest window the game allows (half the 1280x720 canvas), every line badge's
// number is still 11 pixels or more, and no badge covers another, on both machines.
TEST_F(KitScenesTest, LineBadgesStayReadableAtTheSmallestWindow) {
    const float window = static_cast<float>(gild::Renderer::kMinWindowHeight) / 720.0f;
    for (const char* scene : {"SlotGame", "scene"}) {
        SCOPED_TRACE(scene);
        LoadScene(scene);
        RunFrames(3);
        SlotGame* game = SlotGame::instance;
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->Markers.size(), game->Lines.size());
        std::vector<gild::Node*> badges;
        for (size_t i = 0; i < game->Lines.size(); ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Marker %02d", static_cast<int>(i));
            gild::Node* badge = game->node().Find(name);
            ASSERT_NE(badge, nullptr) << name;
            auto* number = badge->Find("Text")->Get<gild::Text>();
            EXPECT_GE(number->fontSize * number->node().WorldScale().y * window, 11.0f) << name;
            badges.push_back(badge);
        }
        for (size_t a = 0; a < badges.size(); ++a) {
            for (size_t b = a + 1; b < badges.size(); ++b) {
                const gild::Vec2 size = gild::UiRect(badges[a])->sizeDelta;
                const gild::Vec3 d = badges[a]->localPosition - badges[b]->localPosition;
                EXPECT_FALSE(std::fabs(d.x) < size.x && std::fabs(d.y) < size.y - 0.01f)
                    << badges[a]->name() << " covers " << badges[b]->name();
            }
        }
    }
}

} // namespace
