/*
 * Checks number formatting against tables that pair a value and a pattern with the exact text
 * expected. Plain tables go through Check, which formats a value in its own type and explains a
 * mismatch; composite formats and refusals have their own loop and helper. Two rounding rules run
 * through the tables: custom patterns such as "#,##0" round a decimal text of limited digits with
 * ties away from zero, while N and F round the binary value with ties to even. So 1234.5 gives
 * 1,235 under "#,##0" but 1,234 under "N0". The tests share no mutable state, so their order is
 * free.
 */
#include <engine/NumberFormat.h>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace {

using gild::FormatNumber;

using Value = std::variant<int64_t, double, float>;

// The type of the literal in a row picks the variant's alternative, and the result can depend on
// it: 123456789.0f under "#,##0" expects 123,456,800 because a float keeps 7 digits there, where a
// double would keep all nine.
struct Case {
    Value value;
    const char* pattern;
    const char* expected;
    const char* why;
};

// The suffix matters because whole floating-point values print without a decimal point, so a 5 in
// a failure message could otherwise be an integer, a double or a float.
std::string Describe(const Value& v) {
    return std::visit(
        [](auto x) {
            using T = decltype(x);
            // The lambda takes x by value, so T is the bare type; with a reference parameter
            // neither comparison would match and everything would be labelled a float. Each branch
            // returns std::string, as std::visit needs one return type for all alternatives.
            if constexpr (std::is_same_v<T, int64_t>) {
                return std::to_string(x) + " (int)";
            } else if constexpr (std::is_same_v<T, double>) {
                return gild::FormatGeneral(x) + " (double)";
            } else {
                return gild::FormatGeneral(x) + " (float)";
            }
        },
        v);
}

// Uses EXPECT rather than ASSERT, so one bad row doesn't hide those after it. The failure location
// is always the line in this loop, so the streamed text has to identify the row.
void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The generic lambda calls FormatNumber with the alternative's own type. Converting to
        // double first would lose the float rules: 0.1f would no longer print as 0.1.
        const std::string got =
            std::visit([&](auto x) { return FormatNumber(x, c.pattern); }, c.value);
        EXPECT_EQ(got, c.expected)
            << Describe(c.value) << " with \"" << c.pattern << "\": " << c.why;
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// The patterns the game's screens use, with the values where the rules bite: rounding at
// the last shown digit, separators, minimum digits and signs.
TEST(NumberFormat, TheGamesCustomPatterns) {
    // A double is first cut to 15 significant digits and that text is rounded. 2.675 is stored
    // slightly below the half, but its text is 2.675, so two decimals give 2.68. In "##0,0" the
    // comma only groups, and the two zeros ask for two digits, so 5 becomes 05. INT64_MIN needs
    // its own row because its magnitude doesn't fit in int64_t, so negating it would overflow.
    Check({
        {int64_t{0}, "#,##0", "0", "zero shows the one required digit"},
        {int64_t{999}, "#,##0", "999", "no separator below a thousand"},
        {int64_t{1234567}, "#,##0", "1,234,567", "groups of three"},
        {int64_t{-1234}, "#,##0", "-1,234", "sign before the digits"},
        {int64_t{INT64_MAX}, "#,##0", "9,223,372,036,854,775,807", "every integer digit shows"},
        {int64_t{INT64_MIN}, "0", "-9223372036854775808", "the most negative integer"},
        {0.5, "#,##0", "1", "a half goes away from zero"},
        {2.5, "#,##0", "3", "away from zero, not to even"},
        {-1234.5, "#,##0", "-1,235", "negative halves go away from zero too"},
        {999999.5, "#,##0", "1,000,000", "the carry adds a digit and a group"},
        {1e10, "#,##0", "10,000,000,000", "the kit balance's top"},
        {12345678901234567.0, "#,##0", "12,345,678,901,234,600", "a double keeps 15 digits"},
        {1234.5f, "#,##0", "1,235", "float halves round up too"},
        {123456789.0f, "#,##0", "123,456,800", "a float keeps 7 digits"},
        {1234.5, "#,##0.00", "1,234.50", "the decimals are padded"},
        {1234567.891, "#,##0.00", "1,234,567.89", "separators and decimals"},
        {0.125, "#,##0.00", "0.13", "an exact binary half goes up"},
        {2.675, "#,##0.00", "2.68", "the 15-digit text decides, not the binary value"},
        {1.005, "#,##0.00", "1.01", "the 15-digit text decides, not the binary value"},
        {int64_t{0}, "#,##0.00", "0.00", "zero with decimals"},
        {12345.67, "#,##0.0", "12,345.7", "one decimal"},
        {0.05, "#,##0.0", "0.1", "rounding up from below the first decimal"},
        {int64_t{5}, "#0.00", "5.00", "one integer digit at least, two decimals"},
        {123456.789, "#0.00", "123456.79", "no separators without a comma"},
        {0.5, "#0.00", "0.50", "a leading zero"},
        {int64_t{5}, "##0,0", "05", "the comma groups; two integer digits at least"},
        {int64_t{0}, "##0,0", "00", "zero shows two digits"},
        {int64_t{123}, "##0,0", "123", "no separator below a thousand"},
        {int64_t{1234}, "##0,0", "1,234", "the comma is a group separator"},
        {int64_t{1234567}, "##0,0", "1,234,567", "every group is separated"},
        {int64_t{-5}, "##0,0", "-05", "the sign before the padding"},
        {12.6, "##0,0", "13", "rounded to a whole number"},
        {1.5, "0", "2", "away from zero"},
        {-2.5, "0", "-3", "away from zero"},
        {int64_t{-5}, "0", "-5", "a negative integer"},
        {int64_t{123456789}, "0", "123456789", "no separators"},
    });
}

