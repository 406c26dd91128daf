// The loading screen on the way home: its beads light in order, then home opens.

#include "EconomyFixture.h"

namespace gild::test {
namespace {

class Loading : public EconomyFixture {
protected:
    int Lit() {
        int n = 0;
        for (int i = 0; i < 16; ++i) {
            n += Shown("Canvas/Beads/On" + std::to_string(i)) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(Loading, LightsEveryBeadInOrderThenOpensHomeHalfASecondAfterTheLast) {
    Open("Loading");
    RunFor(0.2);
    const int early = Lit();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 16);
    for (int i = 0; i < early; ++i) {
        EXPECT_TRUE(Shown("Canvas/Beads/On" + std::to_string(i))) << "in list order";
    }
    ASSERT_TRUE(RunUntil([&] { return Lit() == 16; }, 1));
    RunFor(0.4);
    EXPECT_EQ(SceneIndex(), 14);
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 0.3));
}

} // namespace
} // namespace gild::test
