// Values, types, deletion and persistence of the preference store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "io/TempDir.h"

namespace {

using eng::PrefStore;
using Value = std::variant<int, float, std::string>;

// Writes values of the three supported types to a preference store and checks what comes back,
// both from the open store and from a second one that reads the same file. A variant carries a
// value with its type, so put() can choose the setter and expectHolds() can check the matching
// getter along with the two others. Most of the persistence tests end a scope to destroy the first
// store and then open the file again, which rules out values that were just held in memory. The
// remaining tests cover defaults, switching files, use without a file and the shared instance.
void put(PrefStore& store, const std::string& key, const Value& value) {
    // A variant holds one alternative at a time, so exactly one of the three pointers is non-null
    // and one setter runs.
    if (auto* i = std::get_if<int>(&value)) store.setInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

// Plain == is not enough here: NaN differs even from itself, and -0.0f == 0.0f is true although
// the sign was lost. Two NaNs count as the same whatever their bits are.
bool sameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// Checks the key reads back as `value` with its own type and as the default with the others.
void expectHolds(const PrefStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_TRUE(store.hasKey(key));
    // The defaults 12345, 9.5f and "fallback" occur in none of the test values, so a returned
    // default cannot pass for a stored value. For a key holding the int 1, getFloat must give 9.5f
    // and not 1.0f: types are not converted.
    if (auto* i = std::get_if<int>(&value)) {
        EXPECT_EQ(store.getInt(key, 12345), *i);
    } else {
        EXPECT_EQ(store.getInt(key, 12345), 12345);
    }
    if (auto* f = std::get_if<float>(&value)) {
        EXPECT_TRUE(sameFloat(store.getFloat(key, 9.5f), *f)) << store.getFloat(key);
    } else {
        EXPECT_EQ(store.getFloat(key, 9.5f), 9.5f);
    }
    if (auto* s = std::get_if<std::string>(&value)) {
        EXPECT_EQ(store.getString(key, "fallback"), *s);
    } else {
        EXPECT_EQ(store.getString(key, "fallback"), "fallback");
    }
}

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.ok()); }
    // Runs before the members are destroyed, so a process-wide store that a test left open is
    // dropped while dir still exists.
    void TearDown() override { eng::Instances::resetAll(); }

    // Must be declared before file, whose initialiser uses it; members are initialised in order of
    // declaration.
    iotest::TempDir dir;
    std::string file = dir / "prefs.sqlite";
};

struct RoundTripCase {
    std::string key;
    Value value;
};

// Holds the edges of each type: integer limits, the smallest denormal, infinity, negative zero and
// NaN, which SQLite turns into NULL when it is bound as a plain REAL. Strings with an embedded nul
// are given an explicit length, such as 3 for "a\0b", because the constructor would otherwise stop
// at the nul and the case would test nothing.
const std::vector<RoundTripCase>& roundTripCases() {
    static const std::vector<RoundTripCase> cases = {
        {"Easy-1-1", 1},
        {"Rotate-5-100", 0},
        {"negative", -1},
        {"int max", std::numeric_limits<int>::max()},
        {"int min", std::numeric_limits<int>::min()},
        {"fraction", 0.1f},
        {"negative zero", -0.0f},
        {"float max", std::numeric_limits<float>::max()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"recentMode", std::string("None")},
        {"empty string", std::string()},
        {"chinese", std::string("关卡 一")},
        {"embedded nul", std::string("a\0b", 3)},
        {"long", std::string(200000, 'x')},
        // Keys and values reach SQL only as bound parameters.
        {"it's", std::string("'); DROP TABLE prefs; --")},
        {"'; DELETE FROM prefs; --", 7},
        {"", std::string("empty key")},
        {std::string("nul\0key", 7), 8},
        {"键", 2.5f},
    };
    return cases;
}