// Every pattern the game uses against a value with a tie, a small whole number and a
// negative value that rounds to zero (the table in docs/slotkit.md).
TEST(NumberFormat, PatternsAgainstTheSameValues) {
    // The columns hold the results for 1234.5, 5.0 and -0.001, in that order; the loop below
    // supplies those values.
    struct Row {
        const char* pattern;
        const char* tie;
        const char* five;
        const char* negativeTiny;
    };
    // Only "N0" takes the tie down to the even 1,234. The empty pattern doesn't round at all, so
    // -0.001 stays whole there while the other rows reduce it to a signed zero.
    const Row rows[] = {
        {"#,##0", "1,235", "5", "-0"},
        {"#,##0.00", "1,234.50", "5.00", "-0.00"},
        {"#,##0.0", "1,234.5", "5.0", "-0.0"},
        {"#0.00", "1234.50", "5.00", "-0.00"},
        {"##0,0", "1,235", "05", "-00"},
        {"0", "1235", "5", "-0"},
        {"N0", "1,234", "5", "-0"},
        {"", "1234.5", "5", "-0.001"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FormatNumber(1234.5, r.pattern), r.tie) << r.pattern;
        EXPECT_EQ(FormatNumber(5.0, r.pattern), r.five) << r.pattern;
        EXPECT_EQ(FormatNumber(-0.001, r.pattern), r.negativeTiny) << r.pattern;
    }
    // The text after the colon follows the same rules as a direct call: n0 is a standard format,
    // so the tie goes to even here too.
    EXPECT_EQ(gild::FormatComposite("{0:n0}", {1234.5}), "1,234");
}

// .NET keeps the sign of a negative floating-point number that rounds to zero.
TEST(NumberFormat, NegativeZeroKeepsItsSign) {
    // A sign taken from value < 0 would pass the -0.4 rows but fail those that start from -0.0,
    // since negative zero compares equal to zero. The sign bit has to be kept through rounding.
    Check({
        {-0.4, "0", "-0", "rounds to a negative zero"},
        {-0.4, "#,##0", "-0", "rounds to a negative zero"},
        {-0.001, "#,##0.00", "-0.00", "the decimals of a negative zero"},
        {-0.0, "0", "-0", "negative zero itself"},
        {-0.4, "N0", "-0", "standard formats keep it as well"},
        {-0.0f, "", "-0", "the general form"},
    });
}

