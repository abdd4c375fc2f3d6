#pragma once
// Resources loaded by path, like a phone engine's: text assets ("UIPanelType"), audio clips
// ("Sounds/put") and sprites ("Sprites/lock"). Texts registered in memory win over files;
// files are looked up under the application data folder.
#include <optional>
#include <string>

namespace eng {

class Resources {
public:
    // A text resource: a registered text, else data/Resources/<path>.json, .txt or <path>.
    static std::optional<std::string> loadText(const std::string& path);
    static void addText(const std::string& path, std::string text);
    static void removeText(const std::string& path);
    // The file of an audio clip: data/<path>.ogg where the data folder has one (the browser
    // site ships its sounds compressed), else data/<path>.wav.
    static std::string audioClipFile(const std::string& path);
    // The file of a sprite: data/<path>.png.
    static std::string spriteFile(const std::string& path);
    static void reset();
};

// Reads a whole file; nothing when it does not exist or cannot be read.
std::optional<std::string> readFile(const std::string& path, std::string* error = nullptr);
// Writes a whole file, replacing it (through a temporary file and a rename, so a crash
// never leaves half a file). False with a reason on failure.
bool writeFileAtomic(const std::string& path, const std::string& bytes,
                     std::string* error = nullptr);

}  // namespace eng
