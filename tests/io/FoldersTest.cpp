// Which folder wins: setter, then flag, then environment, then the default.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "io/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::Folders;

// Variables cleared before each test and restored after it. One that a case sets must be listed
// here, or it would leak into the cases and tests that follow.
const std::vector<std::string> kEnvNames = {"HOME", "XDG_DATA_HOME", "TANGRAM_DATA_DIR",
                                            "TANGRAM_STREAMING_ASSETS_DIR",
                                            "TANGRAM_PERSISTENT_DIR"};

// Runs each test in a temporary HOME with no XDG or folder variables, and puts them back.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        for (auto& name : kEnvNames) {
            // The value is copied before unsetenv, which may invalidate the pointer getenv
            // returned. A name absent from the map means the variable was not set.
            if (const char* v = std::getenv(name.c_str())) saved[name] = v;
            unsetenv(name.c_str());
        }
        // The home folder is named but not created here, so the default persistent folder has to
        // be made together with its parents.
        setenv("HOME", (dir / "home").c_str(), 1);
        fs::create_directories(dir / "bin");
        Folders::reset();
        // The data folder defaults are looked for relative to this folder, so it is set again
        // after each reset.
        Folders::setExecutableDir(dir / "bin");
    }
    void TearDown() override {
        Folders::reset();
        for (auto& name : kEnvNames) {
            // A variable that was set but empty is in the map and comes back empty; one that was
            // not set is removed again.
            auto it = saved.find(name);
            if (it == saved.end())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), it->second.c_str(), 1);
        }
    }

    // "@" in a case's text stands for the temporary folder.
    std::string at(const std::string& text) const {
        // Replaces one "@" per round until none is left, so "@/xdg" becomes the temporary path
        // followed by "/xdg". The search restarts at the beginning each time, so the temporary
        // path itself must not contain "@".
        std::string out = text;
        for (size_t p; (p = out.find('@')) != std::string::npos;) out.replace(p, 1, dir.path());
        return out;
    }
    void initWith(const std::vector<std::string>& args) {
        // The program name fills argv[0], where a real command line has it, so the arguments under
        // test begin at index 1.
        std::vector<std::string> owned = {"tangram"};
        for (auto& a : args) owned.push_back(at(a));
        std::vector<char*> argv;
        // Pointers are taken only once `owned` is complete: a later push_back could move the
        // strings and leave them dangling.
        for (auto& a : owned) argv.push_back(a.data());
        Folders::init(static_cast<int>(argv.size()), argv.data());
    }

    iotest::TempDir dir;
    std::map<std::string, std::string> saved;
};

enum class Which { Data, Assets, Persistent };

// One row of the table below. "@" is expanded in the values of `env`, in `args`, `makeDirs`,
// `setter` and `expected`.
struct FolderCase {
    const char* name;
    Which which;
    std::map<std::string, std::string> env;
    std::vector<std::string> args;
    // Folders that exist while the case runs and are removed after it.
    std::vector<std::string> makeDirs;
    // Empty means the setter is not called at all, which differs from calling it with an empty
    // path.
    std::optional<std::string> setter;
    std::string expected;
};

std::string folder(Which which) {
    switch (which) {
        case Which::Data:
            return Folders::dataPath();
        case Which::Assets:
            return Folders::streamingAssetsPath();
        default:
            return Folders::persistentDataPath();
    }
}

void set(Which which, const std::string& path) {
    switch (which) {
        case Which::Data:
            return Folders::setDataPath(path);
        case Which::Assets:
            return Folders::setStreamingAssetsPath(path);
        default:
            return Folders::setPersistentDataPath(path);
    }
}

