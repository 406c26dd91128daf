// The game's sound bank: every sound the game plays is there, audible, unclipped and unlike
// the others; the spoken lines were made by the build; unknown names are quiet.

#include "engine/audio/synth/SoundBank.h"

#include "AudioTestKit.h"
#include "engine/GameData.h"
#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace gild::test {
namespace {

// Runs the game's sound bank through its static interface and checks what it holds, how the sounds
// differ, and how it opens, closes and prepares sounds ahead. The bank is shared by the whole
// process and opens by itself when a test first asks it something, so the fixture closes it after
// each test; otherwise the folders opened by one test would still be in use in the next. Spectrum
// and Envelope reduce a clip to unit vectors, and Similarity compares two of them, which lets one
// test check each pair of sounds. Log messages captured during a test are counted to prove that
// problems were reported, or that there were none.
class SoundBankTest : public EngineFixture {
protected:
    void TearDown() override {
        SoundBank::Close();
        EngineFixture::TearDown();
    }
};

TEST_F(SoundBankTest, HoldsEverySoundTheGamePlays) {
    for (const char* name :
         {"click",        "coin_win",   "win",        "big_win",        "reel_spin",
          "reel_stop",    "coin_count", "wheel_tick", "wheel_spin",     "wheel_ready",
          "lose",         "card_flip",  "dice_roll",  "dice_shake",     "coin_flip",
          "balloon_pop",  "jump",       "hit",        "game_over",      "build",
          "level_up",     "unlock",     "popup",      "countdown_tick", "purchase",
          "lounge_music", "menu_music", "slot_music", "welcome",        "welcome_again"}) {
        EXPECT_TRUE(SoundBank::Has(name)) << name;
    }
    // Has opened the bank in the loop above, so errors from reading the definitions have been
    // logged by the time they are counted.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0) << "every definition is valid";
}

// Energy of the clip (mixed to mono) at log-spaced frequencies from 60 Hz to 12 kHz, as a
// unit vector: a coarse spectrum to tell sounds apart.
std::vector<double> Spectrum(const AudioClip& clip) {
    const auto frames = static_cast<size_t>(std::min<int64_t>(clip.frames(), 2 * kMixRate));
    std::vector<double> bands;
    double norm = 0;
    for (int b = 0; b < 24; ++b) {
        // The 24 bands run from 60 * 200^0 = 60 Hz to 60 * 200^1 = 12000 Hz, each about 1.26 times
        // the one before, or a third of an octave.
        const double hz = 60 * std::pow(200.0, b / 23.0);
        const double w = 2 * std::numbers::pi * hz / kMixRate;
        // The Goertzel recurrence finds the strength of one frequency with two state values and
        // this one coefficient, so 24 bands need no full Fourier transform.
        const double k = 2 * std::cos(w);
        double s1 = 0, s2 = 0; // Goertzel
        for (size_t i = 0; i < frames; ++i) {
            double x = 0;
            for (int c = 0; c < clip.channels(); ++c) {
                x += clip.samples()[i * static_cast<size_t>(clip.channels()) +
                                    static_cast<size_t>(c)];
            }
            const double s0 = x + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // This is the squared magnitude at hz once the last frame has gone in. Rounding can push
        // it slightly below zero, hence the clamp before the square root.
        const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
        bands.push_back(std::sqrt(std::max(0.0, power)));
        norm += power;
    }
    for (double& v : bands) {
        // The entries are square roots of powers, so dividing by the root of the summed power
        // gives length 1 and removes the effect of loudness. The clip must hold some energy: with
        // a norm of 0 the entries would be NaN.
        v /= std::sqrt(norm);
    }
    return bands;
}

// Loudness of the clip in 20 ms windows over its first 2 s, minus its mean, as a unit
// vector: the rhythm of a sound.
std::vector<double> Envelope(const AudioClip& clip) {
    const size_t window = kMixRate / 50;
    const auto frames = static_cast<size_t>(std::min<int64_t>(clip.frames(), 2 * kMixRate));
    std::vector<double> env;
    // A window is 44100 / 50 = 882 frames, and an incomplete one at the end is left out. Offsets
    // are multiplied by the channel count because the samples are interleaved.
    for (size_t start = 0; start + window <= frames; start += window) {
        env.push_back(Rms(clip.samples().subspan(start * static_cast<size_t>(clip.channels()),
                                                 window * static_cast<size_t>(clip.channels()))));
    }
    // Two seconds hold 100 windows. Shorter clips are padded with silence, so a 0.5 s sound has 25
    // measured values and 75 zeros; this gives the vectors equal length and makes the silence
    // after a sound part of its rhythm.
    env.resize(100, 0.0);
    double mean = 0;
    for (double v : env) {
        mean += v / static_cast<double>(env.size());
    }
    double norm = 0;
    for (double& v : env) {
        // Loudness is never negative, so without removing the mean two unrelated envelopes would
        // still look alike. With it, the dot product of two envelopes is their correlation, from
        // -1 to 1.
        v -= mean;
        norm += v * v;
    }
    for (double& v : env) {
        v /= std::sqrt(norm);
    }
    return env;
}

// For unit vectors the dot product is the cosine of the angle between them, with 1 meaning the
// same shape. The vectors must have equal length, as the index runs over a alone.
double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
    double dot = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        dot += a[i] * b[i];
    }
    return dot;
}

