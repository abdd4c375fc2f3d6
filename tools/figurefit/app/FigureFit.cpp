// tangram-figurefit: fits tangram figures to target silhouettes drawn from fonts.
//
//   tangram-figurefit fit [--names tools/figurefit/names.tsv] [--out content/figures/fitted]
//                         [--cache DIR] [--review DIR] [--report FILE] [--threads 8]
//   tangram-figurefit survey --fonts mdi,fa [--threads 8] [--out FILE]
//   tangram-figurefit try --target mdi:cat [--pieces set|two|"LT LT SQ"] [--restarts N]
//                         [--iterations N] [--degrees D] [--out FILE.fig]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/render/PngCodec.h"
#include "figurefit/CoverageScorer.h"
#include "figurefit/FigureIds.h"
#include "figurefit/FitRun.h"
#include "figurefit/FitSearch.h"
#include "figurefit/FontShelf.h"
#include "figurefit/PieceSets.h"
#include "figurefit/ReviewSheet.h"
#include "figurefit/Survey.h"
#include "levelgen/FigureCatalogue.h"

using namespace figurefit;
namespace lg = levelgen;

namespace {

// The command line after parsing. Keys are held without their leading dashes, and the getters fall
// back to def when a key is absent; a key given with an empty value returns that empty value.
struct Args {
    std::string command;
    std::map<std::string, std::string> values;
    std::string get(const std::string& k, const std::string& def = "") const {
        const auto it = values.find(k);
        return it == values.end() ? def : it->second;
    }
    // Text that does not start with a number reads as 0 through atoi, not as def; getDouble does
    // the same through atof.
    int getInt(const std::string& k, int def) const {
        const auto it = values.find(k);
        return it == values.end() ? def : std::atoi(it->second.c_str());
    }
    double getDouble(const std::string& k, double def) const {
        const auto it = values.find(k);
        return it == values.end() ? def : std::atof(it->second.c_str());
    }
};

// Empty parts are dropped: "a,,b" gives a and b, and an empty string gives an empty list, which is
// how tryTarget notices a missing target.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        if (!part.empty()) out.push_back(part);
    return out;
}

// Returns 2 so that callers can hand it straight back as the exit status.
int usage() {
    std::fprintf(stderr,
                 "usage: tangram-figurefit fit [--names FILE] [--out DIR] [--cache DIR]\n"
                 "                             [--review DIR] [--report FILE] [--threads N]\n"
                 "       tangram-figurefit survey --fonts mdi,fa [--threads N] [--out FILE]\n"
                 "       tangram-figurefit try --target FONT:NAME [--pieces set|two|LIST]\n"
                 "                             [--restarts N] [--iterations N] [--degrees D]\n");
    return 2;
}

// Gathers the targets of the listed fonts first and then the ones named one by one, so the output
// follows that order. Without a font list it takes mdi, even when single targets are given.
int survey(const Args& a) {
    SurveyOptions o;
    o.threads = a.getInt("threads", 8);
    o.restarts = a.getInt("restarts", o.restarts);
    o.iterations = a.getInt("iterations", o.iterations);
    o.embolden = a.getDouble("embolden", 0);
    // Used here just to list names; surveyTargets makes its own shelves for drawing.
    FontShelf shelf;
    for (const auto& font : split(a.get("fonts", "mdi"), ','))
        for (auto& t : shelf.targetsOf(font)) o.targets.push_back(t);
    for (const auto& t : split(a.get("targets"), ',')) o.targets.push_back(t);
    const auto lines = surveyTargets(o);
    std::ofstream file;
    if (!a.get("out").empty()) file.open(a.get("out"));
    for (const auto& l : lines) {
        // Without an open file, whether none was asked for or opening failed, the lines go to
        // standard output.
        if (file.is_open())
            file << l << "\n";
        else
            std::printf("%s\n", l.c_str());
    }
    return 0;
}

