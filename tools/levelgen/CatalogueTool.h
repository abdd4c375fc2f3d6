#pragma once
// `tangram-content figures`: checks the figure catalogue and draws its sheets.
#include <filesystem>

namespace levelgen {

// Prints one line per problem (file:line: reason), then a count per source and category, and
// last "N figures, M invalid". With an output folder, writes <file>.png for every catalogue
// file (its figures on one sheet). With `play`, every valid figure is also solved through the
// real game (in `workers` processes, 0: one per core), and one it cannot solve is invalid.
// Returns the process exit status: 0 when all are valid.
int checkAndDrawCatalogue(const std::filesystem::path& catalogue, const std::filesystem::path& out,
                          bool silhouette, bool play = false, int workers = 0);

}  // namespace levelgen
