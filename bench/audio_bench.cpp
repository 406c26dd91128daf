// The audio layer's cost: mixing a frame with many sources playing, and synthesising the
// sound bank's largest piece (the lounge music) at start-up.

#include "engine/Log.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/synth/SoundBank.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace gild;

AudioClipPtr Tone(int channels) {
    std::vector<float> samples(static_cast<size_t>(kMixRate * channels));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.01f * std::sin(static_cast<float>(i) * 0.05f);
    }
    return AudioClip::Make("tone", channels, std::move(samples));
}

// One 60 Hz frame (735 frames of stereo) with `range(0)` looping sources, half mono and
// half stereo: the slot kit keeps a ring of 100 effect players.
void BM_MixOneFrame(benchmark::State& state) {
    const AudioClipPtr mono = Tone(1);
    const AudioClipPtr stereo = Tone(2);
    std::vector<AudioPlayback> players(static_cast<size_t>(state.range(0)));
    std::vector<AudioPlayback*> list;
    for (size_t i = 0; i < players.size(); ++i) {
        players[i].SetClip(i % 2 ? stereo : mono);
        players[i].SetLoop(true);
        players[i].Play();
        list.push_back(&players[i]);
    }
    AudioMixer mixer;
    std::vector<float> block(735 * kMixChannels);
    for (auto _ : state) {
        mixer.Render(block, list);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MixOneFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Synthesising the 30 s lounge loop, the longest sound of the bank.
void BM_SynthesiseLoungeMusic(benchmark::State& state) {
    Log::Init({}, false);
    for (auto _ : state) {
        SoundBank::Open(SoundBank::DefaultPaths());
        benchmark::DoNotOptimize(SoundBank::Get("lounge_music").get());
    }
}
BENCHMARK(BM_SynthesiseLoungeMusic)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
