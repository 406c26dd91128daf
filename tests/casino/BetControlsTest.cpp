// The bet controls of the four games, and the round-start check, as tables.

#include "casino/BetField.h"
#include "casino/BetRules.h"
#include "engine/ui/InputField.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

// Checks the bet buttons and the round-start decision, one table row per test. For kBetCases the
// test puts the starting text in a real InputField, wraps it in a BetField with the game's rules,
// presses one button and compares the text and the selection. The kCheckCases rows need no scene:
// text goes through ParseBet into CheckRound with a balance. Both tables get their limits from
// BetRules::ForGame, so changing a game's rules can touch rows in each.
enum class Op { Min, Max, Gold100, Gold200, Gold300, Minus, Plus, Reset };

// Text and selection are given separately because a button may move one without the other. Rows
// that step from a selection of 0 show that Plus and Minus work from the text: dice at 1500 less a
// step of 1000 would be 500, and is held at 1000.
struct BetCase {
    const char* name;
    int game;
    Op op;
    // Text rather than a number, so a row can start from an empty field, which Plus and Minus
    // leave empty, or from 2147483647, where adding a step would overflow an int and the wheel
    // still has to give 30000.
    const char* fieldBefore;
    int selectionBefore;
    const char* fieldAfter;
    // Differs from fieldAfter where Reset spares the selection: the coin's field goes back to 100
    // with 20000 still selected, while the wheel and dice resets move both.
    int selectionAfter;
};

// Each game's controls, from a given field and selection.
const BetCase kBetCases[] = {
    {"wheel_min", 1, Op::Min, "5000", 5000, "100", 100},
    {"wheel_max", 1, Op::Max, "100", 100, "30000", 30000},
    {"wheel_gold100", 1, Op::Gold100, "100", 100, "10000", 10000},
    {"wheel_gold200", 1, Op::Gold200, "100", 100, "20000", 20000},
    {"wheel_gold300", 1, Op::Gold300, "100", 100, "30000", 30000},
    {"wheel_plus_to_top", 1, Op::Plus, "29950", 0, "30000", 30000},
    {"wheel_plus_at_top", 1, Op::Plus, "30000", 0, "30000", 30000},
    {"wheel_minus_to_floor", 1, Op::Minus, "150", 0, "100", 100},
    {"wheel_minus_empty_field_stays", 1, Op::Minus, "", 7, "", 7},
    {"wheel_plus_empty_field_stays", 1, Op::Plus, "", 7, "", 7},
    {"dice_minus_huge_typed", 3, Op::Minus, "2147483647", 0, "2147482647", 2147482647},
    {"wheel_plus_huge_typed", 1, Op::Plus, "2147483647", 0, "30000", 30000},
    {"wheel_reset", 1, Op::Reset, "5000", 5000, "100", 100},
    {"coin_min", 2, Op::Min, "5000", 5000, "100", 100},
    {"coin_max", 2, Op::Max, "100", 100, "10000", 10000},
    {"coin_gold300", 2, Op::Gold300, "100", 100, "30000", 30000},
    {"coin_plus", 2, Op::Plus, "100", 100, "200", 200},
    {"coin_reset_keeps_selection", 2, Op::Reset, "20000", 20000, "100", 20000},
    {"dice_min", 3, Op::Min, "1000", 1000, "10000", 10000},
    {"dice_minus_to_floor", 3, Op::Minus, "1500", 0, "1000", 1000},
    {"dice_plus_to_top", 3, Op::Plus, "29500", 0, "30000", 30000},
    {"dice_reset", 3, Op::Reset, "5000", 5000, "10000", 10000},
    {"spinner_max", 4, Op::Max, "100", 100, "30000", 30000},
    {"spinner_minus", 4, Op::Minus, "1000", 1000, "900", 900},
    {"spinner_reset_keeps_selection", 4, Op::Reset, "5000", 5000, "100", 5000},
};

class BetControls : public EngineFixture, public ::testing::WithParamInterface<BetCase> {};

