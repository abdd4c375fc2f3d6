/*
 * Turns a mode's puzzles into JSON texts and writes them to a folder. modeFiles() splits the
 * puzzles by pack, orders each pack, has toRecords() build its level and outline records and adds
 * one area text for the whole mode. writeMode() then writes that list file by file and stops at
 * the first failure, leaving the files already written in place.
 */
#include "levelgen/ContentWriter.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "levelgen/RecordBuilder.h"
#include "puzzle/LevelFiles.h"
#include "storage/JsonHelper.h"
#include "storage/JsonTools.h"

namespace levelgen {

std::vector<std::pair<std::string, std::string>> ContentWriter::modeFiles(
    ModeType mode, const std::vector<Puzzle>& puzzles, const LayoutParams& params) {
    const std::string& name = ModeTypeName(mode);
    std::vector<std::pair<std::string, std::string>> files;
    int packs = 0;
    for (const auto& p : puzzles) packs = std::max(packs, p.pack);
    for (int pack = 1; pack <= packs; ++pack) {
        std::vector<Puzzle> inPack;
        for (const auto& p : puzzles)
            if (p.pack == pack) inPack.push_back(p);
        // A puzzle is found by its place in the file, so the order must follow the numbers,
        // whatever order the puzzles arrive in.
        std::sort(inPack.begin(), inPack.end(),
                  [](const Puzzle& a, const Puzzle& b) { return a.number < b.number; });
        const PackRecords records = toRecords(inPack, params);
        files.push_back(
            {LevelFiles::LevelFileName(name, pack), JsonHelper::ToJson(records.levels)});
        files.push_back(
            {LevelFiles::OutlineFileName(name, pack), JsonHelper::ToJson(records.outlines)});
    }
    // Built from the puzzles of all packs, as the area file is per mode.
    files.push_back(
        {LevelFiles::AreaFileName(name), JsonTools::ToJson(toAreaError(puzzles, params))});
    return files;
}

bool ContentWriter::writeMode(const std::filesystem::path& dir, ModeType mode,
                              const std::vector<Puzzle>& puzzles, const LayoutParams& params) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        eng::Log::error("levelgen: cannot create " + dir.string() + ": " + ec.message());
        return false;
    }
    for (const auto& [fileName, text] : modeFiles(mode, puzzles, params)) {
        const std::filesystem::path path = dir / fileName;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Catches both a file that did not open, as the write is then skipped, and a write that
        // failed.
        if (!out) {
            eng::Log::error("levelgen: cannot write " + path.string() + ": " +
                            std::generic_category().message(errno));
            return false;
        }
    }
    return true;
}

}  // namespace levelgen
