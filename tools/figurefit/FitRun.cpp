#include "figurefit/FitRun.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/render/PngCodec.h"
#include "figurefit/FigureIds.h"
#include "figurefit/Parallel.h"
#include "figurefit/ReviewSheet.h"
#include "levelgen/FigureCatalogue.h"
#include "levelgen/Puzzle.h"
#include "levelgen/Rng.h"
#include "levelgen/SilhouetteRegistry.h"

namespace figurefit {

namespace lg = levelgen;

namespace {

uint64_t fnv(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

const FontSource* fontOf(const std::string& target) {
    return findFontSource(target.substr(0, target.find(':')));
}

struct PlannedJob {
    size_t entry = 0;
    FitJob job;
};

std::vector<PlannedJob> planJobs(const std::vector<NameEntry>& entries, const RunOptions& o) {
    std::vector<PlannedJob> jobs;
    for (size_t e = 0; e < entries.size(); ++e) {
        const NameEntry& entry = entries[e];
        for (FigureClass c : entry.classes) {
            const ClassPolicy& p = o.policy[static_cast<size_t>(c)];
            std::vector<PieceList> lists;
            if (c == FigureClass::Few) lists = fewPieceSubsets();
            if (c == FigureClass::Set) lists = {oneSet()};
            if (c == FigureClass::Two) lists = twoSetLists();
            const FontSource* font = fontOf(entry.target);
            const bool text = font && font->cssFile.empty();
            for (const auto& pieces : lists)
                for (const TargetTransform& t : p.transforms) {
                    if (text && t.degrees != 0) continue;
                    FitJob j;
                    j.target = entry.target;
                    j.figureClass = c;
                    j.pieces = pieces;
                    j.degrees = t.degrees;
                    j.stretch = t.stretch;
                    j.embolden = font ? font->embolden : 0;
                    j.restarts = p.restarts;
                    j.iterations = p.iterations;
                    const uint64_t how = static_cast<uint64_t>(std::llround(t.degrees * 1000) +
                                                               std::llround(t.stretch * 1e6));
                    j.seed =
                        lg::Rng::derive(o.seed, fnv(entry.target), fnv(piecesText(pieces)), how);
                    jobs.push_back({e, std::move(j)});
                }
        }
    }
    return jobs;
}

// The pieces moved so the lowest corner of the figure's leftmost ones is at (0, 0): the search
// leaves them wherever its moves took them, and small coordinates read better in the files.
std::vector<lg::PiecePlacement> atOrigin(std::vector<lg::PiecePlacement> pieces) {
    bool first = true;
    lg::LatticePoint low;
    for (const auto& p : pieces)
        for (const auto& v : p.polygon())
            if (first || lg::compareXY(v, low) < 0) {
                low = v;
                first = false;
            }
    for (auto& p : pieces) p.offset = p.offset - low;
    return pieces;
}

struct Kept {
    size_t entry = 0;
    size_t job = 0;
    FigureClass figureClass = FigureClass::Set;
    lg::CatalogueFigure figure;
    Arrangement arrangement;
};

struct Candidate {
    size_t job = 0;
    size_t rank = 0;
    const Arrangement* a = nullptr;
};

struct Tally {
    std::map<std::string, int> refused;  // reason → count
    // Per class: the best IoU of every target, and of every kept figure.
    std::array<std::vector<double>, 3> best;
    std::array<std::vector<double>, 3> kept;
};

std::vector<Kept> selectFigures(const std::vector<NameEntry>& entries,
                                const std::vector<PlannedJob>& jobs,
                                const std::vector<JobResult>& results, const RunOptions& o,
                                Tally* tally, std::vector<std::string>* reportLines) {
    std::vector<Kept> kept;
    lg::SilhouetteRegistry taken;
    std::map<std::pair<size_t, int>, std::vector<size_t>> jobsOf;  // (entry, class) → jobs
    for (size_t j = 0; j < jobs.size(); ++j)
        jobsOf[{jobs[j].entry, static_cast<int>(jobs[j].job.figureClass)}].push_back(j);
    for (size_t e = 0; e < entries.size(); ++e) {
        const NameEntry& entry = entries[e];
        for (FigureClass c : entry.classes) {
            const ClassPolicy& p = o.policy[static_cast<size_t>(c)];
            std::vector<Candidate> cands;
            for (size_t j : jobsOf[{e, static_cast<int>(c)}])
                for (size_t r = 0; r < results[j].found.size(); ++r)
                    cands.push_back({j, r, &results[j].found[r]});
            std::stable_sort(
                cands.begin(), cands.end(),
                [](const Candidate& a, const Candidate& b) { return a.a->iou > b.a->iou; });
            const double best = cands.empty() ? 0 : cands.front().a->iou;
            tally->best[static_cast<size_t>(c)].push_back(best);
            int count = 0;
            std::map<size_t, int> perSize;
            for (const Candidate& cand : cands) {
                if (cand.a->iou < p.threshold || count >= p.variants) break;
                const size_t size = cand.a->pieces.size();
                // Few-piece figures: a spread over three, four and five pieces.
                if (c == FigureClass::Few && perSize[size] >= (p.variants + 2) / 3) continue;
                lg::CatalogueFigure f;
                f.en = entry.en;
                f.zh = entry.zh;
                f.category = entry.category;
                f.source = "fitted";
                f.sets = c == FigureClass::Two ? 2 : 1;
                f.target = entry.target;
                f.iou = std::floor(cand.a->iou * 1000) / 1000;
                for (const auto& piece : atOrigin(cand.a->pieces))
                    f.pieces.push_back(lg::fromPlacement(piece));
                lg::Figure figure;
                std::string why = lg::checkFigure(f, &figure);
                if (why.empty()) why = lg::checkPlayable(figure);
                if (!why.empty()) {
                    ++tally->refused[why.substr(
                        0, why.find(" (") == std::string::npos ? why.size() : why.find(" ("))];
                    continue;
                }
                const lg::SilhouetteKey key = lg::shapeClassKey(figure.corners);
                const std::vector<lg::SilhouetteKey> near = lg::nearKeys(figure);
                if (taken.contains(key)) {
                    ++tally->refused["same silhouette as a figure kept before"];
                    continue;
                }
                if (taken.containsNear(near)) {
                    ++tally->refused["differs from a kept figure by one piece only"];
                    continue;
                }
                taken.add(key);
                taken.addNear(near);
                ++count;
                ++perSize[size];
                f.id = figureId(entry.target, c, count);
                tally->kept[static_cast<size_t>(c)].push_back(cand.a->iou);
                kept.push_back({e, cand.job, c, std::move(f), *cand.a});
            }
            char line[512];
            std::snprintf(line, sizeof line, "%s\t%s\t%.3f\t%d", entry.target.c_str(), className(c),
                          best, count);
            reportLines->push_back(line);
        }
    }
    return kept;
}

const char* kHeader =
    "# Fitted figures, written by tangram-figurefit from the targets in tools/figurefit/names.tsv\n"
    "# (scripts/fit-figures.sh; see docs/CONTENT.md, \"Fitted figures\"). Do not edit by hand:\n"
    "# change the table or the tool and run the script again.\n\n";

bool writeCatalogue(const std::vector<Kept>& kept, const std::filesystem::path& out) {
    std::map<std::string, std::string> files;
    for (const auto& k : kept) files[k.figure.category] += lg::formatFigure(k.figure) + "\n";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // Categories no longer fitted lose their file.
    for (const auto& category : lg::catalogueCategories()) {
        const auto path = out / (category + ".fig");
        if (!files.count(category)) std::filesystem::remove(path, ec);
    }
    bool ok = true;
    for (const auto& [category, text] : files) {
        std::ofstream file(out / (category + ".fig"), std::ios::binary);
        file << kHeader << text;
        ok = ok && static_cast<bool>(file);
    }
    return ok;
}

void writeReview(const std::vector<Kept>& kept, const std::vector<PlannedJob>& jobs,
                 const std::filesystem::path& dir, bool worstOnly) {
    constexpr size_t kPerPage = 96;
    std::map<std::string, std::vector<const Kept*>> byCategory;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Kept& k = kept[i];
        const bool last = i + 1 == kept.size() || kept[i + 1].entry != k.entry ||
                          kept[i + 1].figureClass != k.figureClass;
        if (!worstOnly || last) byCategory[k.figure.category].push_back(&k);
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    eng::SdlTextRasterizer text;
    FontShelf shelf;
    for (const auto& [category, list] : byCategory) {
        for (size_t start = 0; start < list.size(); start += kPerPage) {
            std::vector<Mask> masks;
            masks.reserve(kPerPage);
            std::vector<ReviewItem> items;
            for (size_t i = start; i < std::min(list.size(), start + kPerPage); ++i) {
                const Kept& k = *list[i];
                masks.emplace_back();
                measureMask(jobs[k.job].job, shelf, &masks.back());
                char label[256];
                std::snprintf(label, sizeof label, "%s %.2f %zu", k.figure.target.c_str(),
                              k.arrangement.iou, k.figure.pieces.size());
                items.push_back({&masks.back(), k.arrangement.pieces, k.arrangement.tx,
                                 k.arrangement.ty, label});
            }
            char name[128];
            std::snprintf(name, sizeof name, "%s-%02zu.png", category.c_str(),
                          start / kPerPage + 1);
            eng::PngCodec::save(drawReviewSheet(items, &text, 150, 12), (dir / name).string());
        }
    }
}

void printDistribution(const char* title, const std::vector<double>& values) {
    if (values.empty()) return;
    std::vector<double> v = values;
    std::sort(v.begin(), v.end());
    auto q = [&](double f) { return v[static_cast<size_t>(f * (v.size() - 1))]; };
    std::printf("  %-28s n %5zu  min %.3f  p10 %.3f  p25 %.3f  median %.3f  p75 %.3f  max %.3f\n",
                title, v.size(), v.front(), q(0.1), q(0.25), q(0.5), q(0.75), v.back());
}

}  // namespace

RunOptions defaultRunOptions() {
    RunOptions o;
    ClassPolicy& few = o.policy[static_cast<size_t>(FigureClass::Few)];
    // Thresholds chosen by looking at the sheets (docs/CONTENT.md, "Fitted figures").
    few.threshold = 0.78;
    few.variants = 6;
    few.restarts = 4;
    few.iterations = 400;
    const std::vector<TargetTransform> five = {{1, 0}, {0.87, 0}, {1.15, 0}, {1, -8}, {1, 8}};
    ClassPolicy& set = o.policy[static_cast<size_t>(FigureClass::Set)];
    set.threshold = 0.74;
    set.variants = 6;
    set.restarts = 16;
    set.iterations = 1500;
    set.transforms = five;
    ClassPolicy& two = o.policy[static_cast<size_t>(FigureClass::Two)];
    two.threshold = 0.80;
    two.variants = 3;
    two.restarts = 10;
    two.iterations = 3000;
    return o;
}

int runFit(const RunOptions& o) {
    std::ifstream in(o.names, std::ios::binary);
    if (!in) {
        std::printf("cannot read %s\n", o.names.string().c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    std::vector<NameEntry> entries = parseNameTable(text.str(), o.names.string(), &errors);
    for (const auto& e : errors) std::printf("%s\n", e.c_str());
    if (!errors.empty()) return 1;
    if (!o.only.empty())
        entries.erase(
            std::remove_if(entries.begin(), entries.end(),
                           [&](const NameEntry& e) { return e.target.rfind(o.only, 0) != 0; }),
            entries.end());

    const std::vector<PlannedJob> jobs = planJobs(entries, o);
    std::printf("%zu targets, %zu jobs on %d threads\n", entries.size(), jobs.size(), o.threads);
    std::fflush(stdout);
    std::vector<JobResult> results(jobs.size());
    std::vector<FontShelf> shelves(static_cast<size_t>(std::max(1, o.threads)));
    std::mutex progress;
    size_t done = 0;
    runParallel(jobs.size(), o.threads, [&](size_t i, int worker) {
        results[i] = runJob(jobs[i].job, shelves[static_cast<size_t>(worker)], o.cache);
        std::lock_guard<std::mutex> lock(progress);
        if (!results[i].error.empty()) std::printf("%s\n", results[i].error.c_str());
        if (++done % 500 == 0 || done == jobs.size()) {
            std::printf("  %zu / %zu jobs\n", done, jobs.size());
            std::fflush(stdout);
        }
    });

    Tally tally;
    std::vector<std::string> report;
    const std::vector<Kept> kept = selectFigures(entries, jobs, results, o, &tally, &report);
    if (!writeCatalogue(kept, o.out)) {
        std::printf("cannot write %s\n", o.out.string().c_str());
        return 1;
    }
    if (!o.review.empty()) writeReview(kept, jobs, o.review, o.reviewWorst);
    if (!o.report.empty()) {
        std::ofstream r(o.report);
        r << "# target\tclass\tbest iou\tkept\n";
        for (const auto& l : report) r << l << "\n";
        for (const auto& k : kept)
            r << "kept\t" << k.figure.id << "\t" << k.figure.en << "\t" << k.figure.pieces.size()
              << "\t" << k.arrangement.iou << "\n";
    }

    // Summary: what was kept, per class and category, and how the overlaps are spread.
    std::map<std::string, std::array<int, 3>> perCategory;
    std::set<std::string> names;
    for (const auto& k : kept) {
        ++perCategory[k.figure.category][static_cast<size_t>(k.figureClass)];
        names.insert(k.figure.en);
    }
    std::printf("%-12s %6s %6s %6s\n", "category", "few", "set", "two");
    std::array<int, 3> total{};
    for (const auto& [category, counts] : perCategory) {
        std::printf("%-12s %6d %6d %6d\n", category.c_str(), counts[0], counts[1], counts[2]);
        for (size_t i = 0; i < 3; ++i) total[i] += counts[i];
    }
    std::printf("%-12s %6d %6d %6d\n", "all", total[0], total[1], total[2]);
    for (FigureClass c : {FigureClass::Few, FigureClass::Set, FigureClass::Two}) {
        const size_t i = static_cast<size_t>(c);
        printDistribution((std::string(className(c)) + ": best per target").c_str(), tally.best[i]);
        printDistribution((std::string(className(c)) + ": kept figures").c_str(), tally.kept[i]);
    }
    for (const auto& [why, n] : tally.refused) std::printf("  refused %5d: %s\n", n, why.c_str());
    std::printf("%zu figures, %zu distinct English names\n", kept.size(), names.size());
    return 0;
}

}  // namespace figurefit
