// The kit's scenes as sessions: every visit of a machine draws its own spins (and the same
// again under the same engine seed), and the intro always reaches the lobby.

#include <engine/Random.h>
#include <engine/Scenes.h>
#include <platform/Prefs.h>
#include <slotkit/SlotGame.h>
#include <support/Frames.h>
#include <support/GameFixture.h>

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

} // namespace
