/*
 * Turns catalogue text into figures and back, and decides which figures are valid and playable.
 * Loading collects the .fig files, splits each into keyed lines and fills one Reader per figure,
 * which ends as an entry or as a reported error. A parsed entry still holds only text fields and
 * lattice numbers; checkFigure converts its pieces to generator placements, tests the rules and
 * builds the outline. checkPlayable then works on that finished figure or on an analysis of it, so
 * it comes after checkFigure. Both checks return an empty string for success and otherwise the
 * first reason found.
 */
#include "levelgen/FigureCatalogue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "levelgen/ConvexTests.h"
#include "levelgen/Difficulty.h"
#include "levelgen/FigureMetrics.h"
#include "levelgen/UnionBoundary.h"

namespace levelgen {

namespace {

// Indexed by the numeric value of PieceKind, for reading and writing alike, so the order here must
// follow the enum.
constexpr std::array<const char*, kPieceKindCount> kCodes = {"LT", "MT", "ST", "SQ", "PA"};

// Accepts a string only if the number uses all of it: "3x", an empty string and a value too large
// for int give nothing. from_chars also refuses a leading '+', which is why parseLatticeNum strips
// one first.
std::optional<int> parseInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string trim(const std::string& s) {
    // The '\r' makes files with Windows line ends read the same, since getline removes only the
    // '\n'.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool validId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

std::string formatIou(double iou) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", iou);
    return buf;
}

// One figure being read; complete() turns it into a catalogue entry or a reason.
struct Reader {
    CatalogueFigure figure;
    std::string error;
    bool open = false;

    // Keeps the first problem only; later ones in the same figure are often consequences of it.
    void fail(const std::string& why) {
        if (error.empty()) error = why;
    }

    // Reads "kind turn [m] x y". The third word is either the mirror mark or already the x
    // coordinate. Missing words stay empty and are refused by the number parsers, so "LT 3 1"
    // fails with a bad position because y is empty.
    void piece(std::istringstream& in) {
        std::string code, turn, third, x, y;
        in >> code >> turn >> third;
        CataloguePiece p;
        const auto kind = parsePieceCode(code);
        const auto rot = parseInt(turn);
        if (!kind) return fail("unknown piece kind '" + code + "'");
        if (!rot || *rot < 0 || *rot > 7) return fail("turn must be 0..7, got '" + turn + "'");
        p.kind = *kind;
        p.rotation = *rot;
        if (third == "m") {
            p.mirrored = true;
            in >> x;
        } else {
            x = third;
        }
        in >> y;
        std::string rest;
        if (in >> rest) return fail("unexpected '" + rest + "' after the piece");
        const auto px = parseLatticeNum(x), py = parseLatticeNum(y);
        if (!px || !py) return fail("bad position '" + x + " " + y + "'");
        p.at = {*px, *py};
        figure.pieces.push_back(p);
    }

