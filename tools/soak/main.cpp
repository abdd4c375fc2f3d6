// tangram-soak: plays the real game headless with a random player for a number of events and
// counts the faults it meets. Its last line is "N events, K faults"; the exit status is 0 only
// when K is 0. Without --persistent-dir every run starts on a fresh persistent folder, so the
// first-launch screens come up; the folder is removed at the end unless a fault happened.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/DeviceLanguage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "soak/SoakFaults.h"
#include "soak/SoakGame.h"
#include "soak/SoakPlayer.h"
#include "storage/PlayerFabsDefine.h"

namespace {

// Reads the options, prepares a persistent folder, then drives one game with one random player,
// event by event, and prints a report. The folder and language are set up before the game is
// built, because the game starts from them. The fault recorder is created before the game and
// outlives it, and its count decides both the exit status and whether a temporary folder is
// deleted. Bad arguments or a failed temporary folder end the run with status 2, before any event
// is played.
const char* kUsage =
    "usage: tangram-soak [--events N] [--seed S] [--size WxH] [--brisk] [--render-every N]\n"
    "                    [--trace FROM] [--verbose]\n"
    "                    [--data-dir DIR] [--assets-dir DIR] [--persistent-dir DIR] "
    "[--lang LANG]\n";

struct SoakOptions {
    long long events = 1000;
    unsigned long long seed = 1;
    int renderEvery = 0;
    int width = 750, height = 1334;  // the screen in pixels
    bool verbose = false;
    bool brisk = false;
    // A negative value leaves tracing off; the option itself accepts 0 and up.
    long long traceFrom = -1;
    // True while the run may make, and later delete, its own folder. Naming a folder by argument
    // or environment clears it.
    bool ownFolder = true;
};

// Accepts the text only if all of it is a number within low and high, both included: "12" passes,
// while "12a", an empty text or a leading space fails. On failure out keeps its old value, so
// defaults survive.
template <class T>
bool parseNumber(const char* text, T low, T high, T& out) {
    const char* end = text + std::strlen(text);
    T v{};
    auto [ptr, ec] = std::from_chars(text, end, v);
    if (ec != std::errc() || ptr != end || v < low || v > high) return false;
    out = v;
    return true;
}

bool parse(int argc, char** argv, SoakOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i onto the value, so the loop doesn't read it again as an option. At the end of
        // the line it sets the error and returns null.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--events") {
            const char* v = value();
            // The more exact "needs a value" message, if already set, is kept over the general
            // one. The comma then makes the whole statement return false.
            if (!v || !parseNumber<long long>(v, 0, 1000000000000LL, o.events))
                return error = error.empty() ? "--events: not an event count" : error, false;
        } else if (a == "--seed") {
            const char* v = value();
            if (!v || !parseNumber<unsigned long long>(v, 0, ~0ULL, o.seed))
                return error = error.empty() ? "--seed: not a number" : error, false;
        } else if (a == "--render-every") {
            const char* v = value();
            if (!v || !parseNumber<int>(v, 0, 1000000, o.renderEvery))
                return error = error.empty() ? "--render-every: not a frame count" : error, false;
        } else if (a == "--size") {
            const char* v = value();
            const char* x = v ? std::strchr(v, 'x') : nullptr;
            // For "750x1334" the text before the first x gives the width 750 and the text after it
            // the height 1334. A missing x is refused here as well.
            if (!x || !parseNumber<int>(std::string(v, x).c_str(), 16, 8192, o.width) ||
                !parseNumber<int>(x + 1, 16, 8192, o.height))
                return error = error.empty() ? "--size: not WIDTHxHEIGHT" : error, false;
        } else if (a == "--trace") {
            const char* v = value();
            if (!v || !parseNumber<long long>(v, 0, 1000000000000LL, o.traceFrom))
                return error = error.empty() ? "--trace: not an event number" : error, false;
        } else if (a == "--brisk") {
            o.brisk = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--data-dir" || a == "--assets-dir" || a == "--persistent-dir" ||
                   a == "--lang") {
            // These options are used by the folder and language setup, which gets the same command
            // line. Here their values are only stepped over, so that they don't end up as unknown
            // arguments.
            if (!value()) return false;
            if (a == "--persistent-dir") o.ownFolder = false;
        } else if (a.rfind("--persistent-dir=", 0) == 0) {
            o.ownFolder = false;
        } else if (a.rfind("--data-dir=", 0) == 0 || a.rfind("--assets-dir=", 0) == 0 ||
                   a.rfind("--lang=", 0) == 0) {
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    // Being set is enough, even to an empty text.
    if (std::getenv("TANGRAM_PERSISTENT_DIR")) o.ownFolder = false;
    return true;
}

// mkdtemp replaces the six X characters in place and creates the directory, so the pattern becomes
// the real path. An empty result means failure.
std::string freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tangram-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    std::string error;
    if (!parse(argc, argv, options, error)) {
        std::fprintf(stderr, "tangram-soak: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    eng::Folders::init(argc, argv);
    eng::DeviceLanguage::init(argc, argv);
    std::string folder;
    if (options.ownFolder) {
        folder = freshFolder();
        if (folder.empty()) {
            std::fprintf(stderr, "tangram-soak: no temporary folder could be made\n");
            return 2;
        }
        // Must come before the game is built, or it would start on another folder.
        eng::Folders::setPersistentDataPath(folder);
    }
    // The game's own lines would drown the report; errors still count through the recorder.
    if (!options.verbose) eng::Log::setEcho(false);

    std::printf("tangram-soak: seed %llu, %lld events, %dx%d, persistent folder %s\n", options.seed,
                options.events, options.width, options.height,
                eng::Folders::persistentDataPath().c_str());
    std::fflush(stdout);
    // Declared outside the block below so that it is still alive while the player and the game are
    // destroyed.
    SoakFaults faults;
    faults.installCrashHandlers();
    faults.watchFrames(120);
    long long done = 0;
    int reached = 0;
    {
        // Each seed starts on its own day and hour of 2025.
        const int64_t start = 1735689600 + static_cast<int64_t>(options.seed % 365) * 86400 +
                              static_cast<int64_t>(options.seed % 24) * 3600;
        SoakGame game({options.width, options.height, options.renderEvery, start});
        game.launch();
        SoakPlayer player(game, faults, options.seed, options.brisk);
        if (options.traceFrom >= 0) player.traceFrom(options.traceFrom);
        // The first half plays from a first launch; the second as a player weeks later, with
        // the late screens open (the rotate mode needs 100 puzzles passed).
        const long long veteranAt = options.events >= 1000 ? options.events / 2 : -1;
        for (; done < options.events; ++done) {
            // Set before the event plays, so that a fault met during it falls under its number.
            // Numbers start at 0.
            faults.setEvent(done);
            if (done == veteranAt) player.jumpToVeteran();
            player.play();
        }
        faults.setEvent(done);
        reached = static_cast<int>(player.reached().size());
        std::printf("progress: %d classic and %d rotate puzzles passed\n",
                    PlayerFabsDefine::GetClassicPassedvNum(),
                    PlayerFabsDefine::GetRotatePassedLvNum());
        // Dividing by 3600 turns frames into minutes at 60 frames a second: 7200 frames are 2
        // minutes.
        std::printf("frames: %ld (%.0f min of play), restarts: %d, quits: %d, solves: %d\n",
                    game.frames(), game.frames() / 3600.0, player.restarts(), player.quits(),
                    player.solves());
        std::printf("slowest frame: %.1f ms (%s)\n", player.slowestFrame() * 1000,
                    player.slowestWhere().c_str());
        // What the scene holds at the end: a count that grows with the run would be a leak.
        std::printf("at the end: %zu objects, %zu routines, %zu tweens\n",
                    game.engine().objectCount(), game.engine().runningRoutineCount(),
                    game.engine().activeTweenCount());
        std::string missing;
        // None serves as the number of screens, so it has to stay after the real ones, which must
        // run from 0 without gaps.
        for (int t = 0; t < static_cast<int>(UIPanelType::None); ++t)
            if (!player.reached().count(static_cast<UIPanelType>(t)))
                missing += " " + UIPanelTypeName(static_cast<UIPanelType>(t));
        std::printf("screens reached: %d of %d%s%s\n", reached, static_cast<int>(UIPanelType::None),
                    missing.empty() ? "" : "; not reached:", missing.c_str());
        std::printf("events:");
        for (size_t k = 0; k < player.counts().size(); ++k)
            if (player.counts()[k] > 0)
                std::printf(" %s %lld (%lld frames),",
                            SoakPlayer::name(static_cast<SoakPlayer::Kind>(k)),
                            static_cast<long long>(player.counts()[k]),
                            static_cast<long long>(player.frames()[k]));
        std::printf("\n");
    }
    // Read after the block has closed, so faults recorded while the game shuts down count too.
    const long long count = faults.count();
    // The name is empty when the folder was supplied from outside, and such a folder is never
    // deleted.
    if (!folder.empty()) {
        if (count == 0) {
            std::error_code ec;
            // With the error code a failed removal doesn't throw, and the exit status still
            // depends on the faults alone.
            std::filesystem::remove_all(folder, ec);
        } else {
            std::printf("the persistent folder is kept: %s\n", folder.c_str());
        }
    }
    std::printf("%lld events, %lld faults\n", done, count);
    std::fflush(stdout);
    return count == 0 ? 0 : 1;
}
