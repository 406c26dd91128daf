// Sound definition files: valid sounds are read with their values, and every kind of
// mistake makes only that sound invalid, with an error that names it and the problem.

#include "engine/audio/synth/SoundFile.h"

#include <gtest/gtest.h>

namespace gild::test {
namespace {

using namespace gild::synth;

// Feeds JSON text to ParseSoundText and checks the SoundFile it returns, which holds the usable
// sounds in one list and error lines in another. A full definition is read back value by value, a
// table of single mistakes is placed beside a good sound to show that the good one survives, and
// text that is no object of sounds gives one error for the whole file. List sizes are asserted
// before elements are read, so a wrong result ends the test instead of reading past the end.
TEST(SoundFileTest, ReadsTonesLayersEchoAndMusic) {
    const SoundFile f = ParseSoundText(R"({
        "ding": {"gain": 0.5, "echo": {"delay": 0.2, "feedback": 0.4, "mix": 0.1},
                 "layers": [{"wave": "fm", "note": "A4", "fmRatio": 3.5, "env": [0.01, 0.1, 0.2, 0.3],
                             "chord": "C@4", "arp": 0.05, "repeat": 2, "every": 0.3, "at": 0.1}]},
        "tune": {"music": {"tempo": 90, "swing": 0.6,
                           "instruments": {"bass": {"wave": "triangle", "legato": 0.5}},
                           "patterns": {"A": {"bass": "C2 - E2 ."}}, "song": ["A", "A"]}}
    })",
                                       "test");
    // The message is built only when the check fails, and then the list has an element for front()
    // to return.
    ASSERT_TRUE(f.errors.empty()) << f.errors.front();
    ASSERT_EQ(f.sounds.size(), 2u);
    const SoundDef& ding = f.sounds[0].def;
    EXPECT_EQ(f.sounds[0].name, "ding");
    EXPECT_FLOAT_EQ(ding.gain, 0.5f);
    ASSERT_TRUE(ding.echo);
    EXPECT_FLOAT_EQ(ding.echo->feedback, 0.4f);
    const LayerDef& layer = ding.layers.at(0);
    EXPECT_EQ(layer.tone.wave, Wave::Fm);
    // Note A4 is 440 Hz. The layer also has the chord C@4, whose three notes are kept apart in
    // frequencies.
    EXPECT_FLOAT_EQ(layer.tone.frequency, 440.0f);
    EXPECT_FLOAT_EQ(layer.tone.envelope.release, 0.3f);
    EXPECT_EQ(layer.frequencies.size(), 3u);
    EXPECT_EQ(layer.repeat, 2);
    EXPECT_FLOAT_EQ(layer.start, 0.1f);

    const SoundDef& tune = f.sounds[1].def;
    ASSERT_TRUE(tune.music);
    EXPECT_FLOAT_EQ(tune.music->instruments.at("bass").legato, 0.5f);
    // The song plays a pattern of 4 steps twice. At 90 bpm a beat is 60 / 90 s and a step half of
    // that, so 8 steps take about 2.67 s; swing moves steps within a pair and leaves the length
    // alone.
    EXPECT_NEAR(tune.music->Length(), 8 * 60.0 / 90 / 2, 1e-6);
}

struct BadCase {
    const char* label;
    const char* sound; // the definition of sound "s"
    const char* error; // part of the error line
};

class BadSoundTest : public ::testing::TestWithParam<BadCase> {};

// Exactly one error is expected, so a mistake must not be reported a second time by a later check.
TEST_P(BadSoundTest, OnlyTheBadSoundIsDroppedWithAnErrorNamingIt) {
    const BadCase& c = GetParam();
    // The definition is pasted in as raw JSON, so it can be any value, such as 42. It must be well
    // formed, or the whole text would fail and the good sound with it.
    const std::string text = std::string(R"({"good": {"layers": [{}]}, "s": )") + c.sound + "}";
    const SoundFile f = ParseSoundText(text, "defs.json");
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0].name, "good");
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_NE(f.errors[0].find("defs.json sound s"), std::string::npos) << f.errors[0];
    EXPECT_NE(f.errors[0].find(c.error), std::string::npos) << f.errors[0];
}

// A layer of {} is valid, as the good sound shows, so the layer cases differ from a working sound
// by one thing. In the envelope [0, 0, 2, 0] the third number is the sustain level, and 2 is above
// its limit of 1. "C4 . ." has 3 steps, which leaves the last one without a partner.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadSoundTest,
    ::testing::Values(
        BadCase{"misspelt_field", R"({"layers": [{"wav": "sine"}]})", "unknown field wav"},
        BadCase{"unknown_wave", R"({"layers": [{"wave": "organ"}]})", "unknown wave organ"},
        BadCase{"gain_out_of_range", R"({"layers": [{"gain": 2}]})", "gain = 2"},
        BadCase{"bad_note", R"({"layers": [{"note": "K9"}]})", "'K9' is not a note"},
        BadCase{"bad_chord", R"({"layers": [{"chord": "Cwhat@4"}]})", "not a chord symbol"},
        BadCase{"short_envelope", R"({"layers": [{"env": [0.1, 0.2]}]})", "env is not a list of 4"},
        BadCase{"sustain_above_one", R"({"layers": [{"env": [0, 0, 2, 0]}]})", "sustain"},
        BadCase{"nothing_to_play", R"({"gain": 0.5})", "neither layers nor music"},
        BadCase{"loop_without_length", R"({"loop": true, "layers": [{}]})", "no length"},
        BadCase{"not_an_object", R"(42)", "not an object"},
        BadCase{"echo_field", R"({"echo": {"time": 1}, "layers": [{}]})", "unknown field time"},
        BadCase{
            "pattern_without_instrument",
            R"({"music": {"instruments": {}, "patterns": {"A": {"piano": "C4"}}, "song": ["A"]}})",
            "no instrument piano"},
        BadCase{
            "bad_step",
            R"({"music": {"instruments": {"p": {}}, "patterns": {"A": {"p": "C4 Z9"}}, "song": ["A"]}})",
            "'Z9'"},
        BadCase{
            "odd_steps",
            R"({"music": {"instruments": {"p": {}}, "patterns": {"A": {"p": "C4 . ."}}, "song": ["A"]}})",
            "odd number of steps"},
        BadCase{
            "song_with_unknown_pattern",
            R"({"music": {"instruments": {"p": {}}, "patterns": {"A": {"p": "C4 ."}}, "song": ["B"]}})",
            "does not exist"},
        BadCase{"wrong_kind", R"({"loop": "yes", "layers": [{}]})", "loop"}),
    [](const auto& c) { return std::string(c.param.label); });

// The first two texts are not complete JSON, while the last two are valid JSON of the wrong kind.
// With no sound to name, the error carries the file name.
TEST(SoundFileTest, TextThatIsNotAnObjectOfSoundsIsOneError) {
    for (const char* text : {"", "{", "[1, 2]", "\"click\""}) {
        const SoundFile f = ParseSoundText(text, "broken.json");
        EXPECT_TRUE(f.sounds.empty()) << text;
        ASSERT_EQ(f.errors.size(), 1u) << text;
        EXPECT_NE(f.errors[0].find("broken.json"), std::string::npos);
    }
}

} // namespace
} // namespace gild::test
