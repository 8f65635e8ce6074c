/*
 * Turns the JSON sound file into clips: ParseSoundRecipes checks the values and builds recipes,
 * then SynthesizeGameSounds and SynthesizeLoops wrap those in clips that carry their own render
 * function. A mistake is thrown as RecipeError, caught at the nearest voice, clip or role and
 * logged, and reading goes on after it. One sample budget runs through the whole parse, roles
 * first and loops after, so early clips can use up what later ones need. FileContent does this
 * work once and keeps the result for GameSounds, GameSoundLoops and the loader that
 * InstallSoundContent sets.
 */
#include "content/SoundContent.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "content/ContentPaths.h"
#include "platform/audio/AudioResources.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Upper limit for a clip's length and also for the times inside a voice, except decay, which may
// be longer because it is a rate of fading and not a span within the clip.
constexpr float kMaxClipSeconds = 4;
// Making a clip costs its rendered note samples (RenderedNoteSamples), so a short file with
// thousands of notes could stall the first frame for minutes. The game's own sounds use at most
// 7 notes a voice, 5 voices and 4 partials, 3 clips in a list, 410,000 samples a clip and
// 2.5 million for the file; these limits sit well above that, and keep the worst file to a
// fraction of a second.
constexpr size_t kMaxNotesPerVoice = 64;
// RenderedNoteSamples counts a note's samples once however many partials it has, so this limit is
// what bounds that extra factor.
constexpr size_t kMaxPartialsPerVoice = 16;
constexpr size_t kMaxVoicesPerClip = 16;
constexpr size_t kMaxClipsPerRole = 8;
constexpr size_t kMaxLoops = 8;
// At 44100 Hz a note of 4 seconds is 176,400 samples, so a clip may hold five such notes (882,000)
// but not six (1,058,400).
constexpr int64_t kMaxClipNoteSamples = 1'000'000;
constexpr int64_t kMaxFileNoteSamples = 8'000'000;
constexpr std::string_view kResourceFolder = "Sounds/";

// Thrown inside this file only: "<place>: <why>".
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Must be called under a handler for RecipeError. ParseVoice and ParseClip rely on it not
// returning: the lines after a failed check use the value as if it were good.
[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw RecipeError(path + ": " + why);
}

std::string Join(const std::string& path, const std::string& key) {
    return path + "." + key;
}
std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// A list of at most `most` entries, called `what` in the message.
void RequireAtMost(const Json& list, const std::string& path, size_t most, const char* what) {
    // Too many entries fail the whole list instead of cutting it short: a role with nine clips
    // loses all nine, while a voice with too many notes costs that voice.
    if (list.size() > most)
        Fail(path, fmt::format("has {} {}, at most {} allowed", list.size(), what, most));
}

// What the clips read so far leave for the rest of the file.
struct FileBudget {
    int sampleRate = kDefaultSoundSampleRate;
    int64_t noteSamplesLeft = kMaxFileNoteSamples;
};

void Warn(const std::string& message) {
    Log::Warning("{}: {}", kSoundsFile, message);
}

// The range is checked on the double, before narrowing, so a huge value is refused here and cannot
// become an infinite float. Both limits are allowed values.
float Number(const Json& value, const std::string& path, float min, float max) {
    if (!value.is_number()) Fail(path, "expected a number");
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        Fail(path, fmt::format("must be between {} and {}", min, max));
    return static_cast<float>(d);
}

void ReadNumber(const Json& object, const char* key, const std::string& path, float& out, float min,
                float max) {
    // A missing key leaves `out` as it was, so the default of the struct stands. A bad value
    // throws before the assignment.
    auto it = object.find(key);
    if (it != object.end()) out = Number(*it, Join(path, key), min, max);
}

SynthWave ParseWave(const Json& value, const std::string& path) {
    if (!value.is_string()) Fail(path, "expected a wave name");
    const std::string name = value.get<std::string>();
    if (name == "sine") return SynthWave::Sine;
    if (name == "triangle") return SynthWave::Triangle;
    if (name == "square") return SynthWave::Square;
    if (name == "saw") return SynthWave::Saw;
    if (name == "noise") return SynthWave::Noise;
    Fail(path, "unknown wave \"" + name + "\" (sine, triangle, square, saw or noise)");
}

