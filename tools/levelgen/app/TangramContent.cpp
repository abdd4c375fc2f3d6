// tangram-content: generates the puzzle content.
//   tangram-content generate --out DIR [--catalogue DIR] [--seed N] [--threads N] [--stats FILE]
//   tangram-content stats [--catalogue DIR] [--seed N] [--threads N]
//   tangram-content names --assets STREAMING_ASSETS
//   tangram-content pack --levels DIR --out STREAMING_ASSETS [--thumb-size N] [--threads N]
//   tangram-content sheet --levels DIR --out DIR
//   tangram-content verify --assets STREAMING_ASSETS [--workers N] [--mode M] [--limit N]
//   tangram-content figures --catalogue DIR [--out DIR] [--silhouette] [--play [--workers N]]
// Layout values of the game screen: [--shape-size F] [--tray W H].
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "levelgen/CatalogueTool.h"
#include "levelgen/ContactSheet.h"
#include "levelgen/ContentPacker.h"
#include "levelgen/ContentStats.h"
#include "levelgen/ContentVerifier.h"
#include "levelgen/ContentWriter.h"
#include "levelgen/FigurePlayCheck.h"
#include "levelgen/Generator.h"
#include "levelgen/NamesReport.h"

namespace {

// Holds the options of all commands together. threads also receives --workers, so if both are
// given the later one wins.
struct Args {
    std::string command;
    std::string out;
    std::string statsFile;
    std::string levels;
    std::string assets;
    std::string catalogue;
    bool silhouette = false;
    bool play = false;
    std::vector<ModeType> modes;
    int limit = 0;
    int thumbSize = 96;
    uint64_t seed = levelgen::kDefaultSeed;
    int threads = 0;
    levelgen::LayoutParams layout;
};

int usage() {
    std::fprintf(stderr,
                 "usage: tangram-content generate --out DIR [--catalogue DIR] [--seed N] "
                 "[--threads N] [--stats FILE] [--shape-size F] [--tray W H]\n"
                 "       tangram-content stats [--catalogue DIR] [--seed N] [--threads N]\n"
                 "       tangram-content names --assets STREAMING_ASSETS\n"
                 "       tangram-content pack --levels DIR --out STREAMING_ASSETS "
                 "[--thumb-size N] [--threads N]\n"
                 "       tangram-content sheet --levels DIR --out DIR\n"
                 "       tangram-content verify --assets STREAMING_ASSETS [--workers N] "
                 "[--mode M] [--limit N]\n"
                 "       tangram-content figures --catalogue DIR [--out DIR] [--silhouette] "
                 "[--play [--workers N]]\n");
    // Exit code 2 marks a usage error, as opposed to 1 for a command that ran and failed.
    return 2;
}

// Accepts the text only if strtod consumes all of it: "12x" fails on the leftover x, and an empty
// string fails because end still equals text. Forms such as "1e3" pass as 1000.
bool parseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

// Fills args from the command line and returns false when main should print the usage text. Later
// options overwrite earlier ones, except --mode, which adds to a list.
bool parse(int argc, char** argv, Args& args) {
    if (argc < 2) return false;
    args.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i onto the value even when it does not parse. The condition then fails, no later
        // branch matches the same option name, and the final else reports it.
        auto value = [&](double& v) { return i + 1 < argc && parseNumber(argv[++i], v); };
        double v = 0, w = 0;
        if (a == "--out" && i + 1 < argc) {
            args.out = argv[++i];
        } else if (a == "--catalogue" && i + 1 < argc) {
            args.catalogue = argv[++i];
        } else if (a == "--silhouette") {
            args.silhouette = true;
        } else if (a == "--play") {
            args.play = true;
        } else if (a == "--assets" && i + 1 < argc) {
            args.assets = argv[++i];
        } else if (a == "--mode" && i + 1 < argc && ParseModeType(argv[i + 1]) &&
                   *ParseModeType(argv[i + 1]) != ModeType::None) {
            // The condition looks at argv[i + 1] without consuming it, so i moves on only for a
            // known mode other than None.
            args.modes.push_back(*ParseModeType(argv[++i]));
        } else if ((a == "--limit" || a == "--workers") && value(v) && v >= 0) {
            (a == "--limit" ? args.limit : args.threads) = static_cast<int>(v);
        } else if (a == "--levels" && i + 1 < argc) {
            args.levels = argv[++i];
        } else if (a == "--thumb-size" && value(v) && v >= 16 && v <= 512) {
            // The cast cuts off fractions: 96.7 passes the range check and is stored as 96.
            args.thumbSize = static_cast<int>(v);
        } else if (a == "--stats" && i + 1 < argc) {
            args.statsFile = argv[++i];
        } else if (a == "--seed" && value(v) && v >= 0) {
            args.seed = static_cast<uint64_t>(v);
        } else if (a == "--threads" && value(v) && v >= 0) {
            args.threads = static_cast<int>(v);
        } else if (a == "--shape-size" && value(v) && v > 0) {
            args.layout.shapeSize = static_cast<float>(v);
        } else if (a == "--tray" && value(v) && value(w) && v > 0 && w > 0) {
            // The && chain runs from left to right, so the first value read is the width and the
            // second the height.
            args.layout.traySize = {static_cast<float>(v), static_cast<float>(w)};
        } else {
            std::fprintf(stderr, "tangram-content: bad argument %s\n", a.c_str());
            return false;
        }
    }
    // Checks that each command has the options it cannot do without. An option that the command
    // does not use is still accepted, while an unknown command ends at the last line and gives
    // false.
    if (args.command == "generate") return !args.out.empty();
    if (args.command == "verify" || args.command == "names") return !args.assets.empty();
    if (args.command == "figures") return !args.catalogue.empty();
    if (args.command == "pack" || args.command == "sheet")
        return !args.out.empty() && !args.levels.empty();
    return args.command == "stats";
}