    void field(const std::string& key, const std::string& value) {
        if (key == "en") {
            figure.en = value;
        } else if (key == "zh") {
            figure.zh = value;
        } else if (key == "category") {
            figure.category = value;
        } else if (key == "source") {
            figure.source = value;
        } else if (key == "target") {
            figure.target = value;
        } else if (key == "sets") {
            const auto n = parseInt(value);
            if (!n || *n < 1 || *n > 2) return fail("sets must be 1 or 2");
            figure.sets = *n;
        } else if (key == "iou") {
            char* end = nullptr;
            const double v = std::strtod(value.c_str(), &end);
            // strtod accepts an empty text as 0 and stops quietly at trailing characters, so both
            // are tested here. The range test is written as a negation so that "nan", which fails
            // every comparison, is refused too.
            if (value.empty() || *end != '\0' || !(v >= 0 && v <= 1))
                return fail("iou must be a number from 0 to 1");
            figure.iou = v;
        } else {
            fail("unknown key '" + key + "'");
        }
    }
};

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

}  // namespace

const std::vector<std::string>& catalogueCategories() {
    static const std::vector<std::string> categories = {
        "people", "animals", "birds",  "sea-life",  "insects",  "plants",
        "food",   "objects", "tools",  "buildings", "vehicles", "sports",
        "music",  "letters", "digits", "chinese",   "symbols",  "shapes"};
    return categories;
}

// Text without a final 'h' is a plain integer. Otherwise the part before the 'h' is cut at its
// last inner sign: "2-3h" gives "2" and "-3", so {2, -3}, while "-2h" has no inner sign and
// becomes {0, -2}. A coefficient of one must be written out, so "h" and "1+h" are refused.
std::optional<LatticeNum> parseLatticeNum(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (text.back() != 'h') {
        const auto a = parseInt(text);
        if (!a) return std::nullopt;
        return LatticeNum{*a, 0};
    }
    const std::string body = text.substr(0, text.size() - 1);
    // The h part starts at the last sign that is not the first character.
    size_t split = std::string::npos;
    // The test runs before the decrement, so index 0 is not looked at and a leading minus stays
    // with its number. An empty body skips the loop.
    for (size_t i = body.size(); i-- > 1;)
        if (body[i] == '+' || body[i] == '-') {
            split = i;
            break;
        }
    std::string aText = split == std::string::npos ? "" : body.substr(0, split);
    std::string bText = split == std::string::npos ? body : body.substr(split);
    if (!bText.empty() && bText[0] == '+') bText = bText.substr(1);
    if (bText.empty() || bText == "-") return std::nullopt;
    const auto a = aText.empty() ? std::optional<int>(0) : parseInt(aText);
    const auto b = parseInt(bText);
    if (!a || !b) return std::nullopt;
    return LatticeNum{*a, *b};
}

// Writes the shortest form that parseLatticeNum reads back. A zero part is left out, zero itself
// is "0", and a negative b brings its own sign: {2, -3} gives "2-3h" and {1, 1} gives "1+1h".
std::string formatLatticeNum(LatticeNum n) {
    if (n.b == 0) return std::to_string(n.a);
    if (n.a == 0) return std::to_string(n.b) + "h";
    return std::to_string(n.a) + (n.b > 0 ? "+" : "") + std::to_string(n.b) + "h";
}

std::optional<PieceKind> parsePieceCode(const std::string& code) {
    for (int k = 0; k < kPieceKindCount; ++k)
        if (code == kCodes[static_cast<size_t>(k)]) return static_cast<PieceKind>(k);
    return std::nullopt;
}

std::string pieceCode(PieceKind kind) { return kCodes[static_cast<size_t>(kind)]; }

// Works line by line with one Reader as state. Problems inside a figure are stored in the reader
// and reported when its 'end' arrives, so the figure is dropped as a whole while parsing goes on
// with the next one. A null errors pointer silences the messages but not the skipping.
std::vector<CatalogueFigure> parseCatalogue(const std::string& text, const std::string& file,
                                            std::vector<std::string>* errors) {
    std::vector<CatalogueFigure> out;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    Reader reader;
    auto report = [&](int line, const std::string& why) {
        if (errors) errors->push_back(where(file, line) + ": " + why);
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        // A '#' starts a comment anywhere in the line, so no value can contain one.
        const auto hash = raw.find('#');
        const std::string line = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        const auto space = line.find_first_of(" \t");
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : trim(line.substr(space));
        if (key == "figure") {
            // A figure still open at this point is discarded and reported at the line where it
            // began.
            if (reader.open) report(reader.figure.line, "figure without 'end'");
            reader = Reader{};
            reader.open = true;
            reader.figure.id = value;
            reader.figure.file = file;
            reader.figure.line = lineNo;
            if (!validId(value)) reader.fail("bad id '" + value + "' (a-z, 0-9, '-')");
        } else if (!reader.open) {
            report(lineNo, "'" + key + "' outside a figure");
        } else if (key == "end") {
            if (reader.error.empty())
                out.push_back(std::move(reader.figure));
            else
                report(reader.figure.line, reader.figure.id + ": " + reader.error);
            // Closes the figure and replaces the reader whose contents may just have been moved
            // out. Lines before the next 'figure' are then reported as outside a figure.
            reader = Reader{};
        } else if (key == "piece") {
            std::istringstream in(value);
            reader.piece(in);
            if (!reader.error.empty() && reader.error.find("line ") != 0)
                reader.error = "line " + std::to_string(lineNo) + ": " + reader.error;
        } else {
            reader.field(key, value);
        }
    }
    if (reader.open) report(reader.figure.line, "figure without 'end'");
    return out;
}

// Target and iou lines appear only when set, as an empty target and a negative iou mean not given;
// the reader then falls back to the same defaults.
std::string formatFigure(const CatalogueFigure& f) {
    std::string s = "figure " + f.id + "\n";
    s += "en " + f.en + "\n";
    s += "zh " + f.zh + "\n";
    s += "category " + f.category + "\n";
    s += "source " + f.source + "\n";
    s += "sets " + std::to_string(f.sets) + "\n";
    if (!f.target.empty()) s += "target " + f.target + "\n";
    if (f.iou >= 0) s += "iou " + formatIou(f.iou) + "\n";
    for (const auto& p : f.pieces) {
        s += "piece " + pieceCode(p.kind) + " " + std::to_string(p.rotation) +
             (p.mirrored ? " m " : " ") + formatLatticeNum(p.at.x) + " " +
             formatLatticeNum(p.at.y) + "\n";
    }
    s += "end\n";
    return s;
}

std::vector<CatalogueFigure> loadCatalogue(const std::filesystem::path& dir,
                                           std::vector<std::string>* errors) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".fig") files.push_back(it->path());
    if (ec && errors) errors->push_back(dir.string() + ": " + ec.message());
    // Directory iteration has no guaranteed order. Sorting makes the result repeatable and also
    // settles which of two figures with the same id is kept, namely the one in the earlier path.
    std::sort(files.begin(), files.end());
    std::vector<CatalogueFigure> all;
    std::set<std::string> ids;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string name = std::filesystem::relative(path, dir, ec).string();
        for (auto& f : parseCatalogue(text.str(), name.empty() ? path.string() : name, errors)) {
            // The insert fails when the id is already in the set, so the first figure stays and
            // the later one is skipped with a message.
            if (!ids.insert(f.id).second) {
                if (errors) errors->push_back(where(f.file, f.line) + ": duplicate id " + f.id);
                continue;
            }
            all.push_back(std::move(f));
        }
    }
    return all;
}