TEST_F(PrefStoreTest, EveryTypeRoundTripsInMemoryAndThroughTheFile) {
    {
        PrefStore store;
        ASSERT_TRUE(store.open(file));
        EXPECT_EQ(store.path(), file);
        for (auto& c : roundTripCases()) put(store, c.key, c.value);
        // A separate loop after all the writes, so that a key which overwrote or removed another
        // one is noticed.
        for (auto& c : roundTripCases()) expectHolds(store, c.key, c.value);
    }
    // The first store was destroyed at the end of its scope without close(), so destruction alone
    // has to leave a complete file.
    PrefStore reopened;
    ASSERT_TRUE(reopened.open(file));
    for (auto& c : roundTripCases()) expectHolds(reopened, c.key, c.value);
    EXPECT_FALSE(reopened.hasKey("Easy-1-2"));
}

TEST_F(PrefStoreTest, AbsentKeysGiveTheCallersDefault) {
    PrefStore store;
    ASSERT_TRUE(store.open(file));
    store.setInt("present", 5);
    // Without a second argument the defaults are 0, 0.0f and the empty string.
    EXPECT_EQ(store.getInt("Easy-1-2"), 0);
    EXPECT_EQ(store.getInt("Easy-1-2", -1), -1);
    EXPECT_EQ(store.getFloat("volume"), 0.0f);
    EXPECT_EQ(store.getFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(store.getString("lastClassicMode"), "");
    EXPECT_EQ(store.getString("lastClassicMode", "Easy"), "Easy");
    EXPECT_FALSE(store.hasKey("Easy-1-2"));
    // A near miss of a present key is still absent.
    EXPECT_EQ(store.getInt("present ", -1), -1);
    // Keys are case-sensitive.
    EXPECT_EQ(store.getInt("Present", -1), -1);
}

TEST_F(PrefStoreTest, WritingAnotherTypeReplacesTheValue) {
    const std::vector<std::pair<Value, Value>> cases = {
        {1, 2.5f},
        {1, std::string("one")},
        {2.5f, 3},
        {2.5f, std::string("two")},
        {std::string("three"), 4},
        {std::string("three"), 4.5f},
        {7, 8},
    };
    {
        PrefStore store;
        ASSERT_TRUE(store.open(file));
        for (size_t i = 0; i < cases.size(); ++i) {
            // Each pair has its own key, so a value left by one pair cannot hide a fault in the
            // next.
            std::string key = "key" + std::to_string(i);
            put(store, key, cases[i].first);
            put(store, key, cases[i].second);
            // This also checks that the old type is gone: after 1 is replaced by 2.5f, getInt must
            // give its default and not 1.
            expectHolds(store, key, cases[i].second);
        }
    }
    // Repeats the checks from the file, where a leftover entry of the old type would show up after
    // loading.
    PrefStore reopened;
    ASSERT_TRUE(reopened.open(file));
    for (size_t i = 0; i < cases.size(); ++i)
        expectHolds(reopened, "key" + std::to_string(i), cases[i].second);
}

TEST_F(PrefStoreTest, DeletionIsPersisted) {
    {
        PrefStore store;
        ASSERT_TRUE(store.open(file));
        store.setInt("Easy-1-1", 1);
        store.setString("recentMode", "Easy");
        store.setFloat("volume", 0.5f);
        store.deleteKey("Easy-1-1");
        // Deleting an absent key must have no effect on the others.
        store.deleteKey("never written");
        EXPECT_FALSE(store.hasKey("Easy-1-1"));
        EXPECT_EQ(store.getInt("Easy-1-1", -1), -1);
        EXPECT_TRUE(store.hasKey("recentMode"));
    }
    {
        PrefStore store;
        ASSERT_TRUE(store.open(file));
        EXPECT_FALSE(store.hasKey("Easy-1-1"));
        EXPECT_EQ(store.getString("recentMode"), "Easy");
        EXPECT_EQ(store.getFloat("volume"), 0.5f);
        // The keys deleted here were loaded from the file and not written by this store, so the
        // file itself has to be cleared.
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("recentMode"));
        EXPECT_FALSE(store.hasKey("volume"));
        // The store keeps working after everything is gone.
        store.setInt("Launched", 1);
    }
    PrefStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_FALSE(store.hasKey("recentMode"));
    EXPECT_FALSE(store.hasKey("volume"));
    EXPECT_EQ(store.getInt("Launched"), 1);
}

