// Any bytes as data/sounds.json: the reader must keep only clips within the limits and name the
// place of everything it refuses, never crash or hang, and the clips it keeps must synthesize to
// finite samples at their peak.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "content/SoundContent.h"
#include "content/SoundSynth.h"
#include "platform/json/Json.h"
#include "platform/scene/Log.h"

namespace {

// Rendering is the slow part: only small clips are synthesized, so each input stays quick.
constexpr std::int64_t kSynthesizeBelow = 50'000;

void CheckClip(const pp::SoundRecipe& recipe, int sampleRate, std::int64_t& fileSamples) {
    if (recipe.voices.empty() || recipe.voices.size() > 16) std::abort();
    for (const pp::SynthVoice& v : recipe.voices)
        if (v.notes.size() > 64 || v.partials.size() > 16) std::abort();
    const std::int64_t rendered = pp::RenderedNoteSamples(recipe, sampleRate);
    if (rendered > 1'000'000) std::abort();
    fileSamples += rendered;
    if (rendered >= kSynthesizeBelow) return;
    const std::vector<float> samples = pp::Synthesize(recipe, sampleRate);
    if (static_cast<long>(samples.size()) != std::lround(recipe.length * sampleRate)) std::abort();
    for (float s : samples)
        if (!std::isfinite(s) || std::fabs(s) > recipe.peak + 1e-4f) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pp::Json document = pp::Json::parse(data, data + size, nullptr,
                                              /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (document.is_discarded()) return 0;
    pp::ScopedLogCapture log;
    const pp::SoundRecipes recipes = pp::ParseSoundRecipes(document);
    for (const pp::LogEntry& e : log.entries())
        if (e.message.rfind("sounds.json: ", 0) != 0) std::abort();  // unnamed refusal
    if (recipes.sampleRate < 8000 || recipes.sampleRate > 96000) std::abort();
    if (recipes.loops.size() > 8) std::abort();
    std::int64_t fileSamples = 0;
    for (const auto& role : recipes.roles) {
        if (role.size() > 8) std::abort();
        for (const pp::SoundRecipe& recipe : role)
            CheckClip(recipe, recipes.sampleRate, fileSamples);
    }
    for (const pp::SoundRecipe& recipe : recipes.loops)
        CheckClip(recipe, recipes.sampleRate, fileSamples);
    if (fileSamples > 8'000'000) std::abort();
    return 0;
}
