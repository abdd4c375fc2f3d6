/*
 * Player progress and last selections are kept as flat string keys in the shared preference store,
 * with no copy held here. A puzzle's state is under "mode-level-lv" and a pack's most recent
 * puzzle under "mode-level". Passed totals are not stored: each request counts them again from the
 * puzzle keys, pack by pack, then mode by mode.
 */
#include "storage/PlayerFabsDefine.h"

#include "engine/io/PrefStore.h"

namespace {
eng::PrefStore& store() { return eng::PrefStore::instance(); }
// These names are part of the stored keys, so changing a spelling would cut off the progress saved
// under it. GetClassicPassedvNum counts only the modes listed here.
const char* const kClassicModes[] = {"Easy", "Medium", "Hard", "Expert", "Master"};
}  // namespace

// For example, mode "Easy", level 3 and lv 12 give "Easy-3-12". GetLevelPassedNum builds the same
// format by hand, so the two must change together.
std::string PlayerFabsDefine::LvKey(const std::string& mode, int level, int lv) {
    return mode + "-" + std::to_string(level) + "-" + std::to_string(lv);
}

bool PlayerFabsDefine::HasLvKey(const std::string& mode, int level, int lv) {
    return store().hasKey(LvKey(mode, level, lv));
}

void PlayerFabsDefine::SetLvKey(const std::string& mode, int level, int lv, int value) {
    // Both numbers start at 1 and include their upper limit; a write outside the range is dropped
    // silently.
    if (lv < 1 || lv > kPuzzlesPerPack || level < 1 || level > kPacksPerMode) return;
    std::string key = LvKey(mode, level, lv);
    // The first time a puzzle is stored with 0, it becomes the pack's most recent one; storing 0
    // again does not move that marker. The check must precede setInt, after which the key would
    // exist.
    if (value == 0 && !store().hasKey(key)) SetRecentLevelUnlackLv(mode, level, lv);
    store().setInt(key, value);
}

int PlayerFabsDefine::GetLvKey(const std::string& mode, int level, int lv, int defaultValue) {
    return store().getInt(LvKey(mode, level, lv), defaultValue);
}

void PlayerFabsDefine::SetRecentLevelUnlackLv(const std::string& mode, int level, int lv) {
    store().setInt(mode + "-" + std::to_string(level), lv);
}

int PlayerFabsDefine::GetRecentLevelUnlackLv(const std::string& mode, int level) {
    int v = store().getInt(mode + "-" + std::to_string(level), 0);
    // Values from 1 to 100 and the special value -1 are returned as stored; anything else becomes
    // 100. A pack with no entry reads as 0 and so also gives 100.
    return (v >= 1 && v <= 100) || v == -1 ? v : 100;
}

int PlayerFabsDefine::GetLevelPassedNum(const std::string& mode, int level) {
    // Key strings are built once per pack prefix; this runs 2500 times per screen refresh.
    std::string key = mode + "-" + std::to_string(level) + "-";
    const size_t prefix = key.size();
    int passed = 0;
    for (int lv = 1; lv <= kPuzzlesPerPack; ++lv) {
        // Cuts the previous number off: "Easy-3-9" shrinks to the 7 characters "Easy-3-" before
        // "10" is added.
        key.resize(prefix);
        key += std::to_string(lv);
        // Only a stored 1 counts as passed; a missing key reads as -1 and a stored 0 is skipped
        // too.
        if (store().getInt(key, -1) == 1) ++passed;
    }
    return passed;
}

int PlayerFabsDefine::GetModePassedLvNum(const std::string& mode) {
    int sum = 0;
    for (int level = 1; level <= kPacksPerMode; ++level) sum += GetLevelPassedNum(mode, level);
    return sum;
}

int PlayerFabsDefine::GetClassicPassedvNum() {
    int sum = 0;
    for (auto* mode : kClassicModes) sum += GetModePassedLvNum(mode);
    return sum;
}

int PlayerFabsDefine::GetRotatePassedLvNum() { return GetModePassedLvNum("Rotate"); }

int PlayerFabsDefine::GetAllPassedLvNum() {
    return GetClassicPassedvNum() + GetRotatePassedLvNum();
}

std::string PlayerFabsDefine::GetLastClassicMode() {
    return store().getString(LastClassicMode, "Easy");
}
void PlayerFabsDefine::SetLastClassicMode(const std::string& mode) {
    store().setString(LastClassicMode, mode);
}
// A result of 0 can mean that nothing was saved, as it lies below the numbering from 1 that
// SetLvKey accepts.
int PlayerFabsDefine::GetLastClassicLevel() { return store().getInt(LastClassicLevel, 0); }
void PlayerFabsDefine::SetLastClassicLevel(int level) { store().setInt(LastClassicLevel, level); }
int PlayerFabsDefine::GetLastClassicLv() { return store().getInt(LastClassicLv, 0); }
void PlayerFabsDefine::SetLastClassicLv(int lv) { store().setInt(LastClassicLv, lv); }
int PlayerFabsDefine::GetLastRotateLevel() { return store().getInt(LastRotateLevel, 0); }
void PlayerFabsDefine::SetLastRotateLevel(int level) { store().setInt(LastRotateLevel, level); }
int PlayerFabsDefine::GetLastRotateLv() { return store().getInt(LastRotateLv, 0); }
void PlayerFabsDefine::SetLastRotateLv(int lv) { store().setInt(LastRotateLv, lv); }

void PlayerFabsDefine::SetRecentModeyMode(const std::string& mode) {
    store().setString(RecentMode, mode);
}

ModeType PlayerFabsDefine::GetRecentModeMode() {
    // Stored text that ParseModeType does not recognise gives ModeType::None, the same as when
    // nothing is stored.
    return ParseModeType(store().getString(RecentMode, "None")).value_or(ModeType::None);
}

void PlayerFabsDefine::SetVoiceState(int state) { store().setInt(voiceState, state); }
int PlayerFabsDefine::GetVoiceState() { return store().getInt(voiceState, 0); }