// The named figures for generate and stats: the catalogue given, else the repository's
// (abstract figures only when that is missing). Nothing when the one given is not a folder.
std::optional<levelgen::NamedFigures> loadFigures(const Args& args) {
    std::filesystem::path dir = args.catalogue;
    std::error_code ec;
    // Only a folder named explicitly is an error when it is not there. The default one may be
    // absent and merely leads to the warning below. The error_code overload keeps is_directory
    // from throwing.
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
        eng::Log::error("tangram-content: the catalogue " + dir.string() + " is not a folder");
        return std::nullopt;
    }
#ifdef LEVELGEN_FIGURES_DIR
    if (dir.empty()) dir = LEVELGEN_FIGURES_DIR;
#endif
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) {
        eng::Log::warning("tangram-content: no figure catalogue at '" + dir.string() +
                          "': abstract figures only");
        // An empty set is a valid result and generation goes on with it, unlike nullopt, which
        // makes main stop with code 2.
        return levelgen::NamedFigures{};
    }
    // Loading comes first, then keepSolvable thins the set. The refused list is read last, after
    // both steps have run.
    levelgen::NamedFigures named = levelgen::loadNamedFigures(dir, args.threads);
    // A figure the game itself cannot solve would fail the verifier; it is left out here.
    levelgen::keepSolvable(named, args.threads);
    // The figures command tells what to fix; here they are only left out.
    for (const std::string& r : named.refused)
        eng::Log::warning("tangram-content: figure not used: " + r);
    return named;
}

}  // namespace

