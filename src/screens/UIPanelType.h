/*
 * Numbers the screens from 0 without gaps, because the name lookup uses the value as an array
 * index.
 */
#pragma once
// The screens of the game.
#include <optional>
#include <string>

enum class UIPanelType {
    GameStart = 0,
    Setting = 1,
    Pause = 2,
    Game = 3,
    GameOver = 4,
    ModeSelect = 5,
    Jiesuo = 6,
    Comment = 7,
    MovieFree = 8,
    HintConfirm = 9,
    SkipOffer = 10,
    SkipConfirm = 11,
    Levels = 12,
    RotateMode = 13,
    None = 14,
};

const std::string& UIPanelTypeName(UIPanelType type);
// Matches the exact spelling, case included; "None" is accepted as well.
std::optional<UIPanelType> ParseUIPanelType(const std::string& name);