// Noise has no pitch: its "notes" only start bursts, so any number will do.
float ParseNote(const Json& value, const std::string& path, SynthWave wave) {
    // A noise voice takes plain numbers here, 0 included; a note name such as "A4" is refused
    // because Number wants a number.
    if (wave == SynthWave::Noise) return Number(value, path, 0, 20000);
    if (value.is_string()) {
        // NoteFrequency answers 0 for a name it cannot read, which no real note gives, so 0 serves
        // as the error value. "A4" gives 440.
        const float f = NoteFrequency(value.get<std::string>());
        if (f <= 0) Fail(path, "unknown note \"" + value.get<std::string>() + "\"");
        return f;
    }
    return Number(value, path, 20, 20000);
}

const std::set<std::string, std::less<>>& VoiceKeys() {
    // Must hold each key that ParseVoice reads. A new setting that is not added here makes
    // ParseVoice refuse the voices that use it.
    static const std::set<std::string, std::less<>> keys = {
        "wave",    "notes",      "freq",     "at",          "step",         "noteLength",
        "attack",  "decay",      "release",  "gain",        "noteGain",     "bend",
        "lowpass", "lowpassEnd", "highpass", "vibratoRate", "vibratoDepth", "partials"};
    return keys;
}

// Throws at the first mistake, so a voice is either complete or left out; ParseClip catches the
// error and goes on with the next voice.
SynthVoice ParseVoice(const Json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "expected an object");
    for (const auto& [key, unused] : value.items())
        if (!VoiceKeys().count(key)) Fail(Join(path, key), "unknown setting");
    SynthVoice v;
    // The wave is read before the notes because ParseNote needs it to choose between pitches and
    // burst markers.
    auto wave = value.find("wave");
    if (wave == value.end()) Fail(Join(path, "wave"), "missing");
    v.wave = ParseWave(*wave, Join(path, "wave"));

    if (auto notes = value.find("notes"); notes != value.end()) {
        if (!notes->is_array()) Fail(Join(path, "notes"), "expected a list of notes");
        RequireAtMost(*notes, Join(path, "notes"), kMaxNotesPerVoice, "notes");
        for (size_t i = 0; i < notes->size(); ++i)
            v.notes.push_back(ParseNote((*notes)[i], Index(Join(path, "notes"), i), v.wave));
    }
    // A short form for a single note. It is refused beside a filled "notes" list, but an empty
    // list next to it passes.
    if (auto freq = value.find("freq"); freq != value.end()) {
        if (!v.notes.empty()) Fail(Join(path, "freq"), "give either notes or freq");
        v.notes.push_back(ParseNote(*freq, Join(path, "freq"), v.wave));
    }
    // Noise may go without notes: ForEachNote then gives it one burst.
    if (v.notes.empty() && v.wave != SynthWave::Noise) Fail(path, "a tone needs notes or freq");

    ReadNumber(value, "at", path, v.at, 0, kMaxClipSeconds);
    ReadNumber(value, "step", path, v.step, 0, kMaxClipSeconds);
    ReadNumber(value, "noteLength", path, v.noteLength, 0, kMaxClipSeconds);
    ReadNumber(value, "attack", path, v.attack, 0, kMaxClipSeconds);
    // Seconds until the level has fallen to about 37 percent, not until silence; 0 turns the decay
    // off and holds the level.
    ReadNumber(value, "decay", path, v.decay, 0, 60);
    ReadNumber(value, "release", path, v.release, 0, kMaxClipSeconds);
    ReadNumber(value, "gain", path, v.gain, 0, 10);
    ReadNumber(value, "noteGain", path, v.noteGain, 0, 10);
    ReadNumber(value, "bend", path, v.bend, -48, 48);
    ReadNumber(value, "vibratoRate", path, v.vibratoRate, 0, 50);
    ReadNumber(value, "vibratoDepth", path, v.vibratoDepth, -12, 12);
    // Given filters must lie between 20 and 20000 Hz, so 0 cannot be written to switch one off;
    // leave the key out instead.
    ReadNumber(value, "lowpass", path, v.lowpass, 20, 20000);
    ReadNumber(value, "lowpassEnd", path, v.lowpassEnd, 20, 20000);
    ReadNumber(value, "highpass", path, v.highpass, 20, 20000);
    // RenderNote sweeps from lowpass to lowpassEnd by their ratio, and it filters only when
    // lowpass is above 0, so an end without a start would do nothing.
    if (v.lowpassEnd > 0 && v.lowpass <= 0) Fail(Join(path, "lowpassEnd"), "needs a lowpass");

    if (auto partials = value.find("partials"); partials != value.end()) {
        const std::string p = Join(path, "partials");
        if (!partials->is_array() || partials->empty())
            Fail(p, "expected [[ratio, amplitude], ...]");
        RequireAtMost(*partials, p, kMaxPartialsPerVoice, "partials");
        // The list in the file replaces the partials a new SynthVoice starts with; without the
        // clear it would be added to them.
        v.partials.clear();
        for (size_t i = 0; i < partials->size(); ++i) {
            const Json& pair = (*partials)[i];
            if (!pair.is_array() || pair.size() != 2)
                Fail(Index(p, i), "expected [ratio, amplitude]");
            v.partials.push_back({Number(pair[0], Index(p, i) + "[0]", 0.01f, 64),
                                  Number(pair[1], Index(p, i) + "[1]", 0, 10)});
        }
    }
    return v;
}