// Runs one command per call. The result is 0 for success, 1 for a failed run and 2 for bad
// arguments or an unusable catalogue; figures passes on the code of its own check.
int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) return usage();
    if (args.command == "verify") {
        levelgen::VerifyOptions verify;
        verify.workers = args.threads;
        verify.modes = args.modes;
        verify.limit = args.limit;
        levelgen::VerifyResult r = levelgen::ContentVerifier::verify(args.assets, verify);
        for (const std::string& f : r.failures) std::printf("%s\n", f.c_str());
        for (const std::string& d : r.duplicates)
            std::printf("duplicate silhouette: %s\n", d.c_str());
        if (r.duplicates.empty()) std::printf("duplicate silhouettes: none\n");
        std::printf("%d passed, %d failed\n", r.passed, r.failed);
        // A run that passed nothing counts as a failure, so an empty assets folder does not look
        // like success. A single duplicate silhouette also gives 1, even with no failed puzzle.
        return r.failed == 0 && r.passed > 0 && r.duplicates.empty() ? 0 : 1;
    }
    if (args.command == "figures")
        return levelgen::checkAndDrawCatalogue(args.catalogue, args.out, args.silhouette, args.play,
                                               args.threads);
    if (args.command == "names") {
        std::vector<std::string> errors;
        // Read errors do not stop the report: it is printed for the packs that were returned, and
        // the errors only show in the exit code.
        const auto packs = levelgen::readShippedLevels(args.assets, &errors);
        for (const std::string& e : errors) std::printf("%s\n", e.c_str());
        std::fputs(levelgen::formatNamesReport(levelgen::namesReport(packs)).c_str(), stdout);
        return errors.empty() ? 0 : 1;
    }
    if (args.command == "sheet") {
        eng::Log::setEchoLevel(eng::LogLevel::Warning);
        std::error_code ec;
        std::filesystem::create_directories(args.out, ec);
        return levelgen::ContactSheet::writeAll(args.levels, args.out) ? 0 : 1;
    }
    if (args.command == "pack") {
        eng::Log::setEchoLevel(eng::LogLevel::Warning);  // one line per thumbnail otherwise
        levelgen::PackOptions pack;
        pack.thumbnailSize = args.thumbSize;
        pack.threads = args.threads;
        bool ok = levelgen::ContentPacker::packAll(args.levels, args.out, pack);
        if (!ok) eng::Log::error("tangram-content: packing failed");
        return ok ? 0 : 1;
    }
    // Only generate and stats get this far, because the other commands have returned above and
    // parse refuses unknown ones.
    levelgen::GeneratorOptions options;
    options.threads = args.threads;
    const std::optional<levelgen::NamedFigures> named = loadFigures(args);
    if (!named) return 2;
    const levelgen::GeneratedContent content = levelgen::generateAll(args.seed, options, &*named);
    // The table is made once for both commands: stats prints it and ends without writing content,
    // generate may save it to the --stats file.
    const std::string table = levelgen::statsTable(content, args.seed, &*named);
    if (args.command == "stats") {
        std::fputs(table.c_str(), stdout);
        return 0;
    }
    bool ok = true;
    for (ModeType mode : levelgen::contentModes()) {
        const auto& puzzles = content.of(mode);
        // A mode with the wrong number of puzzles makes the run fail, yet its files are still
        // written and the remaining modes are still handled.
        if (puzzles.size() != static_cast<size_t>(kPacksPerMode * kPuzzlesPerPack)) ok = false;
        // The call stands to the left of && so that it runs even when ok is already false. The
        // other way round, one failure would skip writing all later modes.
        ok = levelgen::ContentWriter::writeMode(args.out, mode, puzzles, args.layout) && ok;
    }
    if (!args.statsFile.empty()) {
        std::ofstream stats(args.statsFile, std::ios::trunc);
        stats << table;
        // A file that could not be opened leaves the stream in a failed state and the output above
        // does nothing, so this one test after it also covers the opening.
        if (!stats) {
            eng::Log::error("tangram-content: cannot write " + args.statsFile);
            ok = false;
        }
    }
    if (!ok) eng::Log::error("tangram-content: content generation failed");
    return ok ? 0 : 1;
}
