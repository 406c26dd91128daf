// Clips and WAV files: what is saved comes back, other formats are converted to the mix
// format, and a lost or broken file becomes a short silence with one log line.

#include "AudioTestKit.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/WavFile.h"

#include <cmath>
#include <fstream>
#include <numbers>

namespace gild::test {
namespace {

class WavTest : public EngineFixture {};

// Writes the low `bytes` bytes of `v`, lowest first, as WAV fields need: 22050 (0x5622) in 4 bytes
// goes out as 22 56 00 00.
void PutLE(std::ofstream& f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

// A mono 16-bit file at `rate`, written by hand so the loader meets a rate of its own.
void WriteMono16(const std::filesystem::path& path, int rate, float hz, double seconds) {
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the whole fmt chunk and
    // 8 for the data header make 36, plus 2 bytes per frame. One second at 22050 gives 44136.
    PutLE(f, 36 + frames * 2, 4);
    f.write("WAVEfmt ", 8);
    PutLE(f, 16, 4);
    // Format 1 is plain PCM; the next field is the channel count.
    PutLE(f, 1, 2);
    PutLE(f, 1, 2);
    PutLE(f, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: one 16-bit channel takes 2.
    PutLE(f, static_cast<uint32_t>(rate) * 2, 4);
    PutLE(f, 2, 2);
    PutLE(f, 16, 2);
    f.write("data", 4);
    PutLE(f, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = 0.5 * std::sin(2 * std::numbers::pi * hz * i / rate);
        // The casts carry negative values as 16-bit two's complement, so -1 goes out as FF FF.
        PutLE(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))), 2);
    }
}

TEST_F(WavTest, SavedClipLoadsBackWithTheSameSamples) {
    const AudioClipPtr stereo = SineClip(523.25f, 0.25, 0.8f, 2);
    const auto path = dataDir() / "tone.wav";
    ASSERT_TRUE(SaveWav(path, *stereo));

    const AudioClipPtr loaded = LoadWav(path);
    EXPECT_EQ(loaded->name(), "tone");
    EXPECT_EQ(loaded->channels(), 2);
    // The loop below indexes the loaded samples by the original's size, so a different length has
    // to stop the test here.
    ASSERT_EQ(loaded->frames(), stereo->frames());
    for (size_t i = 0; i < stereo->samples().size(); ++i) {
        // The tolerance is two steps of a 16-bit sample, room for rounding to whole steps.
        ASSERT_NEAR(loaded->samples()[i], stereo->samples()[i], 2.0 / 32768) << "sample " << i;
    }
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn), 0);
}

TEST_F(WavTest, OtherRatesAreResampledKeepingLengthAndPitch) {
    const auto path = dataDir() / "voice.wav";
    WriteMono16(path, 22050, 440.0f, 1.0);

    const AudioClipPtr clip = LoadWav(path);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 1.0, 0.01);
    // A 440 Hz tone crosses zero twice a period, so one second gives 880; a change of pitch would
    // show here even if the length were right.
    EXPECT_NEAR(ZeroCrossings(clip->samples()), 880, 4);
    EXPECT_NEAR(Rms(clip->samples()), 0.5 / std::sqrt(2.0), 0.01);
}

struct BadFileCase {
    const char* label;
    const char* file;
    const char* contents; // nullptr: the file does not exist
};

class BadWavTest : public WavTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadWavTest, GivesShortSilenceNamedAfterTheFileAndOneWarning) {
    const BadFileCase& c = GetParam();
    const auto path = dataDir() / c.file;
    if (c.contents) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before LoadWav opens it.
        std::ofstream(path, std::ios::binary) << c.contents;
    }

    const AudioClipPtr clip = LoadWav(path);
    EXPECT_EQ(clip->name(), path.stem().string());
    // An empty clip would also have a peak of 0, so the silence check below means something only
    // with frames present.
    EXPECT_GT(clip->frames(), 0);
    EXPECT_EQ(Peak(clip->samples()), 0.0);
    // One warning in all and one naming the path: together they rule out a second, unrelated
    // warning.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn), 1);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, path.string()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadWavTest,
    ::testing::Values(BadFileCase{"missing", "gone.wav", nullptr},
                      BadFileCase{"empty", "empty.wav", ""},
                      BadFileCase{"not_a_wav", "text.wav", "this is not a sound file at all"},
                      BadFileCase{"cut_header", "cut.wav", "RIFF\x10\0\0\0WAVEfmt "}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
} // namespace gild::test