// Checks the cost last, when the surviving voices are known. `name` becomes the clip's name and
// also seeds its noise in Synthesize, so renaming a clip that uses noise changes how it sounds.
SoundRecipe ParseClip(const Json& value, std::string name, const std::string& path,
                      FileBudget& budget) {
    if (!value.is_object()) Fail(path, "expected an object");
    SoundRecipe recipe;
    recipe.name = std::move(name);
    auto length = value.find("length");
    if (length == value.end()) Fail(Join(path, "length"), "missing");
    recipe.length = Number(*length, Join(path, "length"), 0.01f, kMaxClipSeconds);
    ReadNumber(value, "peak", path, recipe.peak, 0.05f, 0.95f);
    // Unknown keys fail the clip, so a misspelt "peek" is reported and not silently ignored.
    for (const auto& [key, unused] : value.items())
        if (key != "length" && key != "peak" && key != "voices")
            Fail(Join(path, key), "unknown setting");
    auto voices = value.find("voices");
    if (voices == value.end() || !voices->is_array() || voices->empty())
        Fail(Join(path, "voices"), "expected a list of voices");
    RequireAtMost(*voices, Join(path, "voices"), kMaxVoicesPerClip, "voices");
    for (size_t i = 0; i < voices->size(); ++i) {
        // Caught per voice: a clip with three voices, one of them bad, plays with the other two.
        // If none is left, the check after the loop fails the clip.
        try {
            recipe.voices.push_back(ParseVoice((*voices)[i], Index(Join(path, "voices"), i)));
        } catch (const RecipeError& e) {
            Warn(e.what());
        }
    }
    if (recipe.voices.empty()) Fail(path, "no voice left to play");
    // Counts the notes without rendering them, so an oversized clip is turned down before the
    // expensive work. The count depends on the sample rate: the same clip costs twice as much at
    // 88200 Hz as at 44100.
    const int64_t rendered = RenderedNoteSamples(recipe, budget.sampleRate);
    if (rendered > kMaxClipNoteSamples)
        Fail(path, fmt::format("its notes render {} samples, at most {} allowed", rendered,
                               kMaxClipNoteSamples));
    if (rendered > budget.noteSamplesLeft)
        Fail(path, fmt::format("the file's clips would render more than {} samples together; "
                               "this one is left out",
                               kMaxFileNoteSamples));
    // Taken off only after both checks pass, so a refused clip uses no budget and a smaller one
    // after it can still fit.
    budget.noteSamplesLeft -= rendered;
    return recipe;
}