TEST_F(PrefStoreTest, OpeningAnotherFileShowsOnlyThatFilesValues) {
    std::string other = dir / "other.sqlite";
    PrefStore store;
    ASSERT_TRUE(store.open(file));
    store.setInt("first", 1);
    // Opens the second file without a close() in between. The store must let go of the first
    // file's values, yet keep them saved for the return to it below.
    ASSERT_TRUE(store.open(other));
    EXPECT_FALSE(store.hasKey("first"));
    store.setInt("second", 2);
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.getInt("first"), 1);
    EXPECT_FALSE(store.hasKey("second"));
    store.close();
    // A closed store shows no values, though they are still in the file.
    EXPECT_FALSE(store.hasKey("first"));
    EXPECT_EQ(store.path(), "");
}

TEST_F(PrefStoreTest, MissingFoldersOfTheFileAreCreated) {
    // Neither a nor a/b exists yet, so open() has to create more than one level.
    std::string nested = dir / "a/b/prefs.sqlite";
    {
        PrefStore store;
        ASSERT_TRUE(store.open(nested));
        store.setInt("Launched", 1);
    }
    PrefStore store;
    ASSERT_TRUE(store.open(nested));
    EXPECT_EQ(store.getInt("Launched"), 1);
}

TEST_F(PrefStoreTest, NeverOpenedStoreKeepsValuesInMemoryAndSaysSoOnce) {
    eng::LogCapture log;
    PrefStore store;
    store.setInt("Easy-1-1", 0);
    store.setString("recentMode", "None");
    store.setFloat("volume", 1.0f);
    // Leaves two of the three keys, which is where the 2 in the discard message below comes from.
    store.deleteKey("volume");
    EXPECT_EQ(store.getInt("Easy-1-1", -1), 0);
    EXPECT_EQ(store.getString("recentMode"), "None");
    EXPECT_FALSE(store.hasKey("volume"));
    EXPECT_EQ(store.path(), "");
    // Four changes were made without a file, but the notice is logged once.
    EXPECT_EQ(log.count("in memory only"), 1);

    // Opening a file afterwards says what it drops, then the file's values are what counts.
    ASSERT_TRUE(store.open(file));
    EXPECT_TRUE(log.contains("discards 2 values"));
    EXPECT_FALSE(store.hasKey("Easy-1-1"));
}

TEST_F(PrefStoreTest, ProcessWideInstanceIsSharedUntilReset) {
    PrefStore& a = PrefStore::instance();
    ASSERT_TRUE(a.open(file));
    a.setInt("Launched", 1);
    EXPECT_EQ(&PrefStore::instance(), &a);
    EXPECT_EQ(PrefStore::instance().getInt("Launched"), 1);

    // From here on the reference a must not be used, as its instance has been dropped; the new one
    // has to be fetched again.
    PrefStore::resetInstance();
    PrefStore& fresh = PrefStore::instance();
    EXPECT_FALSE(fresh.hasKey("Launched"));
    EXPECT_EQ(fresh.path(), "");
    // Reset closed the file cleanly: nothing written before it is lost.
    ASSERT_TRUE(fresh.open(file));
    EXPECT_EQ(fresh.getInt("Launched"), 1);

    // The common reset of every process-wide instance drops it too.
    eng::Instances::resetAll();
    // The key is still in the file, but the new instance has not opened it and so starts empty.
    // The reference fresh is no longer valid here.
    EXPECT_FALSE(PrefStore::instance().hasKey("Launched"));
}

}  // namespace