// Mirror, turn and move must happen in this order: the first two act about the origin, where the
// first corner lies, so the final move puts that corner exactly on piece.at.
Polygon cataloguePolygon(const CataloguePiece& piece) {
    Polygon poly = basePolygon(piece.kind);
    if (piece.mirrored) {
        for (auto& p : poly) p = mirrorX(p);
        // Mirroring reverses the winding. Only the corners after the first are reversed, so the
        // corner at the origin stays first: the parallelogram becomes (0,0) (-1,1) (-2,1) (-1,0).
        std::reverse(poly.begin() + 1, poly.end());  // keep counter-clockwise
    }
    for (auto& p : poly) p = rotate45(p, piece.rotation) + piece.at;
    return poly;
}

// Looks the pose up by shape, not by turn and mirror flag. A negative pose means no match, which
// checkFigure tests before using the placement.
PiecePlacement toPlacement(const CataloguePiece& piece) {
    LatticePoint shift;
    const int pose = PieceCatalog::instance().findPose(piece.kind, cataloguePolygon(piece), &shift);
    return {pose, shift};
}

CataloguePiece fromPlacement(const PiecePlacement& placement) {
    const Pose& pose = PieceCatalog::instance().pose(placement.pose);
    // Every pose keeps the base polygon's first corner at the origin.
    return {pose.kind, pose.rotation, pose.mirrored, placement.offset};
}

// Runs the cheap text and count tests before the geometry and returns at the first failure. *out
// is written only on success, so a caller's figure is untouched when a reason comes back.
std::string checkFigure(const CatalogueFigure& entry, Figure* out) {
    if (entry.en.empty() || entry.zh.empty()) return "an English and a Chinese name are needed";
    const auto& cats = catalogueCategories();
    if (std::find(cats.begin(), cats.end(), entry.category) == cats.end())
        return "unknown category '" + entry.category + "'";
    if (entry.source != "composed" && entry.source != "fitted")
        return "source must be composed or fitted";
    if (entry.pieces.size() < 2) return "a figure needs at least two pieces";
    std::array<int, kPieceKindCount> counts{};
    for (const auto& p : entry.pieces) ++counts[static_cast<size_t>(p.kind)];
    for (int k = 0; k < kPieceKindCount; ++k)
        if (counts[static_cast<size_t>(k)] > kSetCounts[static_cast<size_t>(k)] * entry.sets)
            return "too many " + std::string(pieceName(static_cast<PieceKind>(k))) +
                   " pieces for " + std::to_string(entry.sets) + " set(s)";
    Figure figure;
    for (const auto& p : entry.pieces) {
        const PiecePlacement placement = toPlacement(p);
        // Must come before add, which looks the pose up by this index to build the polygon.
        if (placement.pose < 0) return "a piece is not on the lattice";
        figure.add(placement);
    }
    // Tests each pair once and names the pieces by position counted from 1, so indices 0 and 2 are
    // reported as pieces 1 and 3.
    for (size_t i = 0; i < figure.polygons.size(); ++i)
        for (size_t j = i + 1; j < figure.polygons.size(); ++j)
            if (interiorsOverlap(figure.polygons[i], figure.polygons[j]))
                return "pieces " + std::to_string(i + 1) + " and " + std::to_string(j + 1) +
                       " overlap";
    // Calls unionBoundary directly where updateOutline would reduce the status to a bool, because
    // the message needs the exact cause. Loop and corners are then filled in the same way as
    // there.
    const Boundary b = unionBoundary(figure.polygons);
    switch (b.status) {
        case BoundaryStatus::Ok:
            break;
        case BoundaryStatus::Pinch:
            return "pieces meet only at a point (pinch point)";
        case BoundaryStatus::Disconnected:
            return "the pieces are not all joined edge to edge";
        case BoundaryStatus::Hole:
            return "the figure has a hole";
        case BoundaryStatus::Broken:
            return "the outline does not close";
    }
    figure.loop = b.loop;
    figure.corners = cornersOf(b.loop);
    if (out) *out = std::move(figure);
    return "";
}

}  // namespace levelgen

namespace levelgen {

std::string checkPlayable(const Figure& figure) {
    return checkPlayable(analyzeFigure(figure, measureFigure(figure)));
}

std::string checkPlayable(const FigureAnalysis& analysis) {
    if (!analysis.snapSolvable) return "cannot be solved by snapping piece after piece";
    // The limit itself passes: a clearance of exactly 0.2 is playable.
    if (analysis.innerCornerClearance < 0.2) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "an inner piece corner lies %.2f from the outline (< 0.2)",
                      analysis.innerCornerClearance);
        return buf;
    }
    return "";
}

}  // namespace levelgen
