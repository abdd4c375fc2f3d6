/*
 * Builds content file names by plain joining, without checking the pack number, and passes file
 * texts to JsonTools with the record type to produce.
 */
#include "puzzle/LevelFiles.h"

#include "storage/JsonTools.h"

std::string LevelFiles::LevelFileName(std::string_view modeName, int pack) {
    return std::string(modeName) + "-Level-" + std::to_string(pack) + ".json";
}

// Built on LevelFileName(), so a change to that pattern changes both names together.
std::string LevelFiles::OutlineFileName(std::string_view modeName, int pack) {
    return "OutLineData-" + LevelFileName(modeName, pack);
}

std::string LevelFiles::AreaFileName(std::string_view modeName) {
    return std::string(modeName) + "-Area.json";
}

// The leading slash lets this be appended directly to a folder path.
std::string LevelFiles::LevelSourceFileName(std::string_view modeName, int pack) {
    return "/LevelData/" + std::string(modeName) + "/Level_" + std::to_string(pack) + ".json";
}

std::vector<Level> LevelFiles::ReadLevels(std::string_view text, std::string_view source) {
    return JsonTools::FromJson<Level>(text, source);
}

std::vector<Outline> LevelFiles::ReadOutlines(std::string_view text, std::string_view source) {
    return JsonTools::FromJson<Outline>(text, source);
}

AreaError LevelFiles::ReadAreaError(std::string_view text, std::string_view source) {
    return JsonTools::GetItemFromJson<AreaError>(text, source);
}
