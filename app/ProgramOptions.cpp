/*
 * Turns the command line into a ProgramOptions, or into an error text that explains the refusal.
 * Describe binds the options to the fields of one object, with validators that check each text on
 * its own while CLI11 parses. ParseProgramOptions then converts the SDK and language texts, notes
 * which options were really given, refuses combinations that contradict each other and fills in
 * frame counts for screenshots. PrintUsage builds the same parser just for its help text, so the
 * two cannot drift apart.
 */
#include "ProgramOptions.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include <ostream>

namespace pp {
namespace {

// Past this a frame's buffers alone take gigabytes, and no display offers it.
constexpr int kMaxWindowSide = 8192;
// A report's runs: past these the figures stop changing and the machine only thrashes.
constexpr int kMaxReportSeeds = 10000;
constexpr int kMaxReportJobs = 256;

// A whole number from `low` to `high`, with a message a player can act on.
CLI::Validator WholeNumber(long long low, long long high) {
    // The upper limit is left out of the message when it is just the largest int: 1 to 2147483647
    // reads "1 or more", while 1 to 86400 reads "from 1 to 86400". A negative lower limit gets
    // both ends spelled out.
    const std::string range = low >= 0 && high == std::numeric_limits<int>::max()
                                  ? fmt::format("{} or more", low)
                                  : fmt::format("from {} to {}", low, high);
    // The lambda copies range, low and high, since CLI11 calls it long after this function has
    // returned.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            // Parsing into a long long lets 3000000000 reach the range test instead of wrapping.
            // An empty text or one too long for a long long sets ec, and "12abc" leaves ptr short
            // of end, so they are all refused.
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (ec != std::errc{} || ptr != end || value < low || value > high) {
                return fmt::format("needs a whole number {} (got \"{}\")", range, text);
            }
            // CLI11 takes an empty string from a validator as a pass and anything else as the
            // error message.
            return {};
        },
        "");
}

// An empty path would quietly mean "none" (the default folder, no screenshot).
CLI::Validator NotEmpty(const char* what) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            return text.empty() ? fmt::format("needs {}", what) : std::string();
        },
        "");
}

CLI::Validator Fraction() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // Comparing end with the end of the text refuses trailing characters, as in "0.5x".
            // The range test is written as a negated "inside" so that "nan", which strtod accepts,
            // fails it too.
            if (text.empty() || end != text.c_str() + text.size() || !(value >= 0 && value <= 1)) {
                return fmt::format("needs a number from 0 to 1 (got \"{}\")", text);
            }
            return {};
        },
        "");
}

// "F:X:Y": a frame from 0, and two fractions of the window.
bool ParsePress(const std::string& text, ProgramOptions::Press& out) {
    // For "40:0.5:0.9" a is 2 and b is 6, which gives "40", "0.5" and "0.9". A third colon would
    // stay in the last part, where strtod stops at it and the text is refused.
    const size_t a = text.find(':');
    const size_t b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos) return false;
    const std::string frame = text.substr(0, a);
    auto [ptr, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), out.frame);
    if (ec != std::errc{} || ptr != frame.data() + frame.size() || out.frame < 0) return false;
    // Writes v even when it then returns false, so the caller may use out only after ParsePress
    // has returned true.
    auto fraction = [](const std::string& t, float& v) {
        char* end = nullptr;
        const double d = std::strtod(t.c_str(), &end);
        v = static_cast<float>(d);
        return !t.empty() && end == t.c_str() + t.size() && d >= 0 && d <= 1;
    };
    return fraction(text.substr(a + 1, b - a - 1), out.x) && fraction(text.substr(b + 1), out.y);
}

CLI::Validator SdkPolicyText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::string error;
            // The parsed policy is dropped here; ParseProgramOptions parses the same text again to
            // keep it.
            return ParseSdkPolicy(text, error) ? std::string() : error;
        },
        "");
}

