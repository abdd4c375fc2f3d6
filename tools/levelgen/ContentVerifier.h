#pragma once
// Verifies the shipped content as the game reads it: every puzzle of every mode is loaded from
// the bundles and area files of a streaming-assets folder, laid out by the real play controller
// and solved by the autoplay driver through the real touch handling.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ModeType.h"
#include "puzzle/LevelRecords.h"
#include "puzzle/OutlineRecords.h"

namespace levelgen {

struct VerifyOptions {
    int workers = 0;  // processes; 0: one per core
    // Only these modes (all when empty) and only the first `limit` puzzles of a pack (0: all).
    std::vector<ModeType> modes;
    int limit = 0;
};

struct VerifyResult {
    int passed = 0;
    int failed = 0;
    std::vector<std::string> failures;  // one line each: "<Mode>-<pack>-<puzzle>: why"
    // Pairs of puzzles whose silhouettes are equal up to translation: "A = B".
    std::vector<std::string> duplicates;
};

class ContentVerifier {
public:
    static VerifyResult verify(const std::filesystem::path& streamingAssets,
                               const VerifyOptions& options = {});
    // One puzzle in this process; empty when it was solved, else why not.
    // Silhouette pairs equal up to translation among the given outline files' texts, keyed by
    // puzzle name ("Easy-1-3").
    static std::vector<std::string> duplicateSilhouettes(
        const std::vector<std::pair<std::string, std::string>>& namedOutlineTexts);
    static std::string verifyOne(const std::string& levelText, const std::string& outlineText,
                                 const std::string& areaText, ModeType mode, int pack, int lv);
    // The same on records already read.
    static std::string verifyOne(const Level& level, const Outline& outline, const AreaError& area,
                                 ModeType mode, int pack, int lv);
    // job(0) … job(count − 1) in `workers` processes (0: one per core), since the engine is one
    // per process; each result is empty for a pass, else why not (also when its worker
    // stopped before it).
    static std::vector<std::string> runInWorkers(size_t count, int workers,
                                                 const std::function<std::string(size_t)>& job);
};

}  // namespace levelgen
