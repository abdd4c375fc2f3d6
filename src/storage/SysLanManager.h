#pragma once
// The short interface texts code puts on labels, in English or Chinese; chosen once at
// start-up.
#include <string>

#include "app/BaseManager.h"

class SysLanManager : public BaseManager {
public:
    static SysLanManager& Instance();

    void OnInit() override;
    void SetCH();

    std::string classic = "Classic";
    std::string rotate = "Rotate";
    std::string setting = "Terms of Service";
    std::string congratulation = "Completed";
    std::string next = "Next";
    std::string ok = "OK";
    std::string comment = "Comment";
    std::string noThank = "No Thanks";
    std::string easy = "A";
    std::string medium = "B";
    std::string hard = "C";
    std::string expert = "D";
    std::string master = "E";
    std::string classicMode = "Classic";
    std::string rotateMode = "Rotate";
    std::string hint = "Hints";
    std::string skip = "Skip";
    std::string last = "Last";
    std::string dragPut = "Drag and Drop";
    std::string clickRotate = "Tap to Rotate";
    // The floating tip when the preference file (or the browser's storage) refuses a change.
    std::string saveFailed = "Progress cannot be saved right now";
    // Floating tips of controls that cannot act.
    std::string allHintsShown = "Every hint is already showing";
    std::string piecesInTray = "All pieces are in the tray";
    std::string stageLocked = "Complete the previous stage first";
    std::string stageNotLoaded = "This stage could not be loaded";
};