// The CSV files are named after the page, so it has to say it is one.
CLI::Validator ReportFileName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::filesystem::path path(text);
            // The comparison is case-sensitive, so "out.HTML" is refused. A bare ".html" is
            // refused as well: std::filesystem takes it all as the stem and sees no extension.
            if (path.extension() != ".html" || path.stem().empty())
                return fmt::format("needs a file name ending in .html (got \"{}\")", text);
            return {};
        },
        "");
}

CLI::Validator LanguageCode() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return LanguageOfCode(text) ? std::string()
                                        : fmt::format("unknown language \"{}\" (there are {})",
                                                      text, LanguageCodes());
        },
        "");
}

// Filled by Describe: the parser and the options it writes into.
void Describe(CLI::App& app, ProgramOptions& options, std::string& sdkText,
              std::string& languageText) {
    // CLI11 keeps references to options, sdkText and languageText, so they must outlive the parse.
    // The options have to hold their defaults already, because capture_default_str copies the
    // current values into the help text at this point.
    app.set_help_flag("-h,--help", "Show this text and exit");
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_flag("--window", options.window,
                 "Open the window (an error when none can open); the default with a display");
    app.add_option("--data-dir", options.dataDir,
                   "Where the save (prefs.db), the log and the SDK files live (default: "
                   "$POSEPASS_DATA_DIR, else $XDG_DATA_HOME/posepass)")
        ->type_name("DIR")
        ->check(NotEmpty("a folder"));
    app.add_option("--frames", options.frames, "Frames to run after loading the level")
        ->type_name("N")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()))
        ->capture_default_str();
    app.add_flag("--autoplay", options.autoplay, "Let the finger bot play");
    app.add_option("--levels", options.levels, "Levels to play with --autoplay")
        ->type_name("N")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()))
        ->capture_default_str();
    app.add_option("--skill", options.skill, "The finger bot's skill, from 0 to 1")
        ->type_name("S")
        ->check(Fraction())
        ->capture_default_str();
    app.add_option("--level-timeout", options.levelTimeout,
                   "With --autoplay, seconds of play after which a level still running counts "
                   "as timed out (the run then exits with 1)")
        ->type_name("S")
        ->check(WholeNumber(1, 86400))
        ->capture_default_str();
    // No default is captured, as having no seed is a state of its own: RunAutoplayJob then seeds
    // from the time of day, and a report starts from 1.
    app.add_option("--seed", options.seed, "Seed of the finger bot's generator")
        ->type_name("K")
        ->check(WholeNumber(std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max()));
    app.add_option("--screenshot", options.screenshot,
                   "In the window, save frame N (--frames, default 30) as a PNG and quit")
        ->type_name("FILE")
        ->check(NotEmpty("a file name"));
    app.add_option("--loading-screenshot", options.loadingScreenshot,
                   "In the window, save the loading screen as a PNG once its bar is half full "
                   "(the bar shows with the remote switch DynamicLoading)")
        ->type_name("FILE")
        ->check(NotEmpty("a file name"));
    // These names must match the constants in EndScreenShowcase, which compares the text as it is
    // and ends no level for a name it does not know.
    app.add_option("--end-screen", options.endScreen,
                   "In the window, end the run 1.25 s after the tap into that offer: multiplier "
                   "(won with 12 gems), revive (the character falls) or bonus (won on a level "
                   "where a bonus level falls due, then Next)")
        ->type_name("NAME")
        ->check(CLI::IsMember({"multiplier", "revive", "bonus"}));
    app.add_option_function<std::vector<std::string>>(
           "--press",
           [&options](const std::vector<std::string>& texts) {
               // CLI11 runs the check on the texts before it calls this, so the ignored result of
               // ParsePress is true here. The presses keep the order of the command line.
               for (const std::string& text : texts) {
                   ProgramOptions::Press p;
                   ParsePress(text, p);  // checked below
                   options.presses.push_back(p);
               }
           },
           "In the window, tap at X, Y (fractions of the window across and down) before "
           "frame F and lift a frame later; may be given several times")
        ->type_name("F:X:Y")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                ProgramOptions::Press p;
                return ParsePress(text, p)
                           ? std::string()
                           : fmt::format("needs F:X:Y, e.g. 40:0.5:0.9 (got \"{}\")", text);
            },
            ""));
    // The same names are spelled out as constants in PanelShowcase; a panel added there must be
    // added to this list too, or the parser refuses it.
    app.add_option("--show", options.show,
                   "In the window, open that panel over the start screen: settings, confirm (the "
                   "yes/no question) or debug-overlay (frame rate and quality; development "
                   "builds, where key D toggles it)")
        ->type_name("PANEL")
        ->check(CLI::IsMember({"settings", "confirm", "debug-overlay"}));
    app.add_option("--shop", options.shop,
                   "In the window, open the shop from the start screen's button (shown from the "
                   "second level with the remote switch SkinShopClassic); buy also presses its "
                   "buy-random button half a second later")
        ->type_name("ACTION")
        ->check(CLI::IsMember({"open", "buy"}));
    // The lowest value allowed is 1, so giving this option makes the test in WantsWindow true.
    app.add_option("--bench-frames", options.benchFrames,
                   "In the window, time N frames of a running level and N empty frames, and print "
                   "the figures (with the cold start and peak memory) as JSON")
        ->type_name("N")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()));
    // Goes into a plain string first; ParseProgramOptions turns it into options.sdk only when the
    // option was given.
    app.add_option("--sdk", sdkText,
                   "What the simulated SDK answers about rewarded videos: rewarded=ready|none "
                   "(whether one is ever available), watch=full|skip (watched to the end, or "
                   "closed early); default rewarded=ready,watch=full")
        ->type_name("POLICY")
        ->check(SdkPolicyText());
    app.add_option("--report", options.report,
                   "With --autoplay, play the levels once per seed (--seeds), each run from a "
                   "fresh save, and write a balancing report: an HTML page FILE with its figures "
                   "as CSV beside it (FILE without .html, then -levels.csv, -chests.csv, -mix.csv)")
        ->type_name("FILE.html")
        ->check(ReportFileName());
    app.add_option("--seeds", options.seeds,
                   "With --report, the number of runs: the bot's seeds are --seed (default 1), "
                   "--seed + 1, ...")
        ->type_name("K")
        ->check(WholeNumber(1, kMaxReportSeeds))
        ->capture_default_str();
    // Has no captured default: ReportFault takes a set value as proof that the option was given.
    app.add_option("--jobs", options.jobs,
                   "With --report, runs played at once, each in a process of its own (default: "
                   "one per processor)")
        ->type_name("J")
        ->check(WholeNumber(1, kMaxReportJobs));
    app.add_option("--lang", languageText,
                   fmt::format("Show the texts and fonts of this language instead of the "
                               "system's: {}",
                               LanguageCodes()))
        ->type_name("CODE")
        ->check(LanguageCode());
    app.add_option("--width", options.width,
                   "Window width in pixels (a shown window is fitted to the screen)")
        ->type_name("W")
        ->check(WholeNumber(1, kMaxWindowSide))
        ->capture_default_str();
    app.add_option("--height", options.height,
                   "Window height in pixels (a shown window is fitted to the screen)")
        ->type_name("H")
        ->check(WholeNumber(1, kMaxWindowSide))
        ->capture_default_str();
}

