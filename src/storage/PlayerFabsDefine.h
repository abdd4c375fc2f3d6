/*
 * Static keys, milestone lists and accessors, with no instance state. Other code may also take a
 * key from here and go to the preference store directly, as GameGuide does with PlayedTutorial, so
 * the accessors are not the only path to the stored values.
 */
#pragma once
// The game's preference keys and the progress reads and writes the screens need. Every value
// lives in the preference store; nothing is cached here.
#include <array>
#include <string>

#include "app/ModeType.h"

class PlayerFabsDefine {
public:
    // The text on the right is what the store is keyed by, so changing even its case ("promptNum",
    // "Voice", "commet") leaves values already saved under the old text unread. The C++ name on
    // the left can change freely.
    static inline const std::string Launched = "Launched";
    static inline const std::string PlayedTutorial = "PlayedTutorial";
    static inline const std::string PromptNum = "promptNum";
    static inline const std::string SkipNum = "skipNum";
    static inline const std::string RecentMode = "recentMode";
    static inline const std::string LastClassicMode = "lastClassicMode";
    static inline const std::string LastClassicLevel = "lastClassicLevel";
    static inline const std::string LastClassicLv = "lastClassicLv";
    static inline const std::string LastRotateLevel = "lastRotateLevel";
    static inline const std::string LastRotateLv = "lastRotateLv";
    static inline const std::string voiceState = "Voice";
    static inline const std::string Commet = "commet";

    // The lists run in ascending order and their sizes are written by hand. A size larger than the
    // list compiles and fills the end with zeros, which would break that order; a size smaller
    // than the list does not compile.
    static constexpr std::array<int, 14> classicValues = {1,  3,   5,   10,  20,   30,   40,
                                                          50, 100, 300, 500, 1000, 2000, 2500};
    static constexpr std::array<int, 11> rotateValues = {1,  3,  5,   10,  20, 30,
                                                         40, 50, 100, 300, 500};
    static constexpr std::array<int, 6> allValues = {100, 300, 500, 1000, 2000, 3000};

    // "Easy-1-1": the state key of one puzzle.
    static std::string LvKey(const std::string& mode, int level, int lv);
    static bool HasLvKey(const std::string& mode, int level, int lv);
    static void SetLvKey(const std::string& mode, int level, int lv, int value);
    static int GetLvKey(const std::string& mode, int level, int lv, int defaultValue);

    static void SetRecentLevelUnlackLv(const std::string& mode, int level, int lv);
    static int GetRecentLevelUnlackLv(const std::string& mode, int level);

    static int GetLevelPassedNum(const std::string& mode, int level);
    static int GetModePassedLvNum(const std::string& mode);
    static int GetClassicPassedvNum();
    static int GetRotatePassedLvNum();
    static int GetAllPassedLvNum();

    static std::string GetLastClassicMode();
    static void SetLastClassicMode(const std::string& mode);
    static int GetLastClassicLevel();
    static void SetLastClassicLevel(int level);
    static int GetLastClassicLv();
    static void SetLastClassicLv(int lv);
    static int GetLastRotateLevel();
    static void SetLastRotateLevel(int level);
    static int GetLastRotateLv();
    static void SetLastRotateLv(int lv);

    static void SetRecentModeyMode(const std::string& mode);
    static ModeType GetRecentModeMode();

    static void SetVoiceState(int state);
    static int GetVoiceState();
};