// Searches on a coarse mask, then measures the arrangements found again on a finer one, and
// collects them as catalogue text and as sheet items. Both outputs are written after the last
// target, so one run gives one sheet for all targets.
int tryTarget(const Args& a) {
    const auto pieces = parsePieces(a.get("pieces", "set"));
    const std::vector<std::string> targets = split(a.get("target"), ',');
    if (targets.empty() || !pieces) return usage();
    const size_t show = static_cast<size_t>(a.getInt("show", 12));
    FontShelf shelf;
    std::string text;
    std::vector<ReviewItem> items;
    // Held by pointer so that a scorer keeps its address while the vector grows: the review items
    // point at the masks inside these scorers until the sheet is drawn at the end.
    std::vector<std::unique_ptr<CoverageScorer>> fines;
    for (const auto& target : targets) {
        SearchOptions opt;
        opt.pieces = *pieces;
        opt.restarts = a.getInt("restarts", 16);
        opt.iterations = a.getInt("iterations", 1500);
        opt.minEdge = a.getDouble("min-edge", opt.minEdge);
        opt.minNeck = a.getDouble("min-neck", opt.minNeck);
        opt.seed = static_cast<uint64_t>(a.getInt("seed", 1));
        opt.keep = show;
        GlyphPlacement gp;
        // The silhouette is asked for at the pieces' total area, so that a full overlap is
        // possible in principle.
        gp.area = piecesArea(opt.pieces);
        gp.degrees = a.getDouble("degrees", 0);
        gp.embolden = a.getDouble("embolden", 0);
        gp.stretch = a.getDouble("stretch", 1);
        Mask mask, fine;
        std::string error;
        if (!shelf.render(target, gp, &mask, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            // A target that cannot be drawn is reported and passed over; the remaining ones still
            // run.
            continue;
        }
        // Nothing but the pixel size changes between the two renders, so the positions found on
        // the coarse mask can be measured on the fine one.
        gp.pixel = kMeasurePixel;
        shelf.render(target, gp, &fine);
        const CoverageScorer scorer(std::move(mask));
        fines.push_back(std::make_unique<CoverageScorer>(std::move(fine)));
        auto results = searchArrangements(scorer, opt);
        int n = 0;
        // A set has seven pieces, so a longer list counts as two sets: 7 pieces give 1, 14 give 2.
        const int sets = opt.pieces.size() > 7 ? 2 : 1;
        for (auto& r : results) {
            // Kept before remeasure, so that the printed line can show the search's own overlap
            // beside the fine one.
            const double coarse = r.iou;
            remeasure(*fines.back(), r);
            lg::CatalogueFigure f;
            // Numbers start at 1 for each target, because n is reset with every target and raised
            // before use.
            f.id = figureId(target, FigureClass::Set, ++n);
            char iou[64];
            std::snprintf(iou, sizeof iou, "%.3f", r.iou);
            f.en = target + " " + iou;
            f.zh = "试";
            f.category = "shapes";
            f.source = "fitted";
            f.sets = sets;
            f.target = target;
            f.iou = r.iou;
            for (const auto& p : r.pieces) f.pieces.push_back(lg::fromPlacement(p));
            lg::Figure fig;
            // checkPlayable looks at the figure that checkFigure fills in, so it runs when the
            // first check has no complaint. A reason is printed but does not hold the figure back
            // from the text or the sheet.
            std::string why = lg::checkFigure(f, &fig);
            if (why.empty()) why = lg::checkPlayable(fig);
            std::printf("%s coarse %.3f fine %.3f %s\n", f.id.c_str(), coarse, r.iou, why.c_str());
            text += lg::formatFigure(f);
            items.push_back({&fines.back()->mask(), r.pieces, r.tx, r.ty, f.en});
        }
    }
    if (!a.get("out").empty()) {
        // Opened for appending, so figures from repeated runs gather in the same file.
        std::ofstream out(a.get("out"), std::ios::app);
        out << text;
    }
    if (!a.get("sheet").empty()) {
        eng::SdlTextRasterizer raster;
        eng::PngCodec::save(drawReviewSheet(items, &raster, 180, a.getInt("columns", 6)),
                            a.get("sheet"));
    }
    return 0;
}

// Starts from the default run options and lays the command line over them. The exit status is
// whatever runFit returns.
int fit(const Args& a) {
    RunOptions o = defaultRunOptions();
    o.names = a.get("names", "tools/figurefit/names.tsv");
    o.out = a.get("out", "content/figures/fitted");
    o.cache = a.get("cache");
    o.review = a.get("review");
    o.reviewWorst = a.get("review-worst") == "yes";
    o.report = a.get("report");
    o.threads = a.getInt("threads", o.threads);
    o.only = a.get("only");
    // Option names end in the class name, so the three classes are tuned apart. The present value
    // serves as the fallback, which leaves a policy field alone when its option is not given.
    for (FigureClass c : {FigureClass::Few, FigureClass::Set, FigureClass::Two}) {
        ClassPolicy& p = o.policy[static_cast<size_t>(c)];
        const std::string n = className(c);
        p.threshold = a.getDouble("threshold-" + n, p.threshold);
        p.variants = a.getInt("variants-" + n, p.variants);
        p.restarts = a.getInt("restarts-" + n, p.restarts);
        p.iterations = a.getInt("iterations-" + n, p.iterations);
    }
    return runFit(o);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    Args a;
    a.command = argv[1];
    // Options are read as pairs from argv[2] on: "--threads 4" stores 4 under "threads". A key
    // given twice keeps its last value, and a key without the leading dashes ends the run with the
    // usage text.
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0) return usage();
        a.values[key.substr(2)] = argv[i + 1];
    }
    if (a.command == "survey") return survey(a);
    if (a.command == "try") return tryTarget(a);
    if (a.command == "fit") return fit(a);
    return usage();
}