constexpr const char* kDescription =
    "Pose Pass. With a display it opens the game's window. Without one (or with --headless) it\n"
    "taps the start screen, runs N frames at 60 frames per second of game time and prints a\n"
    "one-line JSON summary.";

// Why the report's options do not go together, or nullptr.
const char* ReportFault(const ProgramOptions& options, bool dataDirGiven, bool wantsWindow) {
    // Without a report only its helper options can be at fault. The seed count carries a default,
    // so its value cannot show whether it was typed, and seedsGiven is asked instead.
    if (options.report.empty()) {
        if (options.seedsGiven) return "--seeds needs --report";
        if (options.jobs) return "--jobs needs --report";
        return nullptr;
    }
    // The first fault found is the one reported, so a command line with several shows them one at
    // a time.
    if (!options.autoplay) return "--report needs --autoplay";
    if (wantsWindow) return "--report plays headless: it cannot open a window";
    if (options.framesGiven) return "--report plays levels (--levels), not a number of frames";
    if (dataDirGiven) return "--report plays each run from a fresh save of its own: no --data-dir";
    // The runs' seeds are --seed, --seed + 1, ...: each must still be a seed.
    if (options.seed && static_cast<long long>(*options.seed) + options.seeds - 1 > INT32_MAX)
        return "--seed and --seeds: the last run's seed would pass 2147483647";
    // A seed of 2147483647 gets this far with one run and is refused with two; the sum is made in
    // long long so that it cannot overflow an int. Without --seed the runs start at 1 and end at
    // 10000 at most, well inside the range.
    return nullptr;
}

}  // namespace

