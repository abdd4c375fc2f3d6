#pragma once
// What tangram-feel does with the running game: a recording of a drag, a refused drop and a
// snap on a puzzle of the shipped content, and the time from pressing Next on the level
// complete screen until the next puzzle is on the screen.
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace screens {

class ScreenDriver;

struct Recording {
    std::vector<eng::Image> frames;  // one per kFeelFrameStep frames of the game
    std::vector<size_t> keyFrames;   // the moments the frame strip shows
};

// Game frames (1/60 s) per recorded frame: 20 recorded frames a second.
constexpr int kFeelFrameStep = 3;

// Opens Easy pack 1 puzzle lv from the start screen (the player's progress must open it).
bool OpenEasyPuzzle(ScreenDriver& d, int lv);

// On the open puzzle: the first piece is dragged to where it does not fit and let go (it flies
// back), then dragged beside its place, held until the snap shows, and let go (it snaps). The
// fingertip is drawn into the frames as a grey disc with a white centre.
bool RecordDragRefuseSnap(ScreenDriver& d, Recording& out);

// Frames of the strip side by side at half size, with a gap between them.
eng::Image FrameStrip(const Recording& r);

struct NextTiming {
    // Real time from the press until the first frame that shows part of the next puzzle, and
    // until the frame that shows it whole and takes touches (meaningful in the window, where
    // frames are paced in real time).
    double firstShownMs = 0, wholeShownMs = 0;
    // The same in game time (the frames' own clock; the headless frames are 1/60 s each).
    double firstGameMs = 0, wholeGameMs = 0;
    int frames = 0;  // frames from the press to the whole puzzle
};

// On the open puzzle: solves it through the touch path, waits for the level complete screen,
// presses Next with a finger, and times the frames until the next puzzle shows.
bool TimeNext(ScreenDriver& d, NextTiming& out);

}  // namespace screens
