/*
 * Checks text, date and path helpers by running tables of inputs through them, then checks a scale
 * animation frame by frame in a headless engine. The table tests call static functions directly
 * and need no engine; a failing row prints its input, since the rows share one assertion. Parsers
 * return either a value or an error text, so the tests check which one came back before reading
 * it. The animation tests start a routine on a behaviour, advance the engine in fixed frames of
 * 1/60 s and compare the scales seen after each frame.
 */
#include <engine/Log.h>
#include <engine/ui/Image.h>
#include <engine/ui/UiBuild.h>
#include <slotkit/DocumentsPath.h>
#include <slotkit/VexaUtil.h>
#include <support/EngineFixture.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using Vexa::LocalDateTime;
using Vexa::VexaUtil;

// Builds the expected value in local time without a time zone, so the machine's zone or a clock
// change cannot shift it. Nothing is checked here: the caller must pass a real date.
LocalDateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

TEST(VexaUtil, SecToString) {
    struct Row {
        int32_t seconds;
        const char* text;
    };
    // The two largest units are shown and the rest is cut off, not rounded: 3661 s is 1 h 1 min 1
    // s and gives "1H 1M". INT32_MAX is 24855 days plus 11647 s, hence 3H. Negative values stay
    // plain seconds; INT32_MIN is included because its negation does not fit in an int32_t.
    const Row rows[] = {
        {0, "0S"},
        {59, "59S"},
        {60, "1M 0S"},
        {61, "1M 1S"},
        {3599, "59M 59S"},
        {3600, "1H 0M"},
        {3661, "1H 1M"},
        {86399, "23H 59M"},
        {86400, "1D 0H"},
        {90061, "1D 1H"},
        {-5, "-5S"},
        {INT32_MAX, "24855D 3H"},
        {INT32_MIN, "-2147483648S"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(VexaUtil::SecToString(r.seconds), r.text) << r.seconds;
    }
}

TEST(VexaUtil, StringToDateTimeGReadsTwelveHourStamps) {
    struct Row {
        const char* text;
        LocalDateTime expected;
    };
    // The expected hours follow hour % 12, plus 12 for the afternoon marker. So 12 becomes 0 in
    // the morning and 12 in the afternoon, an afternoon 15 becomes 3 + 12 = 15, and 23 with an
    // unknown word becomes 11.
    const Row rows[] = {
        {"2020-01-02 \xEC\x98\xA4\xED\x9B\x84 03:04:05", At(2020, 1, 2, 15, 4, 5)}, // afternoon
        {"2020-01-02 \xEC\x98\xA4\xEC\xA0\x84 03:04:05", At(2020, 1, 2, 3, 4, 5)},  // morning
        {"2020-01-02 PM 03:04:05", At(2020, 1, 2, 3, 4, 5)}, // any other word
        {"2020-01-02 \xEC\x98\xA4\xED\x9B\x84 12:00:00", At(2020, 1, 2, 12, 0, 0)}, // noon
        {"2020-01-02 \xEC\x98\xA4\xEC\xA0\x84 12:30:00", At(2020, 1, 2, 0, 30, 0)}, // past midnight
        {"2020-01-02 \xEC\x98\xA4\xED\x9B\x84 15:04:05", At(2020, 1, 2, 15, 4, 5)}, // 24-hour hour
        {"2024-02-29 x 23:59:59", At(2024, 2, 29, 11, 59, 59)}, // only the marker adds 12
        {"2020-1-2 x 3:4:5", At(2020, 1, 2, 3, 4, 5)},          // no padding
    };
    for (const Row& r : rows) {
        const auto got = VexaUtil::StringToDateTimeG(r.text);
        // ASSERT leaves the test here, so value() below is read only from a successful result.
        ASSERT_TRUE(got) << r.text << ": " << got.error();
        EXPECT_EQ(got.value(), r.expected) << r.text << " gave " << Vexa::DateTimeText(got.value());
    }
}

TEST(VexaUtil, MalformedDatesAreErrors) {
    struct Row {
        const char* text;
        const char* says;
    };
    // Each row names the stage that must refuse it: splitting into three words, reading the
    // numbers, or checking their ranges. Month 257 guards against narrowing before the check,
    // since 257 modulo 256 is 1 and would pass as January. The hour 99999999999 does not fit in 32
    // bits and counts as a malformed time, not as one out of range.
    const Row stamps[] = {
        {"", "separated by spaces"},
        {"2020-01-02 03:04:05", "separated by spaces"},
        {"2020-01-02 x 03:04:05 extra", "separated by spaces"},
        {"2020/01/02 x 03:04:05", "year-month-day"},
        {"2020-01-xx x 03:04:05", "year-month-day"},
        {"2020-01-02 x 03:04", "hour:minute:second"},
        {"2020-01-02 x 03:04:05.5", "hour:minute:second"},
        {"2020-01-02 x 99999999999:00:00", "hour:minute:second"},
        {"2020-13-02 x 03:04:05", "no such date"},
        {"2021-02-29 x 03:04:05", "no such date"},
        {"2020-01-32 x 03:04:05", "no such date"},
        {"2020-257-02 x 03:04:05", "no such date"},
        {"0-01-02 x 03:04:05", "no such date"},
        {"2020-01-02 x 03:60:05", "no such time"},
        {"2020-01-02 x 03:04:60", "no such time"},
        {"2020-01-02 x -1:04:05", "no such time"},
        {"2020-01-02 x 60:00:00", "no such time"},
    };
    for (const Row& r : stamps) {
        const auto got = VexaUtil::StringToDateTimeG(r.text);
        ASSERT_FALSE(got) << r.text;
        EXPECT_NE(got.error().find(r.says), std::string::npos) << r.text << ": " << got.error();
        // The same stamps must also fail through the "how long ago" path. No current time is
        // passed, as the result may not depend on it.
        const auto ago = VexaUtil::DateStringChange(r.text);
        EXPECT_FALSE(ago) << r.text;
    }
    // The length rows cover one digit too few and one too many. "2020-1-2" has eight characters,
    // so counting characters alone would let it through.
    const Row dates[] = {
        {"", "eight digits"},         {"2020012", "eight digits"},  {"202001021", "eight digits"},
        {"2020-1-2", "eight digits"}, {"20201302", "no such date"}, {"20210229", "no such date"},
        {"00000102", "no such date"}, {"20200100", "no such date"},
    };
    for (const Row& r : dates) {
        const auto got = VexaUtil::StringToDateTime(r.text);
        ASSERT_FALSE(got) << r.text;
        EXPECT_NE(got.error().find(r.says), std::string::npos) << r.text << ": " << got.error();
    }
}

// The day comes out right whatever the device's conventions would make of "13/01/2020".
TEST(VexaUtil, StringToDateTimeReadsEightDigits) {
    // A plain TEST has no fixture to set up logging, and capture must be on before the calls whose
    // log line is counted below.
    gild::Log::Init({}, false);
    gild::Log::StartCapture();
    struct Row {
        const char* text;
        year_month_day expected;
    };
    const Row rows[] = {
        {"20200102", 2020y / January / 2},
        {"20200113", 2020y / January / 13},
        {"20241231", 2024y / December / 31},
        {"20240229", 2024y / February / 29},
    };
    for (const Row& r : rows) {
        const auto got = VexaUtil::StringToDateTime(r.text);
        ASSERT_TRUE(got) << r.text << ": " << got.error();
        EXPECT_EQ(got.value(), r.expected) << r.text;
    }
    // The exact count of 1 also fails if one call logs its result twice.
    EXPECT_EQ(
        gild::Log::CountCaptured(gild::LogLevel::Info, "StringToDateTime 20200113->2020-01-13"), 1);
}

TEST(VexaUtil, DateStringChangeSaysHowLongAgo) {
    // A fixed "now" keeps the expected texts independent of the real clock. It is noon on the day
    // after 29 February, so the row from 28 February 09:00 spans 2 days 3 hours; in a year without
    // a leap day it would be 1 day 3 hours.
    const LocalDateTime now = At(2020, 3, 1, 12, 0, 0);
    struct Row {
        const char* stamp;
        const char* text;
    };
    const Row rows[] = {
        {"2020-03-01 x 11:59:30", "justbefore"},                        // 30 s
        {"2020-03-01 \xEC\x98\xA4\xED\x9B\x84 12:00:00", "justbefore"}, // now
        {"2020-03-01 x 11:55:30", "4minute 30secondbefore"},
        {"2020-03-01 x 09:55:00", "2hour 5minutebefore"},
        {"2020-02-28 x 09:00:00", "2day 3hoursbefore"},                 // across the leap day
        {"2020-03-01 \xEC\x98\xA4\xED\x9B\x84 01:00:00", "justbefore"}, // in the future
    };
    for (const Row& r : rows) {
        const auto got = VexaUtil::DateStringChange(r.stamp, now);
        ASSERT_TRUE(got) << r.stamp << ": " << got.error();
        EXPECT_EQ(got.value(), r.text) << r.stamp;
    }
}

TEST(VexaUtil, DocumentsPathTakesPlainFileNamesOnly) {
    VexaUtil::SetDocumentsDirectory("/data/gildmere");
    struct Row {
        const char* name;
        const char* path; // nullptr: refused
    };
    // Dots are refused only when they make up the whole name "." or "..", so "a..b" and ".hidden"
    // pass. Both slash and backslash count as separators, whatever the platform.
    const Row rows[] = {
        {"save.dat", "/data/gildmere/save.dat"},
        {"a..b", "/data/gildmere/a..b"},
        {".hidden", "/data/gildmere/.hidden"},
        {"", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"../escape", nullptr},
        {"sub/file", nullptr},
        {"/etc/passwd", nullptr},
        {"..\\escape", nullptr},
    };
    for (const Row& r : rows) {
        const auto got = VexaUtil::pathForDocumentsFile(r.name);
        if (r.path) {
            ASSERT_TRUE(got) << r.name << ": " << got.error();
            EXPECT_EQ(got.value(), r.path);
        } else {
            EXPECT_FALSE(got) << r.name << " gave " << got.value_or("");
        }
    }
    // The explicit length keeps the NUL inside the name. Built from a bare literal, the view would
    // end at "a", which is an acceptable name.
    EXPECT_FALSE(VexaUtil::pathForDocumentsFile(std::string_view("a\0b", 3)));
}

TEST(VexaUtil, DocumentsDirectoryDefaultsToTheDataDirectory) {
    // XDG_DATA_HOME wins over HOME, so it has to be unset before the HOME fallback can be seen.
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(Vexa::DefaultDocumentsDirectory(), "/xdg/gildmere");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Vexa::DefaultDocumentsDirectory(), "/home/player/.local/share/gildmere");
}

