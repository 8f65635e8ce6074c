/*
 * Synthesizes the clips of the game's sound file in memory and measures them, then feeds small
 * hand-written JSON files to the parser to see what each mistake or limit costs. Shipped sounds
 * come from two caches filled on first use, so several tests share one synthesis; the tests on
 * mistakes and limits build their own recipes. Data runs from JSON to recipes to clips, and the
 * parser's warnings are read from a log capture that must be in place before parsing starts. The
 * last tests cover loading by resource path, note names and a single plain tone.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "content/ContentPaths.h"
#include "content/SoundContent.h"
#include "platform/audio/AudioLevels.h"
#include "platform/audio/AudioResources.h"
#include "platform/audio/WavFile.h"
#include "platform/scene/Log.h"
#include "services/GameSoundData.h"

namespace pp {
namespace {

// The longest each role may ring, as the player should hear it: clicks and ticks must be over
// before the next one, passage sounds before the next wall, jingles before the screen settles.
const std::map<std::string, float>& IntendedMaxSeconds() {
    // The clean-sound test looks roles up here with at(), which throws for an unknown key, so a
    // new role or loop needs an entry before that test can pass.
    static const std::map<std::string, float> limits = {
        {"buttonClicked", 0.1f},
        {"perfectObstacle", 0.8f},
        {"nonPerfectObstacle", 0.4f},
        {"gemCollect", 0.25f},
        {"onDefeat", 1.5f},
        {"onVictory", 1.6f},
        {"onRevive", 1.0f},
        {"glassBreak", 0.8f},
        {"feverStart", 1.0f},
        {"onStencilExplode", 1.0f},
        {"onBonusScreenShow", 1.1f},
        {"onUnlockObjective", 0.9f},
        {"onUnlockItem", 1.3f},
        {"onWinGems", 0.9f},
        {"onSwipe", 0.3f},
        {"perfectReworkedEndOfLevel", 0.7f},
        {"onCollectReward", 0.6f},
        {"feverPulse", 1.0f},  // one bar of the fever beat, repeated
    };
    return limits;
}

// Gives the role a clip belongs to by cutting its name at the first underscore:
// "nonPerfectObstacle_2" becomes "nonPerfectObstacle", and "gemCollect" comes back whole. A role
// or loop with an underscore in its own name would be cut short and miss its limit.
std::string RoleOf(const std::string& clipName) {
    const auto underscore = clipName.find('_');
    return underscore == std::string::npos ? clipName : clipName.substr(0, underscore);
}

// Parses and synthesizes on the first call and hands the same object to later callers. A failure
// in here is therefore reported under whichever test asked first. The checks are EXPECT and
// ADD_FAILURE because the ASSERT forms need a function that returns void. A file that can't be
// loaded gives an empty GameSoundData, so callers still get a valid reference.
const GameSoundData& GameFileSounds() {
    static const GameSoundData sounds = [] {
        ScopedLogCapture log;
        const auto file = LoadJsonFile(ContentFile(kSoundsFile));
        EXPECT_TRUE(file.has_value());
        GameSoundData data =
            file ? SynthesizeGameSounds(ParseSoundRecipes(*file)) : GameSoundData{};
        // Whatever was logged while loading, parsing or synthesizing is a failure, not just
        // warnings: the shipped file has to go through without a word.
        for (const LogEntry& e : log.entries())
            ADD_FAILURE() << "sounds.json: " << e.message;
        return data;
    }();
    return sounds;
}

// Loops are kept apart from the role clips and are also made once. This parses the file a second
// time without looking at the log, since GameFileSounds has the same parse's messages checked.
// With no file the list is empty.
const std::vector<AudioClipRef>& GameFileLoops() {
    static const std::vector<AudioClipRef> loops = [] {
        const auto file = LoadJsonFile(ContentFile(kSoundsFile));
        return file ? SynthesizeLoops(ParseSoundRecipes(*file)) : std::vector<AudioClipRef>{};
    }();
    return loops;
}

// Listens to every clip the way sox would: none clips, none is silent, none rings longer than
// its role should or trails silence that would keep a pooled source busy, none ends on a click.
// Set POSEPASS_SOUND_EXPORT_DIR to keep the WAV files and print the table.
TEST(SoundContent, EveryClipIsCleanAudibleAndAsShortAsIntended) {
    const GameSoundData& sounds = GameFileSounds();
    const char* exportDir = std::getenv("POSEPASS_SOUND_EXPORT_DIR");
    // The process id in the folder's name keeps two test runs on one machine from writing over
    // each other's files.
    const std::filesystem::path dir = exportDir && *exportDir
                                          ? std::filesystem::path(exportDir)
                                          : std::filesystem::temp_directory_path() /
                                                ("posepass-sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    for (const SoundRole& role : GameSoundData::Roles()) {
        // A role holds either a single clip or a list. For a list, role.list is a pointer to a
        // member of GameSoundData, and .* reads that list out of these sounds.
        const size_t count = role.clip ? 1 : (sounds.*role.list).size();
        EXPECT_GE(count, 1u) << role.name << " has no clip";
    }
    std::vector<AudioClipRef> clips = sounds.AllClips();
    // Loops are held to the same limits as the role clips, so they join the list before measuring.
    clips.insert(clips.end(), GameFileLoops().begin(), GameFileLoops().end());
    for (const AudioClipRef& clip : clips) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name);
        const SoundLevels levels = MeasureLevels(clip->Samples(), clip->sampleRate);
        // Full scale is 1.0, so the peak keeps a little headroom. An rms of 0.03 is about 30 dB
        // below full scale, the least that counts as audible here.
        EXPECT_LT(levels.peak, 0.99f);
        EXPECT_GT(levels.rms, 0.03f);
        // The limit belongs to the role, so variants share it: "nonPerfectObstacle_1" to
        // "nonPerfectObstacle_3" may each last 0.4 s.
        EXPECT_LE(levels.seconds, IntendedMaxSeconds().at(RoleOf(clip->name)));
        // The allowance grows with the clip: one that lasts 1 s must trail less than 0.3 s of
        // silence, one of 0.1 s less than 0.03 s.
        EXPECT_LT(levels.silentTail, 0.3f * levels.seconds);
        // The clip stores its length apart from its samples, so the two could drift apart. This
        // ties the stored value to the sample count and rate.
        EXPECT_FLOAT_EQ(clip->length, levels.seconds);
        // Starts and ends at rest: no click on the first play, none at a loop's seam.
        EXPECT_LT(std::fabs(clip->Samples().front()), 0.001f);
        EXPECT_LT(std::fabs(clip->Samples().back()), 0.001f);

        // What a listener opens is what the game holds.
        const std::filesystem::path file = dir / (clip->name + ".wav");
        std::string error;
        ASSERT_TRUE(WriteWav(file, clip->Samples(), clip->sampleRate, error)) << error;
        const auto wav = ReadWav(file, error);
        ASSERT_TRUE(wav.has_value()) << error;
        EXPECT_EQ(wav->sampleRate, clip->sampleRate);
        ASSERT_EQ(wav->samples.size(), clip->Samples().size());
        const SoundLevels written = MeasureLevels(wav->samples, wav->sampleRate);
        // Rate and sample count must survive the trip through the file exactly, while the peak may
        // move by 1e-4 to allow for rounding in the stored samples.
        EXPECT_NEAR(written.peak, levels.peak, 1e-4f);
        if (exportDir)
            std::cout << clip->name << "\tpeak " << levels.peak << "\trms " << levels.rms
                      << "\tlength " << levels.seconds << " s\tsilent tail " << levels.silentTail
                      << " s\n";
    }
    if (!exportDir) std::filesystem::remove_all(dir);
}

// Synthesizes the file afresh and compares it with the cached clips sample by sample, with no
// tolerance. Anything random in the synthesizer must start from a fixed seed for this to hold.
TEST(SoundContent, SameRecipesGiveTheSameSamplesAndNoTwoClipsAreAlike) {
    const auto file = LoadJsonFile(ContentFile(kSoundsFile));
    ASSERT_TRUE(file.has_value());
    const auto again = SynthesizeGameSounds(ParseSoundRecipes(*file)).AllClips();
    const auto first = GameFileSounds().AllClips();
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->name, again[i]->name);
        EXPECT_EQ(first[i]->Samples(), again[i]->Samples()) << first[i]->name;
        // Comparing with the earlier clips alone takes each pair once and never sets a clip
        // against itself.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(first[i]->Samples(), first[j]->Samples())
                << first[i]->name << " sounds exactly like " << first[j]->name;
    }
}

// The bit pattern of every sample, folded (FNV-1a): a changed sample changes it.
uint64_t Checksum(const std::vector<float>& samples) {
    // The 64-bit FNV starting value, which is also the result for an empty list.
    uint64_t h = 14695981039346656037ull;
    for (float s : samples) {
        uint32_t bits;
        // Copying the bytes is the well-defined way to read a float's bits. It also tells 0.0 from
        // -0.0, which compare equal as floats.
        std::memcpy(&bits, &s, sizeof bits);
        for (int b = 0; b < 4; ++b) {
            // Bytes are taken from the low end by shifting, so the result doesn't depend on the
            // machine's byte order. FNV-1a mixes the byte in before it multiplies; swapping the
            // two steps would give other checksums. The multiplication wraps modulo 2^64, as
            // unsigned arithmetic does.
            h ^= (bits >> (8 * b)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// The limits on notes, voices and rendered samples sit far above what the game's own sounds
// use: every clip of data/sounds.json is made exactly as it was before they existed.
TEST(SoundContent, TheLimitsLeaveEveryShippedSoundAsItWas) {
    struct Expected {
        size_t samples;
        uint64_t checksum;
    };
    // Keyed by clip name, with the exact sample count and checksum. A difference in the last bit
    // of one sample is enough to fail, so a deliberate change to a sound or to the synthesizer's
    // arithmetic means new values here.
    const std::map<std::string, Expected> expected = {
        {"buttonClicked", {2426, 0xcda3ecc4be8442dfull}},
        {"feverPulse", {22050, 0xfb8722b4189ef181ull}},
        {"feverStart", {39690, 0x7f4b2748a965e4e8ull}},
        {"gemCollect", {8820, 0x48990466e64f9fe5ull}},
        {"glassBreak", {22050, 0xc71baca678f16b36ull}},
        {"nonPerfectObstacle_1", {14112, 0xa5770aa8820febb8ull}},
        {"nonPerfectObstacle_2", {14112, 0x15ac38adfad6fc84ull}},
        {"nonPerfectObstacle_3", {14112, 0x8bce6e627d3ccbe9ull}},
        {"onBonusScreenShow", {44100, 0x9ea237f68de4bcb0ull}},
        {"onCollectReward", {22050, 0x843e1032e8790fa8ull}},
        {"onDefeat", {61740, 0x67699d04c41be9c3ull}},
        {"onRevive", {39690, 0x787fe0a2fcdb400bull}},
        {"onStencilExplode_1", {30870, 0x4a8c3cedc5ba7417ull}},
        {"onStencilExplode_2", {30870, 0x57daaff57f29b76bull}},
        {"onSwipe", {10584, 0x09c1d02e9f03e83cull}},
        {"onUnlockItem", {52920, 0xd001ea8821afbce2ull}},
        {"onUnlockObjective", {35280, 0x587d28b831e9ca52ull}},
        {"onVictory", {66150, 0x39cdffa02c94cf18ull}},
        {"onWinGems", {35280, 0xae8f1b77550dceb5ull}},
        {"perfectObstacle", {33075, 0xa3f2c539d76e738full}},
        {"perfectReworkedEndOfLevel", {28665, 0x8fe5026c949c2ffeull}},
    };
    std::vector<AudioClipRef> clips = GameFileSounds().AllClips();
    clips.insert(clips.end(), GameFileLoops().begin(), GameFileLoops().end());
    std::map<std::string, Expected> made;
    for (const AudioClipRef& clip : clips) {
        ASSERT_NE(clip, nullptr);
        made[clip->name] = {clip->Samples().size(), Checksum(clip->Samples())};
    }
    // Equal sizes, together with finding each expected name below, mean the two sets of names are
    // the same. A clip that was added, dropped or given a name already in use shows up here.
    ASSERT_EQ(made.size(), expected.size());
    for (const auto& [name, e] : expected) {
        SCOPED_TRACE(name);
        // Checked before made[name] is read, because operator[] on a map would quietly insert an
        // empty entry for a missing name.
        ASSERT_EQ(made.count(name), 1u);
        EXPECT_EQ(made[name].samples, e.samples);
        EXPECT_EQ(made[name].checksum, e.checksum);
    }
}

// A mistake costs only the voice or clip it is in, and the warning says where it is.
TEST(SoundContent, MistakesInTheFileAreNamedAndCostOnlyTheirPart) {
    struct Case {
        const char* roles;  // the "roles" object; @ stands for a good voice
        const char* warning;
        size_t buttonVoices;  // voices left in buttonClicked (0: no clip)
        size_t explodeClips;  // clips left in onStencilExplode
    };
    const char* goodVoice = R"({"wave": "sine", "freq": 800})";
    // The loss grows with the place of the mistake. A bad voice beside a good one leaves 1 voice;
    // a bad voice on its own leaves none, so the clip goes too. A wrong length or peak takes the
    // clip although its voice is good. In a list role the good clip stays when its neighbour
    // fails. The last case has no mistake in the role it gives and shows the warning for one left
    // out.
    const std::vector<Case> cases = {
        {R"({"buttonClicked": {"length": 0.1, "voices": [{"wave": "sin", "freq": 800}, @]}})",
         "roles.buttonClicked.voices[0].wave: unknown wave \"sin\"", 1, 0},
        {R"({"buttonClicked": {"length": 0.1, "voices": [{"wave": "sine", "notes": ["H4"]}, @]}})",
         "roles.buttonClicked.voices[0].notes[0]: unknown note \"H4\"", 1, 0},
        {R"({"buttonClicked": {"length": 0.1, "voices": [{"wave": "sine"}]}})",
         "roles.buttonClicked.voices[0]: a tone needs notes or freq", 0, 0},
        {R"({"buttonClicked": {"length": 0.1, "voices": [{"wave": "sine", "freq": 800, "decai": 1}]}})",
         "roles.buttonClicked.voices[0].decai: unknown setting", 0, 0},
        {R"({"buttonClicked": {"voices": [@]}})", "roles.buttonClicked.length: missing", 0, 0},
        {R"({"buttonClicked": {"length": 30, "voices": [@]}})",
         "roles.buttonClicked.length: must be between", 0, 0},
        {R"({"buttonClicked": {"length": 0.1, "peak": 1.2, "voices": [@]}})",
         "roles.buttonClicked.peak: must be between", 0, 0},
        {R"({"buttonClicked": [{"length": 0.1, "voices": [@]}]})",
         "roles.buttonClicked: expected an object", 0, 0},
        {R"({"onStencilExplode": {"length": 0.1, "voices": [@]}})",
         "roles.onStencilExplode: expected a list of clips", 0, 0},
        {R"({"onStencilExplode": [{"length": 0.1, "voices": [@]}, {"length": 0.1}]})",
         "roles.onStencilExplode[1].voices: expected a list of voices", 0, 1},
        {R"({"buttonClick": {"length": 0.1, "voices": [@]}})",
         "roles.buttonClick: no such sound role", 0, 0},
        {R"({"buttonClicked": {"length": 0.1, "voices": [@]}})",
         "roles.perfectObstacle: missing; the role plays nothing", 1, 0},
    };
    for (const Case& c : cases) {
        std::string roles = c.roles;
        // Searches from the start after each replacement and ends when no @ is left, which works
        // because the good voice contains none.
        for (size_t at; (at = roles.find('@')) != std::string::npos;)
            roles.replace(at, 1, goodVoice);
        SCOPED_TRACE(roles);
        ScopedLogCapture log;
        const Json file =
            Json::parse(std::string(R"({"sampleRate": 22050, "roles": )") + roles + "}");
        const SoundRecipes recipes = ParseSoundRecipes(file);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("sounds.json: ") + c.warning));
        // recipes.roles runs parallel to GameSoundData::Roles(): 0 is buttonClicked and 9 is
        // onStencilExplode. Reordering the roles means changing these two numbers.
        const auto& button = recipes.roles[0];
        EXPECT_EQ(button.empty() ? 0 : button[0].voices.size(), c.buttonVoices);
        EXPECT_EQ(recipes.roles[9].size(), c.explodeClips);

        // The game still gets an asset: the broken roles are simply silent.
        const GameSoundData sounds = SynthesizeGameSounds(recipes);
        EXPECT_EQ(sounds.buttonClicked != nullptr, c.buttonVoices > 0);
        EXPECT_EQ(sounds.onStencilExplode.size(), c.explodeClips);
        // No case gives perfectObstacle, so it is null each time, including the case whose warning
        // is about it.
        EXPECT_EQ(sounds.perfectObstacle, nullptr);
    }
}

// A handful of bytes can ask for thousands of notes; each limit refuses its part by name and
// costs only that part (a voice, or the whole clip), so the load never stalls.
TEST(SoundContent, EachLimitNamesItsFieldAndCostsOnlyItsPart) {
    const Json good = Json::parse(R"({"wave": "sine", "freq": 800})");
    // A voice with the given number of notes, all of 440 Hz. Notes may be plain frequencies as
    // well as names.
    auto tone = [](size_t notes) {
        return Json{{"wave", "sine"}, {"notes", std::vector<float>(notes, 440.0f)}};
    };
    auto withPartials = [](size_t partials) {
        return Json{{"wave", "sine"},
                    {"freq", 440},
                    {"partials", std::vector<std::vector<float>>(partials, {1.0f, 0.5f})}};
    };
    auto clip = [](float length, Json voices) {
        return Json{{"length", length}, {"voices", std::move(voices)}};
    };
    // At 22,050 Hz a 4 s clip is 88,200 samples, and each note of a chord renders all of them.
    const Json heavy = clip(4, Json::array({tone(11)}));  // 970,200 samples
    // Each role alone is under the limit for one clip, but nine together are not: eight make
    // 7,761,600 samples and the ninth would bring 8,731,800. The names are added in alphabetical
    // order, so onVictory is last whether the JSON object keeps insertion order or sorts its keys.
    Json nineHeavyRoles = Json::object();
    for (const char* role :
         {"buttonClicked", "feverStart", "gemCollect", "glassBreak", "onBonusScreenShow",
          "onCollectReward", "onDefeat", "onRevive", "onVictory"})
        nineHeavyRoles[role] = heavy;

    struct Case {
        Json roles;
        const char* warning;  // after "sounds.json: "; empty: none about the role
        const char* role;     // the role whose first clip is looked at
        size_t voices;        // voices left in that clip; 0: the clip is left out
    };
    // The limits on counts are tried at the highest allowed number and at one more. The short
    // clips have about 2,205 samples, so even 64 notes render some 141,000 and stay far from the
    // limit on samples. Too many notes or partials cost the voice, leaving the good one; too many
    // voices cost the clip, and too many clips the whole list. Twelve notes over 4 s make 12 x
    // 88,200 = 1,058,400 samples, just over the million.
    const std::vector<Case> cases = {
        {{{"buttonClicked", clip(0.1f, Json::array({tone(64), good}))}}, "", "buttonClicked", 2},
        {{{"buttonClicked", clip(0.1f, Json::array({tone(65), good}))}},
         "roles.buttonClicked.voices[0].notes: has 65 notes, at most 64 allowed",
         "buttonClicked",
         1},
        {{{"buttonClicked", clip(0.1f, Json::array({withPartials(16), good}))}},
         "",
         "buttonClicked",
         2},
        {{{"buttonClicked", clip(0.1f, Json::array({withPartials(17), good}))}},
         "roles.buttonClicked.voices[0].partials: has 17 partials, at most 16 allowed",
         "buttonClicked",
         1},
        {{{"buttonClicked", clip(0.1f, std::vector<Json>(16, good))}}, "", "buttonClicked", 16},
        {{{"buttonClicked", clip(0.1f, std::vector<Json>(17, good))}},
         "roles.buttonClicked.voices: has 17 voices, at most 16 allowed",
         "buttonClicked",
         0},
        {{{"onStencilExplode", std::vector<Json>(8, clip(0.1f, Json::array({good})))}},
         "",
         "onStencilExplode",
         1},
        {{{"onStencilExplode", std::vector<Json>(9, clip(0.1f, Json::array({good})))}},
         "roles.onStencilExplode: has 9 clips, at most 8 allowed",
         "onStencilExplode",
         0},
        {{{"buttonClicked", heavy}}, "", "buttonClicked", 1},
        {{{"buttonClicked", clip(4, Json::array({tone(12)}))}},
         "roles.buttonClicked: its notes render 1058400 samples, at most 1000000 allowed",
         "buttonClicked",
         0},
        // Eight heavy clips fit the file's 8,000,000; the ninth (in the file's order) does not.
        {nineHeavyRoles, "", "onRevive", 1},
        {nineHeavyRoles,
         "roles.onVictory: the file's clips would render more than 8000000 samples together; "
         "this one is left out",
         "onVictory", 0},
    };
    for (const Case& c : cases) {
        // The start of the JSON is enough to recognise a case; the nine heavy roles would fill the
        // trace.
        SCOPED_TRACE(c.roles.dump().substr(0, 160));
        ScopedLogCapture log;
        // The rate is fixed here because the limits count samples: at another rate the same
        // lengths would land elsewhere.
        const SoundRecipes recipes =
            ParseSoundRecipes(Json{{"sampleRate", 22050}, {"roles", c.roles}});
        const std::string role = c.role;
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("sounds.json: ") + c.warning));
        } else {
            // The log can't be expected to be empty, since roles left out are warned about and the
            // onRevive case also has onVictory refused. So just messages naming this role are
            // looked for, and the character after the name keeps a longer name with the same
            // beginning from matching.
            for (const LogEntry& e : log.entries())
                for (const char* after : {":", ".", "["})
                    EXPECT_EQ(e.message.find("roles." + role + after), std::string::npos)
                        << e.message;
        }
        // Finds the role's place by name, as recipes.roles has no names of its own to search. A
        // case must name a role that is in Roles(), because the search has no other end.
        size_t index = 0;
        while (GameSoundData::Roles()[index].name != role)
            ++index;
        const auto& clips = recipes.roles[index];
        EXPECT_EQ(clips.empty() ? 0 : clips[0].voices.size(), c.voices);
    }

    ScopedLogCapture log;
    Json loops = Json::object();
    for (int i = 0; i < 9; ++i)
        loops["bed" + std::to_string(i)] = clip(0.1f, Json::array({good}));
    // Nine loops lose the whole section, not just the ninth. Taking one out below brings the other
    // eight back, so the limit itself is allowed.
    EXPECT_EQ(ParseSoundRecipes(Json{{"roles", Json::object()}, {"loops", loops}}).loops.size(),
              0u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "sounds.json: loops: has 9 loops, at most 8 allowed"));
    loops.erase("bed8");
    EXPECT_EQ(ParseSoundRecipes(Json{{"roles", Json::object()}, {"loops", loops}}).loops.size(),
              8u);
}

// The content must be installed before anything is loaded by path. The capture starts after that,
// so the log covers the lookups alone.
TEST(SoundContent, TheGameLoadsTheAssetAndEachClipByResourcePath) {
    InstallSoundContent();
    ScopedLogCapture log;
    const GameSoundData sounds = GameSoundData::Load("Sounds/GameSoundData");
    ASSERT_NE(sounds.perfectObstacle, nullptr);
    EXPECT_EQ(sounds.perfectObstacle->name, "perfectObstacle");
    EXPECT_FALSE(sounds.perfectObstacle->Samples().empty());
    ASSERT_EQ(sounds.nonPerfectObstacle.size(), 3u);
    // Clip names count from 1 and the list from 0, so index 2 holds "nonPerfectObstacle_3".
    EXPECT_EQ(sounds.nonPerfectObstacle[2]->name, "nonPerfectObstacle_3");
    // Made once for the run: a second scene load gets the very same clips.
    EXPECT_EQ(GameSoundData::Load("Sounds/GameSoundData").gemCollect, sounds.gemCollect);

    EXPECT_EQ(AudioResources::Load("Sounds/gemCollect"), sounds.gemCollect);
    EXPECT_EQ(AudioResources::Load("Sounds/onStencilExplode_2"), sounds.onStencilExplode[1]);
    ASSERT_NE(AudioResources::Load("Sounds/feverPulse"), nullptr);
    EXPECT_EQ(AudioResources::Load("Sounds/feverPulse"), GameSoundLoops().at(0));
    // Has to come before the lookups of unknown names, which log a warning on purpose.
    EXPECT_TRUE(log.entries().empty());

    EXPECT_EQ(AudioResources::Load("Sounds/noSuchClip"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Sounds/noSuchClip\""));
    // An unknown asset path still gives a GameSoundData, with this clip null.
    EXPECT_EQ(GameSoundData::Load("Sounds/Other").onVictory, nullptr);
    // The loader is set through a static function and outlives this test, so it is cleared for
    // whatever runs next in the process.
    GameSoundData::SetLoader({});
}

TEST(SoundSynth, NoteNames) {
    // Pitches follow equal temperament from A4 = 440 Hz, a factor of 2^(1/12) for each semitone:
    // C#5 is four above, 440 x 2^(4/12) = 554.365. A result of 0 means the text is no note: an
    // unknown letter, a small letter, a missing octave or one of two digits.
    const std::vector<std::pair<const char*, float>> cases = {
        {"A4", 440.0f},    {"A5", 880.0f},  {"C4", 261.626f}, {"C#5", 554.365f},
        {"Eb3", 155.563f}, {"B0", 30.868f}, {"H4", 0},        {"A", 0},
        {"A10", 0},        {"c4", 0},       {"A#", 0},
    };
    for (const auto& [name, hz] : cases)
        EXPECT_NEAR(NoteFrequency(name), hz, 0.01f) << name;
}

// The recipe's numbers are what the ear gets: a plain tone is at its pitch and ends on time.
TEST(SoundSynth, AToneHasItsPitchLengthAndPeak) {
    SoundRecipe recipe;
    recipe.name = "tone";
    recipe.length = 0.5f;
    recipe.peak = 0.5f;
    SynthVoice voice;
    // At 44,100 samples a second, 441 Hz takes exactly 100 samples a cycle, which makes the count
    // of crossings easy to predict.
    voice.notes = {441};
    voice.noteLength = 0.25f;
    recipe.voices = {voice};
    const int rate = 44100;
    const auto samples = Synthesize(recipe, rate);
    ASSERT_EQ(samples.size(), 22050u);
    const SoundLevels levels = MeasureLevels(samples, rate);
    EXPECT_NEAR(levels.peak, 0.5f, 1e-4f);
    // The note lasts 0.25 s in a clip of 0.5 s, so the second half must be silent.
    EXPECT_NEAR(levels.silentTail, 0.25f, 0.01f);
    int crossings = 0;  // upward zero crossings in the first 0.2 s: 441 Hz gives about 88
    // The window of 8,820 samples ends before the note does at 0.25 s, so it holds nothing but the
    // tone: 88.2 cycles. The tolerance of 1 covers a crossing gained or lost at either edge.
    for (int i = 1; i < rate / 5; ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
    EXPECT_NEAR(crossings, 88, 1);
}

}  // namespace
}  // namespace pp
