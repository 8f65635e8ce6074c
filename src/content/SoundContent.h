#pragma once
// The game's sound effects: every role of the sound asset synthesized from data/sounds.json.

#include <string_view>

#include "content/SoundSynth.h"
#include "platform/json/Json.h"
#include "services/GameSoundData.h"

namespace pp {

constexpr std::string_view kSoundsFile = "sounds.json";
constexpr int kDefaultSoundSampleRate = 44100;

// The recipes of one file, role by role. A mistake is logged as a warning that names its place
// ("sounds.json: roles.onDefeat[0].voices[1].wave: unknown wave \"sin\"") and costs only the
// voice or clip it is in; a role left without a clip plays nothing. Notes, partials, voices,
// clips and the samples they render are bounded, so no file can stall the load.
struct SoundRecipes {
    int sampleRate = kDefaultSoundSampleRate;
    // Indexed like GameSoundData::Roles(); one recipe for a single-clip role.
    std::vector<std::vector<SoundRecipe>> roles;
    // Looping beds outside the asset's roles ("loops" in the file), by name.
    std::vector<SoundRecipe> loops;
};
SoundRecipes ParseSoundRecipes(const Json& file);

// Synthesizes the asset. Clip names are the role's name, or "<role>_<n>" (from 1) in a list.
GameSoundData SynthesizeGameSounds(const SoundRecipes& recipes);

// The loops, with their names as clip names.
std::vector<AudioClipRef> SynthesizeLoops(const SoundRecipes& recipes);

// The asset made from the content folder's sounds.json on first use and kept for the run.
const GameSoundData& GameSounds();
// The file's loops, made the same way.
const std::vector<AudioClipRef>& GameSoundLoops();

// From now on "Sounds/GameSoundData" loads GameSounds(), and each clip (loops included) also
// loads alone from "Sounds/<clip name>".
void InstallSoundContent();

}  // namespace pp