TEST_P(BetControls, SetFieldAndSelection) {
    const BetCase& c = GetParam();
    InputField* field = nullptr;
    LoadScene([&](Engine& e) { field = e.CreateNode("Field")->Add<InputField>(); });
    field->contentType = InputField::ContentType::IntegerNumber;
    field->SetText(c.fieldBefore);
    int selection = c.selectionBefore;
    BetField bet(BetRules::ForGame(c.game), field, selection);
    // There is no default case: an Op added without a case here presses nothing, and its row
    // compares the untouched starting values.
    switch (c.op) {
    case Op::Min:
        bet.Min();
        break;
    case Op::Max:
        bet.Max();
        break;
    case Op::Gold100:
        bet.Gold100();
        break;
    case Op::Gold200:
        bet.Gold200();
        break;
    case Op::Gold300:
        bet.Gold300();
        break;
    case Op::Minus:
        bet.Minus();
        break;
    case Op::Plus:
        bet.Plus();
        break;
    case Op::Reset:
        bet.Reset();
        break;
    }
    EXPECT_EQ(field->text(), c.fieldAfter);
    EXPECT_EQ(selection, c.selectionAfter);
}

INSTANTIATE_TEST_SUITE_P(FourGames, BetControls, ::testing::ValuesIn(kBetCases),
                         [](const auto& c) { return std::string(c.param.name); });

// Each refusal has one cause: OutOfRange rows have a balance that covers the bet, and LowBalance
// rows have a bet the range allows. Which answer comes first when both apply is therefore not
// settled by this table.
struct CheckCase {
    const char* name;
    int game;
    const char* field;
    int balance;
    RoundCheck expected;
};

const CheckCase kCheckCases[] = {
    {"wheel_starts", 1, "1000", 5000, RoundCheck::Start},
    {"wheel_whole_balance", 1, "5000", 5000, RoundCheck::Start},
    {"wheel_bet_above_balance", 1, "30000", 150, RoundCheck::LowBalance},
    {"wheel_below_floor", 1, "100", 99, RoundCheck::LowBalance},
    {"wheel_negative_balance", 1, "100", -29850, RoundCheck::LowBalance},
    {"wheel_bet_too_small", 1, "50", 5000, RoundCheck::OutOfRange},
    {"wheel_bet_too_big", 1, "30001", 100000, RoundCheck::OutOfRange},
    {"wheel_empty_field", 1, "", 5000, RoundCheck::NoBet},
    {"wheel_not_a_number", 1, "12a", 5000, RoundCheck::NoBet},
    {"wheel_past_32_bits", 1, "99999999999", 5000, RoundCheck::NoBet},
    {"coin_max_quick_accepted", 2, "30000", 30000, RoundCheck::Start},
    {"coin_bet_above_balance", 2, "10000", 150, RoundCheck::LowBalance},
    {"dice_floor", 3, "1000", 999, RoundCheck::LowBalance},
    {"dice_covers", 3, "10000", 10000, RoundCheck::Start},
    {"dice_bet_above_balance", 3, "10000", 5000, RoundCheck::LowBalance},
    {"dice_no_range_check", 3, "50000", 60000, RoundCheck::Start},
    {"spinner_field_50", 4, "50", 5000, RoundCheck::OutOfRange},
    {"spinner_bet_above_balance", 4, "200", 199, RoundCheck::LowBalance},
    {"spinner_starts", 4, "200", 200, RoundCheck::Start},
};

class RoundStartCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(RoundStartCheck, DecidesWhetherARoundStarts) {
    const CheckCase& c = GetParam();
    // ParseBet's result goes in unchecked, so text it cannot read, such as 12a or a number past
    // 2147483647, has to come out of CheckRound as NoBet.
    EXPECT_EQ(CheckRound(BetRules::ForGame(c.game), ParseBet(c.field), c.balance), c.expected);
}

INSTANTIATE_TEST_SUITE_P(FourGames, RoundStartCheck, ::testing::ValuesIn(kCheckCases),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace gild::test
