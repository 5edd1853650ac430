/*
 * Turns the command line into an AppOptions and holds the help text that describes it.
 * ParseOptions walks the arguments once from left to right, and each value goes through a small
 * strict parser that accepts the whole text or nothing. The first argument that fails ends the
 * walk with a message in the result's error. Rules between options wait until the walk is over, so
 * the order in which the user types them does not matter.
 */
#include "app/slowshot/app_options.h"

#include <charconv>
#include <initializer_list>
#include <string_view>

#include "app/slowshot/script.h"
#include "engine/net/http_client.h"

namespace slowshot::app {
namespace {

// from_chars skips no spaces and accepts no leading plus, and it reports empty text and values too
// large for T as errors. It does stop quietly at the first foreign character, so the end test is
// what refuses "12x". In that case `out` already holds 12, so use it only when this returns true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Splits at the first x: "960x540" gives 960 and 540, while "960x540x2" fails because "540x2" is
// not a number. The range is tested after both sides are stored, so "10x540" returns false with w
// and h already changed.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 && h >= 64 &&
           w <= 8192 && h <= 8192;
}

/// An address of one of `schemes` with something after the scheme.
bool IsAddress(const std::string& text, std::initializer_list<std::string_view> schemes) {
    for (std::string_view scheme : schemes)
        if (text.size() > scheme.size() && engine::HasScheme(text, {scheme})) return true;
    return false;
}

// The comma operator assigns the mode and then yields true as the returned value. The spelling
// must match exactly, case included, and `out` is left alone on a miss.
bool ParseMode(const std::string& text, GameMode& out) {
    if (text == "Normal") return out = GameMode::Normal, true;
    if (text == "Head_Shot") return out = GameMode::Head_Shot, true;
    return false;
}

/// The combinations the options cannot make sense of; empty when there is none.
std::string Conflict(const AppOptions& o) {
    // The tests run in order and the first that matches gives the message, so a line with several
    // conflicts reports one at a time.
    const bool bot = o.autoplay != AppOptions::Autoplay::None;
    // The animation needs no test here, because only the --view-skeleton branch can set it.
    if (!o.viewSkeleton && (!o.viewSkin.empty() || !o.viewWeapon.empty() || o.viewSheet))
        return "--skin, --weapon and --sheet go with --view-skeleton";
    if (o.viewSkeleton && (o.level || o.mode || bot || o.allLevels))
        return "--view-skeleton shows a skeleton, not a level: drop --level, --mode and the autoplay";
    // From here on the rules tie the bot to its levels: it needs exactly one of --level and
    // --all-levels, while --level alone is fine for a human player.
    if (o.allLevels && !bot) return "--all-levels goes with --autoplay or --autoplay-idle";
    if (o.allLevels && o.level) return "--all-levels and --level exclude each other";
    if (bot && !o.level && !o.allLevels) return "the autoplay needs --level N or --all-levels";
    if (bot && o.script) return "--script and the autoplay exclude each other: both would play";
    return {};
}

}  // namespace

// The defaults quoted in this text (960x540, 180 seconds, always) are typed by hand and repeat the
// initialisers of AppOptions, so change both together. A new option needs a line here as well as a
// branch in ParseOptions.
std::string Usage() {
    return "Usage: slowshot [options]\n"
           "  --help               show this help\n"
           "  --headless           run without a window (a fixed 1/60 s per frame)\n"
           "  --verbose            print the developer log too, not only warnings and errors\n"
           "  --frames N           stop after N frames\n"
           "  --screenshot FILE    write the last frame as PNG (works headless too)\n"
           "  --data-dir DIR       keep preferences and saves in DIR\n"
           "  --seed N             seed the random source, for repeatable runs (the autoplay seeds\n"
           "                       it afresh for every level)\n"
           "  --size WxH           window or frame size in pixels (default 960x540)\n"
           "  --tap FRAME          headless: tap the middle of the screen at that frame (repeatable)\n"
           "  --script FILE        play the steps of FILE at their frames (taps, keys, clicks, focus,\n"
           "                       resizes, screenshots; see below); in a window too\n"
           "  --state-log FILE     write a line to FILE at each change of the game state\n"
           "                       (\"state Running\"), as it happens\n"
           "  --view-skeleton NAME [ANIMATION]\n"
           "                       show a skeleton (Skeletons/NAME) playing an animation (default: the\n"
           "                       first of its list); a tap plays the next one\n"
           "  --skin NAME          with --view-skeleton: wear that skin\n"
           "  --weapon ITEM        with --view-skeleton: hold that weapon (WEAPON_...)\n"
           "  --sheet              with --view-skeleton: six moments of the animation side by side\n"
           "  --gizmos             draw the levels' wiring: trigger boxes, zones, the ridden path\n"
           "  --level N            play level N (of --mode) whatever the saved progress, which stays\n"
           "                       as it is\n"
           "  --mode MODE          Normal or Head_Shot (default: the saved mode; Normal with --level)\n"
           "  --autoplay           a bot plays --level N or --all-levels, firing as a careful player\n"
           "                       would; one line per level, exit 0 when every level is won\n"
           "  --autoplay-idle      a bot that only starts the run and never fires: expects every level\n"
           "                       with enemies lost and every level without enemies won, or held by\n"
           "                       a tutorial hint (which waits for a tap)\n"
           "  --all-levels         with the autoplay: every level of --mode, or of both modes\n"
           "  --autoplay-timeout S with the autoplay: a level undecided after S seconds (default 180)\n"
           "                       is reported as a timeout\n"
           "  --remote-config URL  fetch the remote configuration from URL (http, https or file://)\n"
           "                       instead of the build's address\n"
           "  --analytics-url URL  post analytics batches to URL (http or https) instead of the\n"
           "                       build's address\n"
           "  --ads MODE           rewarded videos: always (default; one is ready at once and plays),\n"
           "                       never (none ever loads) or flaky (loads fill and shows fail by\n"
           "                       chance)\n" +
           std::string(ScriptUsage());
}