class ScalePulseTest : public gild::test::EngineFixture {
protected:
    // Records the image's scale at the end of every frame while the pulse runs.
    std::vector<float> Play(float delay, gild::Image** out = nullptr) {
        gild::Node* canvas = gild::ui::Canvas(engine(), "Canvas");
        gild::Image* panel = gild::ui::Image(canvas, "Panel", {}, {}, {400, 300});
        if (out) {
            *out = panel;
        }
        gild::RoutineHandle pulse = panel->StartRoutine(
            VexaUtil::ImageScale(panel, gild::Color::Yellow, 1, 1.1f, 1, 0.1f, delay));
        // The first sample is taken before any frame runs, so an index into the result equals the
        // number of frames run. The cap of 200 samples ends the loop even if the pulse never
        // finishes.
        std::vector<float> shown{panel->node().localScale.x};
        while (!pulse.done() && shown.size() < 200) {
            RunFrames(1);
            shown.push_back(panel->node().localScale.x);
        }
        return shown;
    }
};

// Collapses runs of equal neighbours, because a step can stay on screen for several frames. Only
// neighbours are compared, so a value that returns later is kept: the pulse's closing 1.0 survives
// although it also opened with 1.0.
std::vector<float> Distinct(const std::vector<float>& v) {
    std::vector<float> out;
    for (const float x : v) {
        if (out.empty() || std::abs(out.back() - x) > 1e-6f) {
            out.push_back(x);
        }
    }
    return out;
}