TEST(NumberFormat, StandardPatterns) {
    Check({
        {int64_t{1234567}, "N0", "1,234,567", "separators, no decimals"},
        {int64_t{-1234}, "N0", "-1,234", "negative"},
        {int64_t{0}, "N0", "0", "zero"},
        {1234.5678, "N0", "1,235", "rounded"},
        {2.5, "N0", "2", "a tie goes to even"},
        {3.5, "N0", "4", "a tie goes to even"},
        {1234.5, "N2", "1,234.50", "two decimals"},
        {int64_t{1234}, "N", "1,234.00", "two decimals by default"},
        {int64_t{1234567}, "n0", "1,234,567", "lower case is the same"},
        {0.125, "F2", "0.12", "a tie goes to even"},
        {2.675, "F2", "2.67", "the binary value is just below the half"},
        {1234.5, "F1", "1234.5", "no separators"},
        {int64_t{5}, "D2", "05", "padded"},
        {int64_t{0}, "D1", "0", "zero"},
        {int64_t{-5}, "D2", "-05", "sign before the padding"},
        {int64_t{123}, "D", "123", "no precision"},
        {int64_t{123}, "D007", "0000123", "leading zeros in the precision"},
        {1234.5, "G3", "1.23E+03", "significant digits; scientific when the exponent is large"},
        {0.000123456, "G5", "0.00012346", "significant digits"},
        {int64_t{123456}, "G3", "1.23E+05", "integers too"},
    });
}

// The form a number takes when written without a pattern: the shortest text that reads
// back as the same value.
TEST(NumberFormat, GeneralForm) {
    // There is no 15-digit cut here: 0.1 + 0.2 needs 17 digits to read back as the same double. A
    // float needs fewer: 123456789.0f is stored as 123456792, yet the eight digits 12345679
    // already identify it, and a zero fills the last place.
    Check({
        {0.1f, "", "0.1", "shortest"},
        {1.0f / 3.0f, "", "0.33333334", "a float's shortest"},
        {1e20f, "", "1E+20", "scientific from 9 integer digits on"},
        {100000000.0f, "", "100000000", "9 integer digits stay plain"},
        {1.5e-5f, "", "1.5E-05", "small numbers go scientific"},
        {0.0001f, "", "0.0001", "down to 1E-04 they stay plain"},
        {123456789.0f, "", "123456790", "the float is 123456792"},
        {-60.0f, "", "-60", "whole numbers stay plain"},
        {16777216.0f, "", "16777216", "whole float"},
        {0.1 + 0.2, "", "0.30000000000000004", "a double's shortest"},
        {1.0 / 3.0, "", "0.3333333333333333", "16 digits"},
        {1e15, "", "1E+15", "scientific from 16 integer digits on"},
        {1e14, "", "100000000000000", "15 integer digits stay plain"},
        {1e-5, "", "1E-05", "exponent of at least two digits"},
        {123.456, "G", "123.456", "G is the general form"},
        {123.456, "R", "123.456", "R is the general form"},
        {int64_t{-42}, "", "-42", "integers"},
    });
}

TEST(NumberFormat, CustomPatternFeatures) {
    // A comma between digit placeholders groups, while one after the last placeholder divides by a
    // thousand: "#,##0,K" turns 1234567 into 1234.567, then 1,235K. The section is settled after
    // rounding, so -0.1 under "0;(0);zero" takes the zero section, not the negative one. NaN and
    // infinity ignore the pattern altogether.
    Check({
        {0.125, "0%", "13%", "percent multiplies by 100"},
        {0.125, "0.0%", "12.5%", "percent with a decimal"},
        {0.0125, "0\xE2\x80\xB0", "13\xE2\x80\xB0", "per mille multiplies by 1000"},
        {int64_t{1234567890}, "0,,", "1235", "two scaling commas divide by a million"},
        {int64_t{1234567}, "#,##0,K", "1,235K", "separators and a scaling comma"},
        {int64_t{1234}, "#,##0' pts'", "1,234 pts", "quoted text"},
        {int64_t{5}, "\\#0", "#5", "an escaped placeholder"},
        {int64_t{5}, "0;(0);zero", "5", "the positive section"},
        {int64_t{-5}, "0;(0);zero", "(5)", "the negative section writes no sign"},
        {int64_t{0}, "0;(0);zero", "zero", "the zero section"},
        {-0.1, "0;(0);zero", "zero", "rounded to zero: the zero section"},
        {-0.1, "0;(0)", "-0", "rounded to zero without a zero section: the first, signed"},
        {int64_t{-5}, "0;", "-5", "an empty negative section falls back to the first"},
        {int64_t{12345}, "0.00E+00", "1.23E+04", "scientific with a sign"},
        {0.000123, "0.0e0", "1.2e-4", "scientific, lower case"},
        {std::nan(""), "#,##0", "NaN", "not a number"},
        {kInf, "N0", "Infinity", "infinity"},
        {-kInf, "", "-Infinity", "negative infinity"},
    });
}