TEST_F(SoundBankTest, EverySoundIsAudibleUnclippedAndUnlikeTheOthers) {
    struct Heard {
        std::string name;
        double length;
        std::vector<double> spectrum;
        std::vector<double> envelope;
    };
    std::vector<Heard> heard;
    for (const std::string& name : SoundBank::Names()) {
        const AudioClipPtr clip = SoundBank::Get(name);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.01) << name;
        EXPECT_GT(Rms(clip->samples()), 0.02) << name << " is too quiet";
        EXPECT_LT(Peak(clip->samples()), 0.99) << name << " clips";
        heard.push_back({name, clip->length(), Spectrum(*clip), Envelope(*clip)});
    }
    // Two sounds are told apart by their length, their spectrum or their rhythm.
    for (size_t i = 0; i < heard.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a sound with itself.
        for (size_t j = i + 1; j < heard.size(); ++j) {
            const Heard& a = heard[i];
            const Heard& b = heard[j];
            const double spectra = Similarity(a.spectrum, b.spectrum);
            const double rhythms = Similarity(a.envelope, b.envelope);
            const double lengths = std::max(a.length, b.length) / std::min(a.length, b.length);
            // One clear difference is enough. Clips of 1.0 s and 1.3 s pass on their length ratio
            // of 1.3, even with equal spectra and rhythms; a pair fails when all three measures
            // are close.
            EXPECT_TRUE(spectra < 0.95 || rhythms < 0.9 || lengths > 1.25)
                << a.name << " and " << b.name << " sound alike (spectra " << spectra
                << ", rhythms " << rhythms << ", lengths " << a.length << " s, " << b.length
                << " s)";
        }
    }
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn), 0);
}

TEST_F(SoundBankTest, LoopedSoundsJoinWithoutAClick) {
    for (const char* name :
         {"reel_spin", "coin_count", "lounge_music", "menu_music", "slot_music"}) {
        const std::span<const float> s = SoundBank::Get(name)->samples();
        double largestStep = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            // The samples are stereo and interleaved, so the previous value of the same channel
            // lies two places back.
            largestStep = std::max(largestStep, static_cast<double>(std::abs(s[i] - s[i - 2])));
        }
        // The step from the last frame to the first is measured per channel: s[0] against the last
        // left sample, s[1] against the last right one. A seam is accepted when it is no larger
        // than the biggest step inside the sound itself.
        const double wrapStep =
            std::max(std::abs(s[0] - s[s.size() - 2]), std::abs(s[1] - s[s.size() - 1]));
        EXPECT_LE(wrapStep, largestStep) << name << " jumps where it starts over";
    }
}

