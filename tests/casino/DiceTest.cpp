// The dice table: the rules from the faces read, a whole roll on the real physics whose
// faces up are the faces read, the bet taken at the roll's start, a round whose dice cannot
// be read (refunded, never stuck), and no scoring outside a roll.

#include "CasinoFixture.h"
#include "casino/DiceDetector.h"
#include "casino/DiceScript.h"
#include "casino/DiceThrow.h"
#include "casino/Game3Manager.h"
#include "casino/Game3Spinner.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/ui/Text.h"
#include "shell/OrbitZoomPanCamera.h"

#include <cmath>
#include <cstdlib>

namespace gild::test {
namespace {

// Scene path of the dice panel. The tests wrap it in std::string before adding a child path,
// because two C strings cannot be joined with +.
const char* kDice = "Canvas/BigOrSmall";

// Fixture of the dice tests. They either write the faces into DiceDetector and call the scoring
// themselves, or let the physics run and compare what the detector read with FaceUp, which works
// from the die's rotation alone.
class Dice : public CasinoFixture {
protected:
    // The faces and the picks are statics, so they outlive a scene and would leak from one test
    // into the next. They are reset before the base set-up, so that whatever it starts finds them
    // at their initial values.
    void SetUp() override {
        DiceDetector::D1Value = DiceDetector::D2Value = DiceDetector::onetime = 0;
        Game3Spinner::PreDice1 = Game3Spinner::PreDice2 = "6";
        CasinoFixture::SetUp();
    }
    Game3Spinner* spinner() { return Game3Spinner::instance; }
    // Only fills the field. The gold changes when Roll takes the bet.
    void Bet(const std::string& amount) { Game3Manager::instance->inputField->SetText(amount); }
    std::string Total() { return At(std::string(kDice) + "/Total/Value")->Get<Text>()->text(); }
    /// The face of a die that points up, by the die's own layout (1 +y, 2 +x, 3 +z).
    static int FaceUp(const Node* die) {
        // Opposite faces add up to 7, as on a common die. The table is kept apart from the
        // detector on purpose: if both used the same data, a wrong layout would agree with itself.
        const struct {
            int value;
            Vec3 normal;
        } faces[] = {{1, {0, 1, 0}},  {6, {0, -1, 0}}, {2, {1, 0, 0}},
                     {5, {-1, 0, 0}}, {3, {0, 0, 1}},  {4, {0, 0, -1}}};
        int best = 0;
        // Below the -1 that a unit normal can reach, so the first face always replaces it and the
        // result is never 0.
        float most = -2;
        for (const auto& f : faces) {
            // The height of the turned normal tells how far the face points up. With a quarter
            // turn about x, the normal of the 4, (0, 0, -1), ends at y = 1 and wins. Only the
            // local rotation counts here, so the die's parents must not be turned.
            const float up = die->localRotation.Rotate(f.normal).y;
            if (up > most) {
                most = up;
                best = f.value;
            }
        }
        return best;
    }
};

// One row of the rules table: the side chosen, the two faces and whether the bet wins.
struct RuleCase {
    const char* name;
    int side; // 1 big, 2 small, 0 none
    int d1, d2;
    bool wins;
};
// Seven loses on both sides: big needs more than 7 and small needs less. The rows sit on both
// sides of that limit (3+4 and 4+4 for big, 2+3 and 3+4 for small), and a roll with no side chosen
// loses even on 12.
const RuleCase kRules[] = {
    {"big_eight_wins", 1, 4, 4, true},     {"big_seven_loses", 1, 3, 4, false},
    {"small_seven_loses", 2, 3, 4, false}, {"big_two_loses", 1, 1, 1, false},
    {"small_five_wins", 2, 2, 3, true},    {"big_twelve_wins", 1, 6, 6, true},
    {"no_side_loses", 0, 6, 6, false},
};

class DiceRules : public Dice, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DiceRules, ScoreTheFacesRead) {
    const RuleCase& c = GetParam();
    OpenCasino(3);
    // Side 0 presses neither button, and the roll below must still be accepted and charged.
    if (c.side == 1) {
        spinner()->Big();
    } else if (c.side == 2) {
        spinner()->Small();
    }
    Bet("1000");
    const int before = Gold();
    ASSERT_TRUE(spinner()->Roll());
    EXPECT_EQ(Gold(), before - 1000);
    // No frame runs between Roll and the scoring, so the dice cannot land in between and replace
    // the faces written here.
    DiceDetector::D1Value = c.d1;
    DiceDetector::D2Value = c.d2;
    spinner()->IsPlayerWinOrNot();
    EXPECT_EQ(Total(), std::to_string(c.d1 + c.d2));
    // A win pays the bet plus 1,000: 1,000 is charged and 2,000 comes back, a net gain of 1,000.
    // The net stays 1,000 for the larger bets in the tests below.
    EXPECT_EQ(Gold(), c.wins ? before + 1000 : before - 1000);
    // The result screens are looked at 1.1 seconds after the scoring, and exactly one of them must
    // be up.
    RunFor(1.1);
    EXPECT_EQ(Active(std::string(kDice) + "/WinScreen"), c.wins);
    EXPECT_EQ(Active(std::string(kDice) + "/LoseScreen"), !c.wins);
}

INSTANTIATE_TEST_SUITE_P(Table, DiceRules, ::testing::ValuesIn(kRules),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Dice, ARollOnThePhysicsReadsTheFacesThatLandUp) {
    OpenCasino(3);
    spinner()->Big();
    Bet("2000");
    const int before = Gold();
    Click(std::string(kDice) + "/Table/BttnsPanel/Roll");
    // The buttons and the navigation go away at the click, so neither a second roll nor leaving is
    // on offer while the dice move.
    EXPECT_FALSE(Active(std::string(kDice) + "/Table/BttnsPanel"));
    EXPECT_FALSE(Active(std::string(kDice) + "/Header/Nav"));
    // The total appears once both faces are read, which makes it the signal that the detector's
    // values can be compared.
    ASSERT_TRUE(RunUntil([this] { return Active(std::string(kDice) + "/Total"); }, 15));
    const int d1 = DiceDetector::D1Value;
    const int d2 = DiceDetector::D2Value;
    EXPECT_EQ(d1, FaceUp(spinner()->Dice1));
    EXPECT_EQ(d2, FaceUp(spinner()->Dice2));
    EXPECT_EQ(Total(), std::to_string(d1 + d2));
    // The physics decides the outcome, so the test works out which payment to expect: with big
    // chosen and 2,000 bet, a sum of 8 leaves 1,000 more and a sum of 7 leaves 2,000 less.
    const bool wins = d1 + d2 > 7;
    EXPECT_EQ(Gold(), wins ? before + 1000 : before - 2000);
    // The round goes on after the total shows, and the buttons come back only when it ends.
    ASSERT_TRUE(RunUntil([this] { return !spinner()->roundRunning(); }, 6));
    EXPECT_TRUE(Active(std::string(kDice) + "/Table/BttnsPanel"));
    // One round fills a tenth of this game's level bar.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Game3Bar", -1), 0.1f);
}

struct TiltCase {
    const char* name;
    Vec3 euler; // the die's turn, degrees
    int face;   // 0: unread
};
// The accepted lean ends somewhere between 15 and 30 degrees. A turn about the vertical changes no
// reading, since the 1 still points straight up after 70 degrees about y.
const TiltCase kTilts[] = {
    {"flat_one_up", {0, 0, 0}, 1},
    {"upside_down_six", {180, 0, 0}, 6},
    {"quarter_about_x_four", {90, 0, 0}, 4},
    {"quarter_about_z_two", {0, 0, 90}, 2},
    {"turned_about_up_still_one", {0, 70, 0}, 1},
    {"leaning_15_degrees_reads", {15, 0, 0}, 1},
    {"leaning_30_degrees_unread", {30, 0, 0}, 0},
    {"on_an_edge_unread", {45, 0, 0}, 0},
};

class DiceTilt : public Dice, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(DiceTilt, TheFaceNearestUpIsReadAndATiltedDieIsNot) {
    OpenCasino(3);
    Node* die = spinner()->Dice1;
    // The rotation is set by hand and no frame runs before the reading, so the physics cannot move
    // the die.
    die->localRotation = Quat::Euler(GetParam().euler);
    EXPECT_EQ(FaceNearestUp(*die), GetParam().face);
    // FaceUp always names a face, even for a die on its edge, so the two can be compared only
    // where the die counts as read.
    if (GetParam().face != 0) {
        EXPECT_EQ(FaceNearestUp(*die), FaceUp(die)) << "the face colliders' layout";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DiceTilt, ::testing::ValuesIn(kTilts),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Dice, AThrowsOrientationFavoursNoFaceAndItsThrowStaysInBounds) {
    // Orientations drawn as a throw draws them, read as a resting die is read (nearest to
    // up, any tilt): every face about 1/6 of the time. A biased draw (say, Euler angles
    // drawn evenly) fails the bound by far.
    OpenCasino(3);
    Node* die = spinner()->Dice1;
    // A fixed seed gives the same draws on each run, so the statistical bound below cannot fail by
    // chance now and then.
    RandomStream random(77);
    constexpr int kDraws = 6000;
    // Indexed by the face itself, with slot 0 for an unread die.
    int counts[7] = {};
    for (int i = 0; i < kDraws; ++i) {
        // The second argument alternates between 0 and 1, so both values are part of the sample.
        const DiceThrow t = DiceThrow::Draw(random, i % 2);
        die->localRotation = t.orientation;
        // A limit of 180 degrees accepts any tilt, which is why slot 0 must stay empty.
        ++counts[FaceNearestUp(*die, 180)];
        // The dice fly towards negative x, so the sign is turned before the speed is compared with
        // its bounds.
        ASSERT_GE(-t.velocity.x, DiceThrow::kLeastSpeedX);
        ASSERT_LE(-t.velocity.x, DiceThrow::kMostSpeedX);
        ASSERT_GE(t.velocity.y, DiceThrow::kLeastLift);
        ASSERT_LE(t.velocity.y, DiceThrow::kMostLift);
        const Vec3 w = t.angularVelocity;
        // The bounds hold for the length of the spin vector, not for its single components. The
        // half unit of slack covers small differences in that length.
        const float spin = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
        ASSERT_GE(spin, DiceThrow::kLeastSpin - 0.5f);
        ASSERT_LE(spin, DiceThrow::kMostSpin + 0.5f);
    }
    double chi2 = 0;
    for (int f = 1; f <= 6; ++f) {
        const double expected = kDraws / 6.0;
        // Each face is expected 1,000 times. Faces that are all off by 50 add 2.5 each, 15 in
        // total, and pass; faces all off by 60 add 3.6 each, 21.6, and fail.
        chi2 += (counts[f] - expected) * (counts[f] - expected) / expected;
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_LT(chi2, 20.5) << "5 degrees of freedom: a fair draw stays under this 999 in 1,000";
}

TEST_F(Dice, TheTableCameraStopsAtItsLimitsWithTheTableInView) {
    // Turned up and down and zoomed in and out far past its limits, by hand: the camera
    // never passes the vertical nor comes down to the rim, stays between its near and far
    // distances, and keeps looking at the table. GILD_SHOTS=dir writes the four views.
    OpenCasino(3);
    Node* eye = At("DiceCamera");
    auto* orbit = eye->Get<OrbitZoomPanCamera>();
    Input& in = runtime().presentation().input();
    const char* shots = std::getenv("GILD_SHOTS");
    const struct {
        const char* name;
        const char* button; // nullptr: the primary button (turn)
        float dy;
    } drags[] = {{"pitch_top", nullptr, -3000},
                 {"pitch_bottom", nullptr, 3000},
                 {"zoom_near", Input::kMouseRight, 3000},
                 {"zoom_far", Input::kMouseRight, -6000}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.name);
        // Each drag starts from the same view, so no case depends on where the one before it left
        // the camera.
        orbit->ResetView();
        const Vec2 from{300, 400};
        in.QueuePointer(from, Input::PointerAction::Move);
        if (d.button) {
            in.QueueKey(d.button, true);
        } else {
            in.QueuePointer(from, Input::PointerAction::Down);
        }
        // The drag is spread over ten frames, 300 units a frame for a drag of 3,000, so the limits
        // must hold against repeated movement and not just one jump.
        for (int i = 1; i <= 10; ++i) {
            in.QueuePointer(from + Vec2{0, d.dy * static_cast<float>(i) / 10},
                            Input::PointerAction::Move);
            in.QueueIdleFrame();
        }
        if (d.button) {
            in.QueueKey(d.button, false);
        } else {
            in.QueuePointer(from + Vec2{0, d.dy}, Input::PointerAction::Up);
        }
        // Everything above is only queued. These frames play the ten steps and the release and
        // leave the camera time to settle.
        RunFrames(34);
        EXPECT_GE(orbit->pitch(), orbit->minPitch - 0.01f);
        EXPECT_LE(orbit->pitch(), orbit->maxPitch + 0.01f);
        EXPECT_GE(orbit->originDistance, orbit->minDistance - 0.01f);
        EXPECT_LE(orbit->originDistance, orbit->maxDistance + 0.01f);
        EXPECT_GT(eye->localPosition.y, 1.4f) << "above the rim";
        // The camera looks along its local -z, so a negative y of that direction means it looks
        // down.
        EXPECT_LT(eye->localRotation.Rotate({0, 0, -1}).y, 0) << "looking down at the felt";
        if (shots) {
            Shot(std::string(shots) + "/dice_camera_" + d.name + ".png");
        }
    }
}

TEST_F(Dice, AWinPaysFromTheBetTakenAtTheRollWhateverTheFieldHoldsLater) {
    OpenCasino(3);
    spinner()->Big();
    Bet("5000");
    const int before = Gold();
    ASSERT_TRUE(spinner()->Roll());
    // Emptying the field after the roll shows that the payment does not read it again.
    Bet("");
    DiceDetector::D1Value = 4;
    DiceDetector::D2Value = 4;
    spinner()->IsPlayerWinOrNot();
    EXPECT_EQ(Gold(), before + 1000) << "5,000 charged, 6,000 paid";
    // The text shows the whole payment, not the net gain of 1,000.
    EXPECT_EQ(Game3Manager::instance->scoretext->text(), "6,000");
}

TEST_F(Dice, DiceThatCannotBeReadGiveTheBetBack) {
    OpenCasino(3);
    spinner()->Small();
    Bet("3000");
    const int before = Gold();
    ASSERT_TRUE(spinner()->Roll());
    // A detector that sees nothing: the dice land and lie still, unread.
    At("DiceTable/Detector")->Get<BoxCollider>()->SetEnabled(false);
    // With no faces read, the game has to end the round by itself, within 20 seconds.
    ASSERT_TRUE(RunUntil([this] { return !spinner()->roundRunning(); }, 20));
    EXPECT_EQ(Gold(), before);
    EXPECT_TRUE(Active("Canvas/Notice"));
    // The refund is logged exactly once, so it is not repeated while the dice lie unread.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "refunded"), 1);
    EXPECT_TRUE(Active(std::string(kDice) + "/Table/BttnsPanel"));
    EXPECT_FALSE(Active(std::string(kDice) + "/Total"));
}

TEST_F(Dice, NothingIsScoredOutsideARoll) {
    OpenCasino(3);
    const int before = Gold();
    // Dice that merely lie on the table for six seconds must not start a scoring.
    RunFor(6);
    EXPECT_FALSE(Active(std::string(kDice) + "/Total"));
    EXPECT_FALSE(Active(std::string(kDice) + "/LoseScreen"));
    EXPECT_EQ(Gold(), before);
}

TEST_F(Dice, APickedFaceShowsOnItsSidePanelAndChangesNothingElse) {
    OpenCasino(3);
    Click(std::string(kDice) + "/Table/BttnsPanel/Pick1");
    EXPECT_TRUE(Active(std::string(kDice) + "/Dice1Picker"));
    // The dice on the table are hidden while the picker is open and return once a face is chosen.
    EXPECT_FALSE(Active("DiceTable/Dices"));
    Click(std::string(kDice) + "/Dice1Picker/Dialog/2");
    const std::string side = std::string(kDice) + "/Table/BttnsPanel/Dice1LeftPanel/";
    EXPECT_TRUE(Active(side + "2"));
    // 6 is the pick that SetUp stored, so the old face must go out when the new one lights up.
    EXPECT_FALSE(Active(side + "6"));
    EXPECT_EQ(Game3Spinner::PreDice1, "2");
    // The pick is kept twice, as text in PreDice1 and as a number here, and both must change
    // together.
    EXPECT_EQ(spinner()->selectedDices[0], 2);
    EXPECT_TRUE(Active("DiceTable/Dices"));
}

} // namespace
} // namespace gild::test