TEST_F(ScalePulseTest, DialogPopShowsTheFourSteps) {
    gild::Image* panel = nullptr;
    const std::vector<float> shown = Distinct(Play(0, &panel));
    // The numbers fit steps of 0.06 folded back at the peak of 1.1: 1.06, then 1.12 which becomes
    // 1.08, then 1.02, then 0.96 which is held at the end scale 1.0.
    const std::vector<float> expected = {1.0f, 1.06f, 1.08f, 1.02f, 1.0f};
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(shown[i], expected[i], 1e-4) << "step " << i;
    }
    EXPECT_EQ(panel->color, gild::Color::Yellow);
    EXPECT_EQ(panel->node().localScale.z, 1.0f);
}

TEST_F(ScalePulseTest, DelayHoldsTheStart) {
    struct Row {
        float delay;
        size_t framesBeforeFirstChange; // at 60 frames per second
    };
    // 0.01 s or less starts at once: 1.06 shows 0.03 s later (2 frames). A delay starts
    // the pulse in the first frame after it.
    const Row rows[] = {{0.0f, 2}, {0.01f, 2}, {0.02f, 4}, {0.51f, 33}};
    for (const Row& r : rows) {
        const std::vector<float> shown = Play(r.delay);
        size_t first = 0;
        // If 1.06 never shows, the index ends at the number of samples and the comparison below
        // reports it.
        while (first < shown.size() && std::abs(shown[first] - 1.06f) > 1e-4f) {
            ++first;
        }
        EXPECT_EQ(first, r.framesBeforeFirstChange) << "delay " << r.delay;
    }
}

TEST_F(ScalePulseTest, EndScaleShowsAsGivenAndDestroyedTargetsEndThePulse) {
    gild::Node* holder = engine().CreateNode("Holder");
    gild::Node* target = engine().CreateNode("Target");
    // The routine runs on a different node from the one it scales, so destroying the target does
    // not take the routine's owner with it; the pulse itself has to notice.
    struct Owner : gild::Behaviour {};
    auto* owner = holder->Add<Owner>();
    // An end above the peak is where the pulse stops, not its mirror image.
    gild::RoutineHandle pulse =
        owner->StartRoutine(VexaUtil::ObjectScale(target, 0.5f, 1.0f, 1.2f, 0.1f, 0));
    RunFor(0.5);
    EXPECT_TRUE(pulse.done());
    // Mirrored at the peak of 1.0, the end 1.2 would come out as 0.8.
    EXPECT_FLOAT_EQ(target->localScale.x, 1.2f);

    pulse = owner->StartRoutine(VexaUtil::ObjectScale(target, 1, 2, 1, 1.0f, 0));
    RunFrames(3);
    target->Destroy();
    RunFor(0.5); // the routine would touch the freed node here
    EXPECT_TRUE(pulse.done());
}

} // namespace