// Runs each row from a fresh state through the same steps: environment, folders, reset, flags,
// setter, then the lookup. In "setter over flag", init reads "@/flag", the setter then gives
// "@/set", and "@/set" must come back.
TEST_F(FoldersTest, EachFolderIsResolvedFlagOverEnvironmentOverDefault) {
    const std::vector<FolderCase> cases = {
        // Persistent data.
        {"home default", Which::Persistent, {}, {}, {}, {}, "@/home/.local/share/tangram"},
        {"XDG data home",
         Which::Persistent,
         {{"XDG_DATA_HOME", "@/xdg"}},
         {},
         {},
         {},
         "@/xdg/tangram"},
        {"relative XDG data home is ignored",
         Which::Persistent,
         {{"XDG_DATA_HOME", "rel/xdg"}},
         {},
         {},
         {},
         "@/home/.local/share/tangram"},
        {"empty XDG data home is ignored",
         Which::Persistent,
         {{"XDG_DATA_HOME", ""}},
         {},
         {},
         {},
         "@/home/.local/share/tangram"},
        {"environment over XDG",
         Which::Persistent,
         {{"XDG_DATA_HOME", "@/xdg"}, {"TANGRAM_PERSISTENT_DIR", "@/env"}},
         {},
         {},
         {},
         "@/env"},
        {"flag over environment",
         Which::Persistent,
         {{"TANGRAM_PERSISTENT_DIR", "@/env"}},
         {"--persistent-dir", "@/flag"},
         {},
         {},
         "@/flag"},
        {"flag with equals sign",
         Which::Persistent,
         {},
         {"--persistent-dir=@/flag"},
         {},
         {},
         "@/flag"},
        {"setter over flag",
         Which::Persistent,
         {},
         {"--persistent-dir", "@/flag"},
         {},
         "@/set",
         "@/set"},
        {"trailing slashes dropped",
         Which::Persistent,
         {},
         {"--persistent-dir", "@/flag//"},
         {},
         {},
         "@/flag"},
        {"flag given twice: the last wins",
         Which::Persistent,
         {},
         {"--persistent-dir", "@/one", "--persistent-dir=@/two"},
         {},
         {},
         "@/two"},
        // Application data.
        {"data beside the executable",
         Which::Data,
         {},
         {},
         {"@/bin/data", "@/share/tangram"},
         {},
         "@/bin/data"},
        {"installed data", Which::Data, {}, {}, {"@/share/tangram"}, {}, "@/share/tangram"},
        {"no data folder anywhere", Which::Data, {}, {}, {}, {}, "@/bin/data"},
        {"data environment",
         Which::Data,
         {{"TANGRAM_DATA_DIR", "@/env/"}},
         {},
         {"@/bin/data"},
         {},
         "@/env"},
        {"data flag",
         Which::Data,
         {{"TANGRAM_DATA_DIR", "@/env"}},
         {"--data-dir", "@/flag"},
         {},
         {},
         "@/flag"},
        {"data setter", Which::Data, {}, {"--data-dir", "@/flag"}, {}, "@/set", "@/set"},
        // Streaming assets.
        {"assets inside the data folder",
         Which::Assets,
         {},
         {},
         {"@/bin/data"},
         {},
         "@/bin/data/StreamingAssets"},
        {"assets follow the data flag",
         Which::Assets,
         {},
         {"--data-dir", "@/flag"},
         {},
         {},
         "@/flag/StreamingAssets"},
        {"assets environment",
         Which::Assets,
         {{"TANGRAM_STREAMING_ASSETS_DIR", "@/env"}},
         {"--data-dir", "@/flag"},
         {},
         {},
         "@/env"},
        {"assets flag",
         Which::Assets,
         {{"TANGRAM_STREAMING_ASSETS_DIR", "@/env"}},
         {"--assets-dir", "@/flag"},
         {},
         {},
         "@/flag"},
        {"assets setter", Which::Assets, {}, {"--assets-dir=@/flag"}, {}, "@/set", "@/set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // HOME keeps the value from SetUp, since the defaults are built on it; the rest may still
        // hold values from the previous row.
        for (auto& name : kEnvNames)
            if (name != "HOME") unsetenv(name.c_str());
        // An empty value sets the variable to an empty string and does not unset it, which is what
        // the empty XDG row depends on.
        for (auto& [name, value] : c.env) setenv(name.c_str(), at(value).c_str(), 1);
        for (auto& d : c.makeDirs) fs::create_directories(at(d));
        // Drops the flags and setters of the previous row, which would otherwise win over this
        // row's environment or default.
        Folders::reset();
        Folders::setExecutableDir(dir / "bin");
        initWith(c.args);
        // Comes after init, so that a setter row shows the setter beating a flag that was already
        // read.
        if (c.setter) set(c.which, at(*c.setter));

        EXPECT_EQ(folder(c.which), at(c.expected));
        // Checked after the lookup above, because asking for the persistent folder is what should
        // create it.
        if (c.which == Which::Persistent) {
            EXPECT_TRUE(fs::is_directory(at(c.expected))) << "created on first use";
        }
        // Rows depend on this: "installed data" expects "@/share/tangram", but would get
        // "@/bin/data" if the row before it had left that folder behind.
        for (auto& d : c.makeDirs) fs::remove_all(at(d));
    }
}

TEST_F(FoldersTest, OtherArgumentsAreLeftAlone) {
    // "--data-directory=x" starts with the letters of a known flag and must not be taken for it.
    // "--persistent-dir" stands last, so no folder follows it.
    std::vector<std::string> owned = {"tangram",         "--lang",     "zh",
                                      "--data-dir",      dir / "flag", "--data-directory=x",
                                      "--persistent-dir"};
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    // Copies the pointers, not the text, so the comparison after init notices an argument that was
    // removed, moved or replaced.
    std::vector<char*> before = argv;

    // Has to exist before init, since the warning is expected while the arguments are read.
    eng::LogCapture log;
    Folders::init(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(argv, before);
    EXPECT_EQ(std::string(argv[1]), "--lang");
    EXPECT_EQ(Folders::dataPath(), dir / "flag");
    // A flag without its folder is ignored with a warning instead of taking what follows.
    EXPECT_TRUE(log.contains("--persistent-dir"));
    // With its flag ignored and no variable set, the persistent folder falls back to the default
    // under HOME.
    EXPECT_EQ(Folders::persistentDataPath(), dir / "home/.local/share/tangram");
}

TEST_F(FoldersTest, PreferenceFileLivesInThePersistentFolder) {
    initWith({"--persistent-dir", "@/save"});
    EXPECT_EQ(Folders::preferenceFilePath(), dir / "save/prefs.sqlite");
    // Nothing in the test makes this folder, so asking for the preference file is enough for a
    // store to be opened there.
    EXPECT_TRUE(fs::is_directory(dir / "save"));
}

TEST_F(FoldersTest, UncreatablePersistentFolderIsLoggedNotFatal) {
    // A regular file as the parent makes creating the folder fail whatever rights the tests run
    // with, even as root.
    iotest::writeFile(dir / "plain-file", "not a folder");
    eng::LogCapture log;
    Folders::setPersistentDataPath(dir / "plain-file/save");
    // The path comes back as it was set, with no fallback to another folder; the failure shows
    // only in the log.
    EXPECT_EQ(Folders::persistentDataPath(), dir / "plain-file/save");
    EXPECT_TRUE(log.contains(dir / "plain-file/save"));
}

TEST_F(FoldersTest, ResetForgetsFlagsAndSetters) {
    initWith({"--data-dir", "@/flag"});
    Folders::setPersistentDataPath(dir / "set");
    // Shows that the flag took effect, so the default found after the reset really comes from the
    // reset.
    EXPECT_EQ(Folders::dataPath(), dir / "flag");
    Folders::reset();
    Folders::setExecutableDir(dir / "bin");
    // No data folder exists here, so the answer is the path beside the executable, as in the "no
    // data folder anywhere" row.
    EXPECT_EQ(Folders::dataPath(), dir / "bin/data");
    EXPECT_EQ(Folders::persistentDataPath(), dir / "home/.local/share/tangram");
}

}  // namespace

namespace {

// A clip is the data folder's Ogg where there is one (the browser site ships them), else its
// WAV, whatever else lies beside them.
TEST(AudioClipFile, TakesTheOggWhereThereIsOneAndTheWavOtherwise) {
    // This test does not use the fixture, so the environment is left as it is; setting the data
    // path below takes precedence over it.
    iotest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string folder = dir / "Sounds";
    fs::create_directories(folder);
    // A few bytes are enough, as only file names are compared. Each temporary stream closes at the
    // end of its statement, so the file is complete before the lookup.
    std::ofstream(folder + "/both.ogg") << "OggS";
    std::ofstream(folder + "/both.wav") << "RIFF";
    std::ofstream(folder + "/wav only.wav") << "RIFF";
    fs::create_directories(folder + "/folder.ogg");  // not a file
    eng::Folders::setDataPath(dir.path());
    // Built from dataPath() so that both sides of the comparisons start with the same form of the
    // folder.
    const std::string sounds = eng::Folders::dataPath() + "/Sounds/";
    EXPECT_EQ(eng::Resources::audioClipFile("Sounds/both"), sounds + "both.ogg");
    EXPECT_EQ(eng::Resources::audioClipFile("Sounds/wav only"), sounds + "wav only.wav");
    // There is no "folder.wav" either: the WAV name is the answer whenever no Ogg file is found,
    // without a check that it exists. The missing clip below gives the same result.
    EXPECT_EQ(eng::Resources::audioClipFile("Sounds/folder"), sounds + "folder.wav");
    EXPECT_EQ(eng::Resources::audioClipFile("Sounds/missing"), sounds + "missing.wav");
    // Folders keeps its settings for the whole process, so the temporary path must not stay behind
    // for later tests.
    eng::Folders::reset();
}

}  // namespace
