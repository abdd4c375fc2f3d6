#pragma once
// The puzzle modes and the shared small enumerations of the game.
#include <optional>
#include <string>

enum class ModeType {
    Easy = 0,
    Medium = 1,
    Hard = 2,
    Expert = 3,
    Master = 4,
    Rotate = 5,
    None = 6
};

// The enumerator's name, as written in file names and preference keys.
const std::string& ModeTypeName(ModeType mode);
// Parses an enumerator name, case-sensitively.
std::optional<ModeType> ParseModeType(const std::string& name);
bool IsClassicMode(ModeType mode);

enum class OutlineDraw { Complate = 0, Inter = 1, None = 2 };
enum class TutorialType { Guide = 0, Prompt = 1, None = 2 };
enum class GuideType { Move = 0, Click = 1, None = 2 };

constexpr int kPacksPerMode = 5;
constexpr int kPuzzlesPerPack = 100;
