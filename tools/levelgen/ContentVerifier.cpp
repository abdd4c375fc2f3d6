/*
 * Plays puzzles from packed content and reports which ones are not solved. verify() reads the
 * texts of the chosen modes up front, makes one job per puzzle and hands the jobs to
 * runInWorkers(), which forks processes and collects a verdict line per job through pipes. A job
 * parses its pack's records when the pack changes, then verifyOne() builds the play area in a
 * fresh headless loop and lets AutoPlayer solve it. An empty verdict means a pass. Back in the
 * parent, the verdicts become counts and failure lines, and the outline texts are searched for
 * equal silhouettes.
 */
#include "levelgen/ContentVerifier.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/ContentBundle.h"
#include "engine/io/Resources.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "levelgen/ContentPacker.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/PlayArea.h"

namespace levelgen {

namespace {

struct Job {
    ModeType mode;
    int pack;
    int lv;
};

struct PackTexts {
    std::string levels, outlines;
};

// Everything a worker needs, read once before the workers start.
struct Content {
    std::map<std::pair<int, int>, PackTexts> packs;  // (mode, pack)
    std::map<int, std::string> areas;                // mode
    std::vector<std::string> loadErrors;
};

// Carries on past what it cannot read: a missing file leaves an empty text and a line in
// loadErrors, so the other packs are still checked.
Content ReadContent(const std::filesystem::path& sa, const std::vector<ModeType>& modes) {
    Content c;
    for (ModeType mode : modes) {
        auto bundlePath = sa / "ABs" / ContentPacker::LevelBundleName(mode);
        auto bundle = eng::ContentBundle::open(bundlePath.string());
        std::string areaPath = (sa / LevelFiles::AreaFileName(mode)).string();
        auto area = eng::readFile(areaPath);
        if (!area) c.loadErrors.push_back(ModeTypeName(mode) + ": cannot read " + areaPath);
        c.areas[static_cast<int>(mode)] = area.value_or("");
        for (int pack = 1; pack <= kPacksPerMode; ++pack) {
            PackTexts t;
            if (bundle) {
                t.levels = bundle->loadText(LevelFiles::LevelFileName(mode, pack)).value_or("");
                t.outlines = bundle->loadText(LevelFiles::OutlineFileName(mode, pack)).value_or("");
            }
            if (t.levels.empty() || t.outlines.empty())
                c.loadErrors.push_back(ModeTypeName(mode) + "-" + std::to_string(pack) +
                                       ": the level bundle " + bundlePath.string() +
                                       " lacks the pack's files");
            c.packs[{static_cast<int>(mode), pack}] = std::move(t);
        }
    }
    return c;
}

using Loop = std::vector<std::pair<long, long>>;

// Gives the same sequence for a closed outline whatever its first corner and direction: (0,1),
// (0,0), (1,0) and (1,0), (0,0), (0,1) both become (0,0), (0,1), (1,0).
Loop CanonicalLoop(Loop loop) {
    if (loop.empty()) return loop;
    auto read = [&](bool forward) {
        size_t n = loop.size(), start = 0;
        for (size_t i = 1; i < n; ++i)
            if (loop[i] < loop[start]) start = i;
        Loop out;
        for (size_t k = 0; k < n; ++k)
            out.push_back(loop[forward ? (start + k) % n : (start + n - k) % n]);
        return out;
    };
    return std::min(read(true), read(false));
}

std::string JobName(const Job& j) {
    return ModeTypeName(j.mode) + "-" + std::to_string(j.pack) + "-" + std::to_string(j.lv);
}

}  // namespace

std::vector<std::string> ContentVerifier::duplicateSilhouettes(
    const std::vector<std::pair<std::string, std::string>>& namedOutlineTexts) {
    // A silhouette's key: its outline moved so the bounding box starts at the origin, rounded to
    // a hundredth of a level unit (a leg is 100), read from its smallest corner in the direction
    // that gives the smaller sequence.
    std::map<std::vector<std::pair<long, long>>, std::string> seen;
    std::vector<std::string> duplicates;
    for (const auto& [pack, text] : namedOutlineTexts) {
        auto outlines = LevelFiles::ReadOutlines(text, pack);
        for (size_t i = 0; i < outlines.size(); ++i) {
            auto pts = outlines[i].shadows.GetAbsVerts(true);
            if (pts.empty()) continue;
            float minX = pts[0].x, minY = pts[0].y;
            for (auto p : pts) {
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
            }
            // Taking off the minimum makes the key independent of position, while a turned or
            // mirrored copy generally keeps a different key. With minX 1.5, x 2.25 becomes 75.
            std::vector<std::pair<long, long>> key;
            for (auto p : pts)
                key.emplace_back(std::lround((p.x - minX) * 100), std::lround((p.y - minY) * 100));
            key = CanonicalLoop(std::move(key));
            std::string name = pack + "-" + std::to_string(i + 1);
            // emplace() keeps the first puzzle with a key, so three equal ones A, B, C are
            // reported as A = B and A = C.
            auto [it, fresh] = seen.emplace(std::move(key), name);
            if (!fresh) duplicates.push_back(it->second + " = " + name);
        }
    }
    return duplicates;
}

std::string ContentVerifier::verifyOne(const std::string& levelText, const std::string& outlineText,
                                       const std::string& areaText, ModeType mode, int pack,
                                       int lv) {
    std::string source = LevelFiles::LevelFileName(mode, pack);
    auto levels = LevelFiles::ReadLevels(levelText, source);
    auto outlines = LevelFiles::ReadOutlines(outlineText, LevelFiles::OutlineFileName(mode, pack));
    // lv counts from 1, and both files must reach that far, as a puzzle's level and outline share
    // one position.
    if (lv < 1 || static_cast<size_t>(lv) > levels.size() ||
        static_cast<size_t>(lv) > outlines.size())
        return "no such puzzle in the pack's files";
    return verifyOne(levels[lv - 1], outlines[lv - 1],
                     LevelFiles::ReadAreaError(areaText, LevelFiles::AreaFileName(mode)), mode,
                     pack, lv);
}

std::string ContentVerifier::verifyOne(const Level& level, const Outline& outline,
                                       const AreaError& area, ModeType mode, int pack, int lv) {
    eng::Instances::resetAll();
    eng::Screen::set(750, 1334);
    // Kept outside the block, so the verdict outlives the loop, which is destroyed before the
    // second resetAll().
    std::string why;
    {
        eng::HeadlessLoop loop;
        eng::GameObject& host = loop.engine().createObject("Verifier");
        GamePlay* play = BuildPlayArea(host).gamePlay;
        if (!play) return "the play area could not be built";
        play->areaTable = area;
        if (play->SetLevelData(level, outline, mode, pack, lv).empty()) {
            why = "refused at set-up: " + play->LastError();
        } else {
            // One step runs a frame and then starts the next input frame. It is called once before
            // solving, so AutoPlayer meets a play area that has already run a frame.
            auto step = [&] {
                loop.frame();
                eng::Input::instance().beginFrame();
            };
            step();
            AutoPlayer::Result r = AutoPlayer(*play, step).Solve();
            if (!r.solved) why = r.failure.empty() ? "not solved" : r.failure;
        }
    }
    eng::Instances::resetAll();
    return why;
}

std::vector<std::string> ContentVerifier::runInWorkers(
    size_t count, int workers, const std::function<std::string(size_t)>& job) {
    const std::string stopped = "its worker stopped before it";
    // Verdicts start as failures, so a job whose worker died before reporting cannot count as
    // passed.
    std::vector<std::string> verdicts(count, stopped);
    if (count == 0) return verdicts;
    workers =
        workers > 0 ? workers : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // No more workers than jobs: 3 jobs with 8 workers asked for start 3. hardware_concurrency()
    // may return 0 when the core count is unknown, which the max() above turns into 1.
    workers = std::max(1, std::min<int>(workers, static_cast<int>(count)));
    // Each worker reports a line per job: "<index> ok" or "<index> fail <why>".
    struct Worker {
        pid_t pid;
        int fd;
    };
    std::vector<Worker> running;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            eng::Log::setEchoLevel(std::getenv("TANGRAM_VERIFY_LOG") ? eng::LogLevel::Info
                                                                     : eng::LogLevel::Error);
            // Jobs are dealt out by stride: with 4 workers and 10 jobs, worker 1 takes 1, 5 and 9.
            // The indexes only rise, so a worker meets the jobs of one pack together and verify()
            // can reuse its parsed records.
            for (size_t i = static_cast<size_t>(w); i < count; i += static_cast<size_t>(workers)) {
                std::string why = job(i);
                // A line break inside the reason would end the record early for the reader.
                std::replace(why.begin(), why.end(), '\n', ' ');
                std::fprintf(out, "%zu %s\n", i, why.empty() ? "ok" : ("fail " + why).c_str());
                // Flushing per job gets finished verdicts to the parent even if a later job kills
                // the worker.
                std::fflush(out);
            }
            std::fclose(out);
            // _exit() skips exit handlers and the stdio buffers copied from the parent, which
            // would otherwise be run or written twice.
            _exit(0);
        }
        // The parent must drop its write end, or the reading loop below would never see the end of
        // the pipe. Doing it before the next fork() also keeps later workers from inheriting it.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        running.push_back({pid, fds[0]});
    }
    if (running.empty()) {
        const std::string why = std::string("cannot start a worker: ") + std::strerror(errno);
        std::fill(verdicts.begin(), verdicts.end(), why);
        return verdicts;
    }
    // Workers are drained in turn; one that fills its pipe meanwhile just waits until its turn
    // comes.
    for (auto& w : running) {
        FILE* in = fdopen(w.fd, "r");
        char line[4096];
        while (in && std::fgets(line, sizeof line, in)) {
            std::istringstream ss(line);
            size_t index;
            std::string verdict;
            ss >> index >> verdict;
            if (!ss || index >= count) continue;
            if (verdict == "ok") {
                verdicts[index].clear();
            } else {
                std::string why;
                std::getline(ss, why);
                if (!why.empty() && why[0] == ' ') why.erase(0, 1);
                verdicts[index] = why.empty() ? "failed" : why;
            }
        }
        if (in) std::fclose(in);
        int status = 0;
        waitpid(w.pid, &status, 0);
    }
    return verdicts;
}