// Gives the index into GameSoundData::Roles(), which is also the index into SoundRecipes::roles,
// or -1 for an unknown name.
int FindRole(std::string_view name) {
    const auto& roles = GameSoundData::Roles();
    for (size_t i = 0; i < roles.size(); ++i)
        if (roles[i].name == name) return static_cast<int>(i);
    return -1;
}

// No samples are made here. The render function holds its own copy of the recipe, so it may run
// after the SoundRecipes are gone.
AudioClipRef MakeSynthesizedClip(const SoundRecipe& recipe, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = recipe.name;
    clip->sampleRate = sampleRate;
    // Synthesize makes exactly this many samples.
    const long count = std::lround(recipe.length * static_cast<float>(sampleRate));
    // Taken from the rounded sample count and not from recipe.length, so the stated length matches
    // the samples: 0.5 s at 44100 Hz is 22050 samples.
    clip->length = static_cast<float>(count) / static_cast<float>(sampleRate);
    clip->render = [recipe, sampleRate] { return Synthesize(recipe, sampleRate); };
    return clip;
}

}  // namespace

// Does not throw RecipeError: each parse step that can fail sits in a try block here. The result
// has one entry per role even when the file is unusable, so callers can index it safely by role.
SoundRecipes ParseSoundRecipes(const Json& file) {
    SoundRecipes out;
    const auto& roles = GameSoundData::Roles();
    out.roles.resize(roles.size());
    if (!file.is_object()) {
        Warn("expected an object with \"sampleRate\" and \"roles\"");
        return out;
    }
    // A bad rate is logged and the default stays; the rest of the file is still read. A fractional
    // rate loses its fraction.
    try {
        if (auto rate = file.find("sampleRate"); rate != file.end())
            out.sampleRate = static_cast<int>(Number(*rate, "sampleRate", 8000, 96000));
    } catch (const RecipeError& e) {
        Warn(e.what());
    }
    FileBudget budget;
    // Has to follow the reading of sampleRate, since ParseClip measures its cost at this rate.
    budget.sampleRate = out.sampleRate;
    auto list = file.find("roles");
    // Without a roles object the parse ends here, before the loops are read.
    if (list == file.end() || !list->is_object()) {
        Warn("roles: expected an object of sound roles");
        return out;
    }

    std::vector<bool> seen(roles.size(), false);
    for (const auto& [key, value] : list->items()) {
        const std::string path = "roles." + key;
        const int index = FindRole(key);
        if (index < 0) {
            Warn(path + ": no such sound role");
            continue;
        }
        // Set before the value is parsed, so a role that is present but broken gets the warning
        // for its mistake and not a second one saying it is missing.
        seen[index] = true;
        const SoundRole& role = roles[index];
        try {
            // A role with a clip member takes one clip object, named after the role; the others
            // take a list.
            if (role.clip) {
                out.roles[index].push_back(ParseClip(value, key, path, budget));
                continue;
            }
            if (!value.is_array()) Fail(path, "expected a list of clips");
            RequireAtMost(value, path, kMaxClipsPerRole, "clips");
            for (size_t i = 0; i < value.size(); ++i) {
                try {
                    // The number comes from the place in the file, so a dropped clip leaves a gap:
                    // if the first of two fails, the survivor is still "<role>_2". Later clips
                    // thus keep their names and their noise.
                    out.roles[index].push_back(ParseClip(
                        value[i], key + "_" + std::to_string(i + 1), Index(path, i), budget));
                } catch (const RecipeError& e) {
                    Warn(e.what());
                }
            }
        } catch (const RecipeError& e) {
            Warn(e.what());
        }
    }
    if (auto loops = file.find("loops"); loops != file.end()) {
        if (!loops->is_object()) {
            Warn("loops: expected an object of looping sounds");
        } else if (loops->size() > kMaxLoops) {
            // One loop too many drops them all, as with the other lists.
            Warn(fmt::format("loops: has {} loops, at most {} allowed", loops->size(), kMaxLoops));
        } else {
            for (const auto& [key, value] : loops->items()) {
                try {
                    // Loops draw on what the roles left of the budget.
                    out.loops.push_back(ParseClip(value, key, "loops." + key, budget));
                } catch (const RecipeError& e) {
                    Warn(e.what());
                }
            }
        }
    }
    for (size_t i = 0; i < roles.size(); ++i)
        if (!seen[i]) Warn(fmt::format("roles.{}: missing; the role plays nothing", roles[i].name));
    return out;
}