// True when the options make sense only with a window. RunProgram then opens one even with
// --autoplay, and exits with 1 instead of falling back to a headless run when none can open. A new
// option that needs the window has to be added here.
bool WantsWindow(const ProgramOptions& options) {
    return options.window || !options.screenshot.empty() || options.benchFrames ||
           !options.endScreen.empty() || !options.show.empty() || !options.presses.empty() ||
           !options.shop.empty() || !options.loadingScreenshot.empty();
}

// Returns nullopt with the reason in error when the arguments are refused. The steps after the
// parse depend on their order: framesGiven and seedsGiven must be set before ReportFault reads
// them, and the frame defaults come last because they set framesGiven themselves.
std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
    ProgramOptions options;
    std::string sdkText, languageText;
    CLI::App app(kDescription, "posepass");
    Describe(app, options, sdkText, languageText);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // CallForHelp derives from ParseError, so its handler has to come first; the other way round,
    // --help would end as a usage error.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // A fresh object carries nothing over from the arguments already read; RunProgram prints
        // the usage for it and returns 0.
        ProgramOptions help;
        help.help = true;
        return help;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return std::nullopt;
    }
    // The frame count has a default, so only the parser knows whether it was typed. RunProgram
    // relies on this: without a window, a run with neither --frames nor --headless becomes an
    // autoplay.
    options.framesGiven = app.count("--frames") > 0;
    // Without --sdk the policy stays empty, and RunHeadless puts a default SdkPolicy in its place.
    if (app.count("--sdk") > 0) {
        options.sdk = ParseSdkPolicy(sdkText, error);  // checked above
        if (!options.sdk) return std::nullopt;
    }
    if (app.count("--lang") > 0) options.language = LanguageOfCode(languageText);  // checked
    const bool wantsWindow = WantsWindow(options);
    // Plain --window is caught here as well, since WantsWindow counts it.
    if (options.headless && wantsWindow) {
        error = "--headless cannot open a window, take a screenshot or time frames";
        return std::nullopt;
    }
    options.seedsGiven = app.count("--seeds") > 0;
    if (const char* fault = ReportFault(options, app.count("--data-dir") > 0, wantsWindow)) {
        error = fault;
        return std::nullopt;
    }
    // With --loading-screenshot alone the run gets 1 frame; with --screenshot beside it this block
    // is passed over and the next one gives 30. A typed --frames wins over both.
    if (!options.loadingScreenshot.empty() && options.screenshot.empty() && !options.framesGiven) {
        options.frames = 1;  // the loading screen is the picture; one frame of the game after
        options.framesGiven = true;
    }
    // Setting framesGiven makes the filled-in count look typed to the code that reads the options
    // later.
    if (!options.screenshot.empty() && !options.framesGiven) {
        options.frames = 30;
        options.framesGiven = true;
    }
    return options;
}

// Nothing is parsed here: the options object only supplies the default values that the help text
// shows.
void PrintUsage(std::ostream& out) {
    ProgramOptions options;
    std::string sdkText, languageText;
    CLI::App app(kDescription, "posepass");
    Describe(app, options, sdkText, languageText);
    out << app.help();
}

}  // namespace pp
