/*
 * Runs one fitting job from cache lookup to sorted result. The job is turned into a text key,
 * whose hash names the cache file. On a miss the target is rendered twice: the coarse mask drives
 * the search, and the fine one gives the IoU that is reported. Since remeasuring can reorder the
 * arrangements, they are sorted after it and then written back to the cache.
 */
#include "figurefit/FitJob.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "figurefit/CoverageScorer.h"
#include "levelgen/UnionBoundary.h"

namespace figurefit {

namespace lg = levelgen;

namespace {

// Bump when the search changes in a way that changes its results.
constexpr const char* kSearchVersion = "search-1";

uint64_t fnv(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Seventeen significant digits bring a double back unchanged when read, so a cached result equals
// the computed one. The lattice offsets are written as their separate a and b parts.
std::string formatArrangement(const Arrangement& a) {
    std::ostringstream out;
    char head[96];
    std::snprintf(head, sizeof head, "%.17g %.17g %.17g", a.iou, a.tx, a.ty);
    out << head;
    for (const auto& p : a.pieces)
        out << ' ' << p.pose << ' ' << p.offset.x.a << ' ' << p.offset.x.b << ' ' << p.offset.y.a
            << ' ' << p.offset.y.b;
    return out.str();
}

// The shape class is not in the line. It is worked out again from the union of the pieces, so a
// line whose pieces form no valid outline is refused too.
bool parseArrangement(const std::string& line, size_t pieceCount, Arrangement* a) {
    std::istringstream in(line);
    if (!(in >> a->iou >> a->tx >> a->ty)) return false;
    const int poses = static_cast<int>(lg::PieceCatalog::instance().poses().size());
    for (size_t i = 0; i < pieceCount; ++i) {
        lg::PiecePlacement p;
        if (!(in >> p.pose >> p.offset.x.a >> p.offset.x.b >> p.offset.y.a >> p.offset.y.b))
            return false;
        // The range is checked before polygon() is called on the placement below.
        if (p.pose < 0 || p.pose >= poses) return false;
        a->pieces.push_back(p);
    }
    std::vector<lg::Polygon> polys;
    for (const auto& p : a->pieces) polys.push_back(p.polygon());
    const lg::Boundary b = lg::unionBoundary(polys);
    if (b.status != lg::BoundaryStatus::Ok) return false;
    a->shapeClass = lg::shapeClassKey(lg::cornersOf(b.loop));
    return true;
}

std::filesystem::path cacheFile(const std::filesystem::path& dir, const std::string& key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.txt", static_cast<unsigned long long>(fnv(key)));
    return dir / name;
}

// The first line must equal the whole key, so two keys whose hashes collide cannot read each
// other's results. One bad line rejects the whole file, and `out` is left untouched until every
// line has parsed.
bool readCache(const std::filesystem::path& file, const std::string& key, size_t pieceCount,
               JobResult* out) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || line != key) return false;
    std::vector<Arrangement> found;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        Arrangement a;
        if (!parseArrangement(line, pieceCount, &a)) return false;
        found.push_back(std::move(a));
    }
    out->found = std::move(found);
    out->fromCache = true;
    return true;
}

// The text goes to a temporary file that is then renamed, so a reader does not meet a half-written
// entry under the final name. Failures are ignored, since a missing entry just means searching
// again.
void writeCache(const std::filesystem::path& file, const std::string& key, const JobResult& r) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp);
        out << key << "\n";
        for (const auto& a : r.found) out << formatArrangement(a) << "\n";
        if (!out) return;
    }
    std::filesystem::rename(temp, file, ec);
}

GlyphPlacement placementFor(const FitJob& job, double pixel) {
    GlyphPlacement gp;
    gp.area = piecesArea(job.pieces);
    gp.pixel = pixel;
    gp.degrees = job.degrees;
    gp.stretch = job.stretch;
    gp.embolden = job.embolden;
    return gp;
}

}  // namespace

// The figure class is left out because runJob does not read it. Numbers are rounded here, so two
// turns that differ by less than the printed digits can share a key.
std::string jobKey(const FitJob& job) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s|%.3f|%.3f|%.4f|%d|%d|%llu", kSearchVersion, job.degrees,
                  job.stretch, job.embolden, job.restarts, job.iterations,
                  static_cast<unsigned long long>(job.seed));
    return std::string(buf) + "|" + job.target + "|" + piecesText(job.pieces);
}

bool measureMask(const FitJob& job, FontShelf& shelf, Mask* out) {
    return shelf.render(job.target, placementFor(job, kMeasurePixel), out);
}

JobResult runJob(const FitJob& job, FontShelf& shelf, const std::filesystem::path& cacheDir) {
    JobResult result;
    const std::string key = jobKey(job);
    const std::filesystem::path file = cacheDir.empty() ? "" : cacheFile(cacheDir, key);
    if (!file.empty() && readCache(file, key, job.pieces.size(), &result)) return result;
    Mask coarse, fine;
    if (!shelf.render(job.target, placementFor(job, kSearchPixel), &coarse, &result.error) ||
        !measureMask(job, shelf, &fine))
        return result;
    const CoverageScorer searchScorer(std::move(coarse));
    const CoverageScorer measureScorer(std::move(fine));
    SearchOptions options;
    options.pieces = job.pieces;
    options.restarts = job.restarts;
    options.iterations = job.iterations;
    options.seed = job.seed;
    result.found = searchArrangements(searchScorer, options);
    // This may shift each arrangement's offset as well as its IoU, so it must come before the
    // sort.
    for (auto& a : result.found) remeasure(measureScorer, a);
    std::stable_sort(result.found.begin(), result.found.end(),
                     [](const Arrangement& a, const Arrangement& b) { return a.iou > b.iou; });
    if (!file.empty()) writeCache(file, key, result);
    return result;
}

}  // namespace figurefit