TEST(NumberFormat, CompositeFormats) {
    struct Row {
        const char* format;
        // Whole literals become integer arguments, which the D formats require; a double there is
        // refused, as the last refusal below shows.
        std::vector<gild::FormatArg> args;
        const char* expected;
    };
    // Doubled braces stand for literal ones, so "{{{0}}}" is an opening brace, the argument and a
    // closing brace. The number after the comma is a minimum width: 6 pads 1,234 with one space on
    // the left, and -4 pads 7 with three on the right.
    const std::vector<Row> rows = {
        {"{0:D1}:{1:D2}:{2:D2}", {4, 5, 9}, "4:05:09"},
        {"{0:D1}:{1:D2}:{2:D2}", {0, 0, 0}, "0:00:00"},
        {"{0:D1}:{1:D2}:{2:D2}", {12, 30, 0}, "12:30:00"},
        {"{0:n0}", {1234567}, "1,234,567"},
        {"{0:n0}", {1234567.6}, "1,234,568"},
        {"Won {0:#,##0}!", {int64_t{25000}}, "Won 25,000!"},
        {"{0} and {0}", {1.5f}, "1.5 and 1.5"},
        {"{{{0}}}", {7}, "{7}"},
        {"[{0,6:N0}|{1,-4}]", {1234, 7}, "[ 1,234|7   ]"},
    };
    for (const Row& r : rows) {
        std::string got;
        // A braced list has its length fixed at compile time, so each argument count needs its own
        // call. The default branch reads exactly three arguments; a row with another count needs a
        // new case.
        switch (r.args.size()) {
        case 1:
            got = gild::FormatComposite(r.format, {r.args[0]});
            break;
        case 2:
            got = gild::FormatComposite(r.format, {r.args[0], r.args[1]});
            break;
        default:
            got = gild::FormatComposite(r.format, {r.args[0], r.args[1], r.args[2]});
            break;
        }
        EXPECT_EQ(got, r.expected) << r.format;
    }
}

TEST(NumberFormat, RefusedPatternsNameThemselves) {
    // Passes only if fn throws a FormatError whose message contains needle. Another exception type
    // isn't caught here and fails the whole test through GoogleTest.
    auto refuses = [](auto fn, const char* needle) {
        try {
            fn();
            ADD_FAILURE() << "accepted; expected a refusal naming " << needle;
        } catch (const gild::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(needle), std::string::npos) << e.what();
        }
    };
    // The needles include the quotation marks, so the message must quote the whole pattern: "D" in
    // quotes would not be found in a message that quotes "D2".
    refuses([] { FormatNumber(1.5, "D2"); }, "\"D2\"");
    refuses([] { FormatNumber(1.5f, "D"); }, "\"D\"");
    refuses([] { FormatNumber(int64_t{1}, "R"); }, "\"R\"");
    refuses([] { FormatNumber(int64_t{1}, "X"); }, "\"X\"");
    refuses([] { FormatNumber(1.0, "C2"); }, "\"C2\"");
    refuses([] { FormatNumber(1.0, "N100"); }, "precision");
    refuses([] { gild::FormatComposite("{0", {1}); }, "{0");
    // Arguments are numbered from zero, so index 1 is already past a list of one.
    refuses([] { gild::FormatComposite("{1}", {1}); }, "no argument");
    refuses([] { gild::FormatComposite("a}b", {1}); }, "a}b");
    refuses([] { gild::FormatComposite("{x}", {1}); }, "{x}");
    refuses([] { gild::FormatComposite("{0:D2}", {1.5}); }, "D2");
}

} // namespace
