#pragma once
// The three folders the game reads and writes, like a phone's:
//   data              the installed, read-only data (sounds, sprites, screen table, content)
//   streaming assets  the content bundles, inside the data folder by default
//   persistent data   writable and kept between runs (preferences, thumbnails, JSON files)
// Each is chosen, first match wins, from: a setter, a command-line flag (--data-dir,
// --assets-dir, --persistent-dir), an environment variable (TANGRAM_DATA_DIR,
// TANGRAM_STREAMING_ASSETS_DIR, TANGRAM_PERSISTENT_DIR), the default. Paths come without a
// trailing slash so callers can append "/Thumbnail/...". A folder is resolved once and kept
// until reset().
#include <string>

namespace eng {

class Folders {
public:
    // Takes the folder flags ("--data-dir DIR" or "--data-dir=DIR"); other arguments are left
    // for their own readers and argv is not changed.
    static void init(int argc, char** argv);

    // Default: "data" beside the executable, else "<prefix>/share/tangram" for an executable
    // installed in "<prefix>/bin".
    static std::string dataPath();
    // Default: dataPath() + "/StreamingAssets".
    static std::string streamingAssetsPath();
    // Default: $XDG_DATA_HOME/tangram, else $HOME/.local/share/tangram. Created on first use.
    static std::string persistentDataPath();
    // persistentDataPath() + "/prefs.sqlite".
    static std::string preferenceFilePath();

    // Overrides that win over flags and environment; an empty path removes the override.
    static void setDataPath(const std::string& path);
    static void setStreamingAssetsPath(const std::string& path);
    static void setPersistentDataPath(const std::string& path);
    // Where the default data folder is looked for instead of the running executable's folder.
    static void setExecutableDir(const std::string& path);

    // Forgets flags, overrides and resolved folders; the environment is read again.
    static void reset();
};

}  // namespace eng