// Expects recipes.roles in the order of GameSoundData::Roles(); a shorter list is accepted and
// leaves the remaining roles without clips.
GameSoundData SynthesizeGameSounds(const SoundRecipes& recipes) {
    GameSoundData data;
    const auto& roles = GameSoundData::Roles();
    for (size_t i = 0; i < roles.size() && i < recipes.roles.size(); ++i) {
        const SoundRole& role = roles[i];
        for (const SoundRecipe& recipe : recipes.roles[i]) {
            AudioClipRef clip = MakeSynthesizedClip(recipe, recipes.sampleRate);
            // role.clip and role.list are pointers to members of GameSoundData, so this writes to
            // the field the role names. A role with no clip pointer must have a list pointer.
            if (role.clip)
                data.*role.clip = std::move(clip);
            else
                (data.*role.list).push_back(std::move(clip));
        }
    }
    return data;
}

// Keeps the order of recipes.loops; these clips stay outside GameSoundData.
std::vector<AudioClipRef> SynthesizeLoops(const SoundRecipes& recipes) {
    std::vector<AudioClipRef> loops;
    for (const SoundRecipe& recipe : recipes.loops)
        loops.push_back(MakeSynthesizedClip(recipe, recipes.sampleRate));
    return loops;
}

namespace {
struct SoundFileContent {
    GameSoundData sounds;
    std::vector<AudioClipRef> loops;
};
// A static local, so the file is read on the first call and concurrent first calls wait for it.
// Sounds and loops come from the same parse, and the returned reference stays valid until the
// program's statics are destroyed.
const SoundFileContent& FileContent() {
    static const SoundFileContent content = [] {
        SoundFileContent c;
        const auto file = LoadJsonFile(ContentFile(kSoundsFile));
        if (!file) return c;  // the reader said why; the game runs silent
        const SoundRecipes recipes = ParseSoundRecipes(*file);
        c.sounds = SynthesizeGameSounds(recipes);
        c.loops = SynthesizeLoops(recipes);
        return c;
    }();
    return content;
}
}  // namespace

// The first call here or to GameSoundLoops pays for reading the file.
const GameSoundData& GameSounds() {
    return FileContent().sounds;
}

const std::vector<AudioClipRef>& GameSoundLoops() {
    return FileContent().loops;
}

// Only sets the loader. The file is read, and the single clips are added to AudioResources, when
// the loader runs with RESOURCE_PATH.
void InstallSoundContent() {
    GameSoundData::SetLoader([](std::string_view path) {
        // Another path gives an empty asset and a warning, and adds no clips.
        if (path != GameSoundData::RESOURCE_PATH) {
            Log::Warning("No sound asset at the resource path \"{}\"", path);
            return GameSoundData{};
        }
        const GameSoundData& sounds = GameSounds();
        // The null check covers roles that ended up without a clip.
        for (const AudioClipRef& clip : sounds.AllClips())
            if (clip) AudioResources::Add(std::string(kResourceFolder) + clip->name, clip);
        for (const AudioClipRef& clip : GameSoundLoops())
            AudioResources::Add(std::string(kResourceFolder) + clip->name, clip);
        // Returned by value, so the caller gets its own GameSoundData while FileContent keeps the
        // first one.
        return sounds;
    });
}

}  // namespace pp
