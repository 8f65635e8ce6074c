// Making every sound of the game from data/sounds.json, as the first scene load does.

#include <benchmark/benchmark.h>

#include "content/ContentPaths.h"
#include "content/SoundContent.h"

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

// Reading and checking the file alone.
void BM_ParseSoundRecipes(benchmark::State& state) {
    const auto file = LoadJsonFile(ContentFile(kSoundsFile));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseSoundRecipes(*file));
}
BENCHMARK(BM_ParseSoundRecipes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pp
