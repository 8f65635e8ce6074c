// Making every sound of the game from data/sounds.json, as the first scene load does.

#include <benchmark/benchmark.h>

#include "content/ContentPaths.h"
#include "content/SoundContent.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/OpenAlAudioDevice.h"

namespace pp {
namespace {

void BM_SynthesizeAllSounds(benchmark::State& state) {
    const auto file = LoadJsonFile(ContentFile(kSoundsFile));
    if (!file) {
        state.SkipWithError("no sounds.json");
        return;
    }
    size_t samples = 0;
    for (auto _ : state) {
        const GameSoundData sounds = SynthesizeGameSounds(ParseSoundRecipes(*file));
        samples = 0;
        for (const AudioClipRef& clip : sounds.AllClips())
            samples += clip ? clip->Samples().size() : 0;
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
    state.counters["clips"] =
        static_cast<double>(SynthesizeGameSounds(ParseSoundRecipes(*file)).AllClips().size());
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

// The first scene load with a real output: every clip made and uploaded (OpenAL's null driver,
// so no sound card is needed).
void BM_PreloadIntoOpenAl(benchmark::State& state) {
    PreferSilentOpenAlDriver();
    std::string error;
    auto device = OpenAlAudioDevice::Open("", error);
    const auto file = LoadJsonFile(ContentFile(kSoundsFile));
    if (!device || !file) {
        state.SkipWithError("no OpenAL output or no sounds.json");
        return;
    }
    const SoundRecipes recipes = ParseSoundRecipes(*file);
    for (auto _ : state) {
        const GameSoundData sounds = SynthesizeGameSounds(recipes);
        for (const AudioClipRef& clip : sounds.AllClips())
            device->Preload(clip);
        benchmark::DoNotOptimize(device->BufferCount());
    }
}
BENCHMARK(BM_PreloadIntoOpenAl)->Unit(benchmark::kMillisecond);

// Reading and checking the file alone.
void BM_ParseSoundRecipes(benchmark::State& state) {
    const auto file = LoadJsonFile(ContentFile(kSoundsFile));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseSoundRecipes(*file));
}
BENCHMARK(BM_ParseSoundRecipes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pp