// `args` must not include the program name, since a word that is no option is refused. On an error
// the options are only partly filled, so test the error before using them. A repeated option
// overwrites its earlier value, except that --tap collects its frames and the two autoplay styles
// refuse each other.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument, whatever it looks like, and moves `i` past it so that the loop
        // does not read the value as an option. When the line ends too early it sets the error
        // itself, which is why callers simply return r on false.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad option later in the line still produces an
            // error beside the help flag.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v)) return r;
            // The comma operator again: the message is stored first, then r is what gets returned.
            // The branches below use the same form.
            if (!ParseNumber(v, n) || n <= 0)
                return r.error = "--frames needs a positive number, not '" + v + "'", r;
            o.frames = n;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            o.dataDir = std::filesystem::path(v);
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(v)) return r;
            // Zero is a valid seed. A minus sign is refused, because from_chars reads one only for
            // signed types.
            if (!ParseNumber(v, n)) return r.error = "--seed needs a number, not '" + v + "'", r;
            o.seed = n;
        } else if (a == "--tap") {
            int64_t n = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, n) || n <= 0)
                return r.error = "--tap needs a frame number, not '" + v + "'", r;
            o.taps.push_back(n);
        } else if (a == "--script") {
            if (!value(v)) return r;
            o.script = std::filesystem::path(v);
        } else if (a == "--state-log") {
            if (!value(v)) return r;
            o.stateLog = std::filesystem::path(v);
        } else if (a == "--view-skeleton") {
            if (!value(v)) return r;
            // rfind with position 0 looks only at the start of the text, so this is a prefix test.
            // It catches a forgotten name, as in "--view-skeleton --sheet", before the next option
            // is taken for it.
            if (v.rfind("--", 0) == 0)
                return r.error = "--view-skeleton needs a skeleton name, not '" + v + "'", r;
            o.viewSkeleton = v;
            // The animation is optional, so the next argument is used up only when it does not
            // start with two dashes. "--view-skeleton Hero run" sets "run", while "--view-skeleton
            // Hero --sheet" leaves the animation empty and the loop reads --sheet as usual.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.viewAnimation = args[++i];
        } else if (a == "--skin") {
            if (!value(o.viewSkin)) return r;
        } else if (a == "--weapon") {
            if (!value(o.viewWeapon)) return r;
        } else if (a == "--sheet") {
            o.viewSheet = true;
        } else if (a == "--gizmos") {
            o.gizmos = true;
        } else if (a == "--level") {
            int32_t n = 0;
            if (!value(v)) return r;
            // The 32-bit type also bounds the number: anything above 2147483647 fails to parse.
            // Whether such a level exists is not checked here.
            if (!ParseNumber(v, n) || n <= 0)
                return r.error = "--level needs a level number (1 or more), not '" + v + "'", r;
            o.level = n;
        } else if (a == "--mode") {
            GameMode mode = GameMode::Normal;
            if (!value(v)) return r;
            if (!ParseMode(v, mode)) return r.error = "--mode needs Normal or Head_Shot, not '" + v + "'", r;
            o.mode = mode;
        } else if (a == "--ads") {
            if (!value(v)) return r;
            const auto mode = ParseVideoMode(v);
            if (!mode) return r.error = "--ads needs never, always or flaky, not '" + v + "'", r;
            o.ads = *mode;
        } else if (a == "--autoplay" || a == "--autoplay-idle") {
            const auto style = a == "--autoplay" ? AppOptions::Autoplay::Fire : AppOptions::Autoplay::Idle;
            // This conflict has to be caught inside the loop: both styles share one field, so by
            // the time Conflict runs the first would have been overwritten. Giving the same style
            // twice is accepted.
            if (o.autoplay != AppOptions::Autoplay::None && o.autoplay != style)
                return r.error = "--autoplay and --autoplay-idle exclude each other", r;
            o.autoplay = style;
        } else if (a == "--all-levels") {
            o.allLevels = true;
        } else if (a == "--autoplay-timeout") {
            int seconds = 0;
            if (!value(v)) return r;
            // Whole seconds only, although the option is stored as a double: "2.5" stops at the
            // point and is refused.
            if (!ParseNumber(v, seconds) || seconds <= 0)
                return r.error = "--autoplay-timeout needs a number of seconds (1 or more), not '" + v + "'",
                       r;
            o.autoplayTimeout = seconds;
        } else if (a == "--remote-config") {
            if (!value(v)) return r;
            if (!IsAddress(v, {"http://", "https://", "file://"}))
                return r.error =
                           "--remote-config needs an http://, https:// or file:// address, not '" + v + "'",
                       r;
            o.remoteConfigUrl = v;
        } else if (a == "--analytics-url") {
            if (!value(v)) return r;
            if (!IsAddress(v, {"http://", "https://"}))
                return r.error = "--analytics-url needs an http:// or https:// address, not '" + v + "'", r;
            o.analyticsUrl = v;
        } else if (a == "--size") {
            if (!value(v)) return r;
            if (!ParseSize(v, o.width, o.height))
                return r.error = "--size needs WxH (64..8192), not '" + v + "'", r;
        } else {
            // Stray values end here too: in "--headless 5" the 5 is reported as an unknown option.
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Reached only when every argument was understood by itself. An empty string from Conflict
    // leaves the error empty, which is how callers recognise success.
    r.error = Conflict(o);
    return r;
}

}  // namespace slowshot::app
