// The preference store's file: the bytes become the store file, which is opened and read
// (every key the game uses, as each type), then written once. The store is closed and its files
// removed after each input.
#include <filesystem>

#include "engine/io/PrefStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static const std::string folder = fuzz::scratchDir() + "/store";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    const std::string file = folder + "/prefs.sqlite";
    if (!fuzz::writeFile(file, data, size)) fuzz::broken("cannot write " + file);
    {
        eng::PrefStore store;
        store.open(file);
        for (const char* key : {"a", "Level", "music", "AD_DIST_SAVE", ""}) {
            (void)store.getInt(key);
            (void)store.getFloat(key);
            (void)store.getString(key);
            (void)store.hasKey(key);
        }
        store.setInt("written", 1);
        if (store.getInt("written") != 1) fuzz::broken("a written value is not read back");
    }
    return 0;
}