VerifyResult ContentVerifier::verify(const std::filesystem::path& sa,
                                     const VerifyOptions& options) {
    std::vector<ModeType> modes = options.modes;
    // No modes given means each enum value from 0 to Rotate, so this loop relies on Rotate being
    // the last.
    if (modes.empty())
        for (int m = 0; m <= static_cast<int>(ModeType::Rotate); ++m)
            modes.push_back(static_cast<ModeType>(m));
    // Must come before runInWorkers(): the children then get the texts with the forked memory.
    Content content = ReadContent(sa, modes);
    VerifyResult result;
    std::vector<Job> jobs;
    for (ModeType mode : modes)
        for (int pack = 1; pack <= kPacksPerMode; ++pack) {
            int count = options.limit > 0 ? options.limit : kPuzzlesPerPack;
            for (int lv = 1; lv <= count; ++lv) jobs.push_back({mode, pack, lv});
        }

    // A worker reads each pack's files once (reading them is most of the time a puzzle takes).
    struct Read {
        // No job has this key, so a worker's first job loads its pack. After fork() each process
        // has its own copy of the struct, so no lock is needed.
        std::pair<int, int> key{-1, -1};
        std::vector<Level> levels;
        std::vector<Outline> outlines;
        AreaError area;
    } read;
    const std::vector<std::string> verdicts =
        runInWorkers(jobs.size(), options.workers, [&](size_t i) -> std::string {
            const Job& j = jobs[i];
            const std::pair<int, int> key{static_cast<int>(j.mode), j.pack};
            if (read.key != key) {
                const PackTexts& t = content.packs[key];
                read.key = key;
                read.levels =
                    LevelFiles::ReadLevels(t.levels, LevelFiles::LevelFileName(j.mode, j.pack));
                read.outlines = LevelFiles::ReadOutlines(
                    t.outlines, LevelFiles::OutlineFileName(j.mode, j.pack));
                read.area = LevelFiles::ReadAreaError(content.areas[key.first],
                                                      LevelFiles::AreaFileName(j.mode));
            }
            const Level* level = LevelFiles::Pick(read.levels, j.lv);
            const Outline* outline = LevelFiles::Pick(read.outlines, j.lv);
            if (!level || !outline) return "no such puzzle in the pack's files";
            return verifyOne(*level, *outline, read.area, j.mode, j.pack, j.lv);
        });
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (verdicts[i].empty()) {
            ++result.passed;
        } else {
            ++result.failed;
            result.failures.push_back(JobName(jobs[i]) + ": " + verdicts[i]);
        }
    }
    // Load errors go in front of the puzzle failures, and result.failed does not count them: it
    // covers puzzles only.
    for (auto& e : content.loadErrors) result.failures.insert(result.failures.begin(), e);
    std::vector<std::pair<std::string, std::string>> outlines;
    // The search covers whole packs even when options.limit cut the jobs.
    for (auto& [key, texts] : content.packs)
        outlines.emplace_back(
            ModeTypeName(static_cast<ModeType>(key.first)) + "-" + std::to_string(key.second),
            texts.outlines);
    result.duplicates = duplicateSilhouettes(outlines);
    return result;
}

}  // namespace levelgen
