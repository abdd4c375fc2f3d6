/*
 * Starts the built game as a child process and judges it by its exit code, the screenshot it
 * leaves and the text it prints; the last test calls the command-line parser directly instead.
 * Each program run goes through run, which starts the child with spawn and hands its process id to
 * waitFor, so a hung game ends as a failed check and not as a stuck test. The windowed test first
 * brings up its own X server, because the game learns the display's name from its environment.
 * Runs that could store data are pointed at a temporary folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PngCodec.h"
#include "program/AppOptions.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program; spawn reads it to pass the parent's environment
// on.
extern char** environ;

namespace rendertest {
namespace {

namespace fs = std::filesystem;

// Starts a program with extra environment entries, its standard output into `out` when one
// is named; -1 on failure.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& out = "") {
    // These hold bare pointers into args and env, so both string lists must stay alive and
    // unchanged until posix_spawn returns.
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Extra entries go in first and inherited ones of the same name are left out, so the child
    // sees one value: with DISPLAY=:90 given, an inherited DISPLAY=:0 is dropped.
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // rfind from position 0 can match only at the start. The added '=' makes the whole name
        // count: an extra LANGUAGE=en does not push out an inherited LANG.
        for (const std::string& x : extraEnv) replaced |= x.rfind(name + "=", 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    // Taken only once env has its final size, since growth moves the strings and would leave these
    // pointers dangling.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is opened in the child alone, so the test's own output is untouched. O_TRUNC
    // lets two runs share one file name without mixing their text.
    if (!out.empty())
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    // The result is an error number, with 0 for success, and args[0] is used as a path without a
    // search through PATH.
    int failed = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// The exit code, or -1 after killing a program that did not end in time.
int waitFor(pid_t pid, std::chrono::seconds limit) {
    // The steady clock keeps the limit right even if the system time is changed meanwhile.
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // WNOHANG returns 0 at once while the child still runs, which lets the loop look at the
        // deadline between polls.
        pid_t r = waitpid(pid, &status, WNOHANG);
        // Death by a signal becomes 128 plus its number, as in a shell: a segmentation fault,
        // signal 11, gives 139 and cannot pass for an expected 0, 1 or 2.
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // SIGKILL cannot be caught or ignored, so the blocking wait that follows ends and leaves no
    // zombie behind.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// A program that could not be started and one that ran past 60 seconds both give -1.
int run(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
        const std::string& out = "") {
    pid_t pid = spawn(args, env, out);
    return pid < 0 ? -1 : waitFor(pid, std::chrono::seconds(60));
}

// A file that cannot be opened reads as an empty string, so callers notice it only through the
// text they miss.
std::string readAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An X server of its own on the first free display number, stopped with the test.
class VirtualDisplay {
public:
    // Tries displays 90 to 139 and succeeds once the server's socket appears, since only then can
    // a client connect. A server that exits early or shows no socket within ten seconds is given
    // up for the next number.
    bool start() {
        for (int n = 90; n < 140; ++n) {
            // Either the lock file or the socket is enough to treat the number as taken.
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
                fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
                continue;
            display_ = ":" + std::to_string(n);
            pid_ = spawn({kXvfb, display_, "-screen", "0", "800x1400x24", "-nolisten", "tcp"}, {});
            if (pid_ < 0) return false;
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < end) {
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return true;
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // lost a race; next one
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            stop();
        }
        return false;
    }
    // The guard makes a second call harmless, so the destructor may follow an explicit stop. It
    // also matters because kill with 0 or -1 would signal whole groups of processes.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    ~VirtualDisplay() { stop(); }
    const std::string& display() const { return display_; }
    // Public so that a test can look for the server and skip itself before it makes a display.
    static constexpr const char* kXvfb = "/usr/bin/Xvfb";

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(TangramProgram, RunsSixtyFramesInAWindow) {
    if (!fs::exists(VirtualDisplay::kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay x;
    ASSERT_TRUE(x.start());
    testing_support::TempDir dir("tangram-smoke");
    // The display drivers SDL loads for a window keep allocations the leak checker of a
    // sanitizer build cannot even name (their library is unloaded first); they are not ours.
    int code = run({TANGRAM_EXE, "--frames", "60", "--persistent-dir", dir.path()},
                   {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy", "TANGRAM_LOG=quiet",
                    "ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(code, 0);
}

// Headless drawing needs no X server, so this test runs without the Xvfb check. The odd size, 150
// by 267, shows that --size reaches the picture.
TEST(TangramProgram, SavesAHeadlessScreenshot) {
    testing_support::TempDir dir("tangram-shot");
    std::string file = dir.file("shot.png");
    int code = run({TANGRAM_EXE, "--headless", "--screenshot", file, "--frames", "5", "--size",
                    "150x267", "--persistent-dir", dir.path()},
                   {"TANGRAM_LOG=quiet"});
    ASSERT_EQ(code, 0);
    auto image = eng::PngCodec::load(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 150);
    EXPECT_EQ(image->height(), 267);
}

TEST(TangramProgram, PlaysOnePuzzleThroughTheTouchPath) {
    // The content is looked for beside the program, and without it there is no puzzle to play, so
    // the test is skipped.
    fs::path bundles = fs::path(TANGRAM_EXE).parent_path() / "data/StreamingAssets/ABs";
    if (!fs::exists(bundles)) GTEST_SKIP() << "no content bundles at " << bundles;
    testing_support::TempDir dir("tangram-play");
    std::string file = dir.file("solved.png");
    EXPECT_EQ(run({TANGRAM_EXE, "--play", "Easy", "1", "1", "--autoplay", "--screenshot", file,
                   "--size", "150x267", "--persistent-dir", dir.path()},
                  {"TANGRAM_LOG=quiet"}),
              0);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(run({TANGRAM_EXE, "--play", "Sideways", "1", "1", "--headless", "--persistent-dir",
                   dir.path()},
                  {"TANGRAM_LOG=quiet"}),
              1);
}

// A flag without its value ends with 2, apart from the 1 given for a mode that cannot be played.
TEST(TangramProgram, RefusesABadCommandLine) {
    EXPECT_EQ(run({TANGRAM_EXE, "--frames"}, {"TANGRAM_LOG=quiet"}), 2);
}

TEST(TangramProgram, PrintsItsUsageAndVersionWithoutStartingTheGame) {
    testing_support::TempDir dir("tangram-help");
    struct Case {
        const char* flag;
        std::vector<std::string> says;
    } cases[] = {
        {"--help",
         {"usage: tangram", "--size WxH", "--data-dir DIR", "--persistent-dir DIR", "--version",
          "TANGRAM_DATA_DIR", "TANGRAM_PERSISTENT_DIR", "LANG", "TANGRAM_LOG=quiet"}},
        {"--version", {"tangram 1.0."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        std::string out = dir.file("out.txt");
        // No display and no --headless: a game that started anyway would run its demo.
        EXPECT_EQ(run({TANGRAM_EXE, c.flag, "--persistent-dir", dir.path()},
                      {"TANGRAM_LOG=quiet", "DISPLAY=", "WAYLAND_DISPLAY="}, out),
                  0);
        std::string text = readAll(out);
        for (const std::string& s : c.says) EXPECT_NE(text.find(s), std::string::npos) << s;
    }
    // Both runs used this folder, so one look at the end covers them: a game that had started
    // would have left its settings here.
    EXPECT_FALSE(fs::exists(dir.file("prefs.sqlite")));
}

// args leaves out the program name, and check stays null for rows that must be refused.
struct ParseCase {
    std::vector<const char*> args;
    bool ok;
    std::function<void(const AppOptions&)> check;
};

TEST(TangramCommandLine, ReadsItsFlagsAndPassesOverOthers) {
    const ParseCase cases[] = {
        {{},
         true,
         [](const AppOptions& o) {
             EXPECT_FALSE(o.headless);
             // 0 stands for a flag that was not given; nobody can ask for it, as the row with
             // "--frames" "0" is refused.
             EXPECT_EQ(o.frames, 0);
             EXPECT_TRUE(o.screenshot.empty());
             EXPECT_FALSE(o.play);
         }},
        {{"--headless", "--frames", "60"},
         true,
         [](const AppOptions& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 60);
             EXPECT_FALSE(o.gpu);
         }},
        {{"--gpu"}, true, [](const AppOptions& o) { EXPECT_TRUE(o.gpu); }},
        {{"--gpu", "--software"}, true, [](const AppOptions& o) { EXPECT_FALSE(o.gpu); }},
        {{"--screenshot", "a.png", "--size", "375x667"},
         true,
         [](const AppOptions& o) {
             EXPECT_EQ(o.screenshot, "a.png");
             EXPECT_EQ(o.width, 375);
             EXPECT_EQ(o.height, 667);
         }},
        {{"--play", "Easy", "2", "17"},
         true,
         [](const AppOptions& o) {
             // This leaves only the lambda, which is enough to keep the lines below from reading
             // an empty value.
             ASSERT_TRUE(o.play);
             EXPECT_EQ(o.play->mode, "Easy");
             EXPECT_EQ(o.play->pack, 2);
             EXPECT_EQ(o.play->puzzle, 17);
         }},
        {{"--data-dir", "--frames", "--lang=zh", "--lang", "en", "--persistent-dir", "/p"},
         true,
         [](const AppOptions& o) {
             EXPECT_EQ(o.frames, 0);  // "--frames" was the data folder's name
             // Both spellings of --lang are known and their values are consumed, so neither "en"
             // nor "/p" ends up here.
             EXPECT_TRUE(o.ignored.empty());
         }},
        {{"--help"}, true, [](const AppOptions& o) { EXPECT_TRUE(o.help); }},
        {{"-h", "--version"},
         true,
         [](const AppOptions& o) {
             EXPECT_TRUE(o.help);
             EXPECT_TRUE(o.version);
         }},
        // The window takes --size as points; without it the window keeps its own default.
        {{"--size", "300x520", "--gpu"},
         true,
         [](const AppOptions& o) {
             eng::WindowOptions w = WindowOptionsFor(o);
             EXPECT_EQ(w.width, 300);
             EXPECT_EQ(w.height, 520);
             EXPECT_FALSE(w.software);
         }},
        {{},
         true,
         [](const AppOptions& o) {
             eng::WindowOptions w = WindowOptionsFor(o);
             EXPECT_EQ(w.width, eng::WindowOptions{}.width);
             EXPECT_EQ(w.height, eng::WindowOptions{}.height);
             EXPECT_TRUE(w.software);
         }},
        {{"--fullscreen"},
         true,
         [](const AppOptions& o) {
             // An unknown flag does not fail the parse; it is kept in this list.
             EXPECT_EQ(o.ignored, std::vector<std::string>{"--fullscreen"});
         }},
        {{"--frames"}, false, nullptr},
        {{"--frames", "0"}, false, nullptr},
        {{"--frames", "12x"}, false, nullptr},
        {{"--screenshot"}, false, nullptr},
        {{"--size", "100"}, false, nullptr},
        {{"--size", "4x4"}, false, nullptr},
        {{"--play", "Easy", "1"}, false, nullptr},
        {{"--play", "Easy", "6", "1"}, false, nullptr},
        {{"--play", "Easy", "1", "101"}, false, nullptr},
    };
    for (const ParseCase& c : cases) {
        // Index 0 holds the program name, as it does in main.
        std::vector<const char*> argv{"tangram"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string joined;
        for (const char* a : c.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        AppOptions o;
        std::string error;
        bool ok = ParseAppOptions(static_cast<int>(argv.size()), argv.data(), o, error);
        EXPECT_EQ(ok, c.ok) << error;
        // A refusal must come with a message, and o is not looked at then.
        if (!ok) {
            EXPECT_FALSE(error.empty());
        } else if (c.check) {
            c.check(o);
        }
    }
}

}  // namespace
}  // namespace rendertest
