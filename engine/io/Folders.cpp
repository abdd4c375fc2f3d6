/*
 * Works out where the data, streaming assets and persistent folders are, and keeps each answer
 * until a setting changes. One State behind a mutex holds a Slot per folder: init() and the
 * setters fill in flag values and overrides, and the getters hand a slot to resolve(), which takes
 * the first non-empty source and caches it. Each change drops all three cached results, not just
 * its own. resolve() and dataLocked() run with the mutex already held.
 */
#include "engine/io/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Sources for one folder. An empty override or fromFlag means not given; resolved has a value once
// a getter has chosen a path.
struct Slot {
    Slot(const char* flagName, const char* envName) : flag(flagName), env(envName) {}
    const char* flag;
    const char* env;
    std::string override;
    std::string fromFlag;
    std::optional<std::string> resolved;
};

struct State {
    std::mutex mutex;
    Slot data{"--data-dir", "TANGRAM_DATA_DIR"};
    Slot assets{"--assets-dir", "TANGRAM_STREAMING_ASSETS_DIR"};
    Slot persistent{"--persistent-dir", "TANGRAM_PERSISTENT_DIR"};
    std::string exeDir;

    // All three go together because the streaming assets default is built from the data folder: a
    // new data path would otherwise leave the old "/StreamingAssets" path in use.
    void forgetResolved() {
        data.resolved.reset();
        assets.resolved.reset();
        persistent.resolved.reset();
    }
};

// A function-local static is built on first call, so the folders can be asked for during static
// initialisation too.
State& state() {
    static State s;
    return s;
}

// Absolute, normalised, no trailing slash: callers append "/name" to it.
std::string plain(const std::string& path) {
    // Empty stays empty instead of becoming the current folder; the setters depend on this to
    // remove an override.
    if (path.empty()) return path;
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    // Normalising "/srv/game/../data/" gives "/srv/data/" with its slash kept, so the loop strips
    // it. A lone "/" is left as it is.
    std::string out = p.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string executableDir(const State& s) {
    if (!s.exeDir.empty()) return s.exeDir;
    std::error_code ec;
    // The link names the running binary itself, so the result does not depend on the current
    // folder or on how the program was started.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        Log::warning("Folders: cannot find the executable (/proc/self/exe: " + ec.message() +
                     "); looking for data in the current folder");
        return plain(".");
    }
    return exe.parent_path().string();
}

// For an executable in /opt/app/bin this tries /opt/app/bin/data, then /opt/app/share/tangram.
// When neither is a folder the first path is still returned, so callers can receive a path that
// does not exist.
std::string defaultDataPath(const State& s) {
    fs::path exeDir = executableDir(s);
    fs::path beside = exeDir / "data";
    fs::path installed = exeDir.parent_path() / "share" / "tangram";
    std::error_code ec;
    if (fs::is_directory(beside, ec)) return plain(beside.string());
    if (fs::is_directory(installed, ec)) return plain(installed.string());
    Log::warning("Folders: no data folder at " + beside.string() + " or " + installed.string() +
                 "; using " + beside.string());
    return plain(beside.string());
}

std::string defaultPersistentPath() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    std::string xdg = envValue("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return plain(xdg + "/tangram");
    std::string home = envValue("HOME");
    if (home.empty()) {
        // The password database still knows the home folder when the environment lacks HOME, as it
        // may for a service.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (!home.empty()) return plain(home + "/.local/share/tangram");
    std::error_code ec;
    std::string fallback = (fs::temp_directory_path(ec) / "tangram").string();
    Log::error("Folders: neither XDG_DATA_HOME nor HOME is set; keeping data in " + fallback);
    return plain(fallback);
}

// Picks override, then flag, then environment, then default. The default is a callable so that its
// disk checks and warnings happen only when nothing else was given. The returned reference points
// into the slot and holds until forgetResolved(), so the public getters copy it before they
// unlock.
template <class Default>
const std::string& resolve(Slot& slot, Default makeDefault) {
    if (slot.resolved) return *slot.resolved;
    std::string env = envValue(slot.env);
    if (!slot.override.empty())
        slot.resolved = slot.override;
    else if (!slot.fromFlag.empty())
        slot.resolved = slot.fromFlag;
    else if (!env.empty())
        slot.resolved = plain(env);
    else
        slot.resolved = makeDefault();
    return *slot.resolved;
}

// Lets streamingAssetsPath() reach the data folder while it holds the mutex; calling dataPath()
// there would lock the same non-recursive mutex twice.
const std::string& dataLocked(State& s) {
    return resolve(s.data, [&] { return defaultDataPath(s); });
}

void setSlot(Slot State::*slot, const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    (s.*slot).override = plain(path);
    s.forgetResolved();
}

}  // namespace

void Folders::init(int argc, char** argv) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // The inner loop tries one argument against each slot's flag; break ends the search for
        // this argument, continue tries the next slot. When a flag is repeated, its last non-empty
        // value stays.
        for (Slot* slot : {&s.data, &s.assets, &s.persistent}) {
            std::string_view flag = slot->flag;
            std::string value;
            if (arg == flag) {
                if (i + 1 >= argc) {
                    Log::warning("Folders: " + std::string(flag) + " needs a folder; ignored");
                    break;
                }
                // Advancing i consumes the value, so the outer loop does not read it as a flag of
                // its own.
                value = argv[++i];
            } else if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag &&
                       arg[flag.size()] == '=') {
                // For "--data-dir=/srv/x" the flag is 10 characters, '=' is at index 10 and the
                // value starts at 11. "--data-dirs" matches neither form and is passed over.
                value = arg.substr(flag.size() + 1);
            } else {
                continue;
            }
            if (value.empty())
                Log::warning("Folders: " + std::string(flag) +
                             " was given an empty folder; ignored");
            else
                slot->fromFlag = plain(value);
            break;
        }
    }
    s.forgetResolved();
}

std::string Folders::dataPath() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return dataLocked(s);
}

std::string Folders::streamingAssetsPath() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return resolve(s.assets, [&] { return dataLocked(s) + "/StreamingAssets"; });
}

std::string Folders::persistentDataPath() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Must be read before resolve() fills the slot. It limits folder creation to once per
    // resolution; on failure the error is logged and the path is returned anyway.
    bool fresh = !s.persistent.resolved;
    const std::string& path = resolve(s.persistent, defaultPersistentPath);
    if (fresh) {
        std::error_code ec;
        fs::create_directories(path, ec);
        if (ec)
            Log::error("Folders: cannot create the persistent data folder " + path + ": " +
                       ec.message());
    }
    return path;
}

std::string Folders::preferenceFilePath() { return persistentDataPath() + "/prefs.sqlite"; }

void Folders::setDataPath(const std::string& path) { setSlot(&State::data, path); }
void Folders::setStreamingAssetsPath(const std::string& path) { setSlot(&State::assets, path); }
void Folders::setPersistentDataPath(const std::string& path) { setSlot(&State::persistent, path); }

void Folders::setExecutableDir(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.exeDir = plain(path);
    s.forgetResolved();
}

// The environment needs no clearing because resolve() reads it afresh whenever a slot has no
// cached path.
void Folders::reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    for (Slot* slot : {&s.data, &s.assets, &s.persistent}) {
        slot->override.clear();
        slot->fromFlag.clear();
    }
    s.exeDir.clear();
    s.forgetResolved();
}

}  // namespace eng