TEST_F(SoundBankTest, SpokenLinesWereMadeByTheBuildAndAreHeard) {
    for (const char* name : {"welcome", "welcome_again"}) {
        const auto wav = GameData::Asset("speech") / (std::string(name) + ".wav");
        EXPECT_TRUE(std::filesystem::exists(wav)) << wav;
        const AudioClipPtr clip = SoundBank::Get(name);
        EXPECT_GT(clip->length(), 1.0) << name;
        EXPECT_GT(Rms(clip->samples()), 0.02) << name;
    }
    EXPECT_GT(SoundBank::Get("welcome_again")->length(), SoundBank::Get("welcome")->length())
        << "the longer line takes longer to say";
}

TEST_F(SoundBankTest, AnUnknownNameIsAShortSilenceAndOneWarning) {
    const AudioClipPtr first = SoundBank::Get("no_such_sound");
    const AudioClipPtr again = SoundBank::Get("no_such_sound");
    // The same clip comes back for the second request, which fits the single warning counted
    // below.
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->name(), "no_such_sound");
    EXPECT_GT(first->frames(), 0);
    EXPECT_EQ(Peak(first->samples()), 0.0);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "no_such_sound"), 1);
}

TEST_F(SoundBankTest, OpensOtherFoldersAndReportsWhatItCannotUse) {
    const auto defs = dataDir() / "defs";
    const auto speech = dataDir() / "speech";
    std::filesystem::create_directories(defs / "more");
    std::filesystem::create_directories(speech);
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before Open reads the folders.
    std::ofstream(defs / "a.json") << R"({"beep": {"layers": [{}]}, "bad": {"layers": 3}})";
    std::ofstream(defs / "more" / "b.json")
        << R"({"beep": {"layers": [{}]}, "boop": {"layers": [{}]}})";
    std::ofstream(speech / "boop.wav") << "a spoken line whose name is taken";
    std::ofstream(speech / "hello.wav") << "not really a sound";

    SoundBank::Open({defs, speech});
    // The bad definition is left out, beep and boop appear once although each name is used twice,
    // and hello is listed although its file holds no audio.
    EXPECT_EQ(SoundBank::Names(), (std::vector<std::string>{"beep", "boop", "hello"}));
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "sound bad"), 1);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "beep is defined twice"), 1);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "speech line boop"), 1);
    EXPECT_GT(Rms(SoundBank::Get("beep")->samples()), 0.1);
    EXPECT_EQ(Peak(SoundBank::Get("hello")->samples()), 0.0) << "a broken line is silence";
    EXPECT_FALSE(SoundBank::Has("click"));
}

TEST_F(SoundBankTest, SoundsMadeAheadAreTheSoundsMadeOnFirstUse) {
    const std::vector<std::string> names = SoundBank::Names();
    std::vector<std::vector<float>> onFirstUse;
    for (const std::string& name : names) {
        const auto samples = SoundBank::Get(name)->samples();
        // The samples are copied because a span doesn't own them, and the bank is closed before
        // the comparison.
        onFirstUse.emplace_back(samples.begin(), samples.end());
    }
    SoundBank::Close();
    SoundBank::PrepareAll();
    for (size_t i = 0; i < names.size(); ++i) {
        const auto ahead = SoundBank::Get(names[i])->samples();
        // Passing both end iterators makes a difference in length fail too, besides a difference
        // in any sample.
        EXPECT_TRUE(
            std::equal(ahead.begin(), ahead.end(), onFirstUse[i].begin(), onFirstUse[i].end()))
            << names[i];
    }
}

TEST_F(SoundBankTest, ClosingWhileSoundsAreMadeAheadStopsTheWorker) {
    SoundBank::PrepareAll();
    SoundBank::Close();
    SoundBank::PrepareAll();
    // The second PrepareAll may still be at work here, so Get is also tried alongside it, and
    // TearDown then closes the bank once more.
    EXPECT_GT(SoundBank::Get("click")->frames(), 0) << "the bank opened again and works";
}

} // namespace
} // namespace gild::test
