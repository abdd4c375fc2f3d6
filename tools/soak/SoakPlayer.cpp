/*
 * Plays the game at random through its input, one event per call of play. An event's kind is drawn
 * by weight, perform turns it into touches, mouse moves or changes around the game, and its frames
 * go through step, which times each one, reports a slow one and starts the game again when it has
 * quit. step also calls observe, which looks for a screen with nothing to touch. Every random
 * choice comes from the one seeded generator, so an added, dropped or moved draw changes the rest
 * of a run for the same seed.
 */
#include "soak/SoakPlayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/Folders.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/GamePlay.h"
#include "screens/UIManager.h"
#include "soak/SoakFaults.h"
#include "soak/SoakGame.h"
#include "soak/SoakTargets.h"
#include "storage/PlayerFabsDefine.h"

namespace {

// A frame over a second is a hang. The sanitizers make every frame ten to forty times slower
// (the slowest frames, a pack's level list opening, take 30-50 ms in the optimised build and
// over a second under them), so their builds allow ten.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kHangSeconds = 10.0;
#else
constexpr double kHangSeconds = 1.0;
#endif
// A screen with nothing to touch for this long is stuck (adverts, the splash and the outline
// walk each take a few seconds at most).
constexpr long kStuckFrames = 60 * 30;
constexpr long kCheckEvery = 30;

}  // namespace

SoakPlayer::SoakPlayer(SoakGame& game, SoakFaults& faults, uint64_t seed, bool brisk)
    : game_(game), faults_(faults), rng_(seed), brisk_(brisk) {}

// In brisk mode a third of the draw, rounded down, but at least one frame: 14 becomes 4 and 2
// becomes 1. The draw is made in both modes.
int SoakPlayer::pause(int lo, int hi) {
    const int n = uniform(lo, hi);
    return brisk_ ? std::max(1, n / 3) : n;
}

// The texts stand in the order of Kind, which indexes them; a new kind needs its text here and its
// weight in choose at the same place.
const char* SoakPlayer::name(Kind kind) {
    static const char* names[] = {
        "tap control", "tap anywhere",   "tap off screen", "drag",
        "long hold",   "two fingers",    "three fingers",  "cancel",
        "background",  "focus lost",     "mouse",          "resize",
        "wait",        "autoplay solve", "restart",        "hint confirm"};
    return names[static_cast<size_t>(kind)];
}

// Both ends are included. The C++ standard does not fix the exact output of the library's
// distributions, so a seed is sure to replay the same run only with the same standard library.
int SoakPlayer::uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

double SoakPlayer::unit() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

// Plays one event and records it. The context is set before the event runs, so a fault raised in
// the middle of it already names the kind and the screen it began on.
void SoakPlayer::play() {
    Kind kind = choose();
    ++counts_[static_cast<size_t>(kind)];
    context_ = std::string(name(kind)) + " on " + UIPanelTypeName(game_.top());
    faults_.setContext(context_);
    const long before = game_.frames();
    std::string stackBefore;
    for (UIPanelType t : game_.stack()) stackBefore += " " + UIPanelTypeName(t);
    touched_.clear();
    perform(kind);
    frames_[static_cast<size_t>(kind)] += game_.frames() - before;
    std::string stackAfter;
    for (UIPanelType t : game_.stack()) stackAfter += " " + UIPanelTypeName(t);
    char line[160];
    std::snprintf(line, sizeof line, "event %lld at frame %ld: %s", static_cast<long long>(played_),
                  before, name(kind));
    std::string entry = line + (touched_.empty() ? "" : " " + touched_) + " [" + stackBefore +
                        " ] -> [" + stackAfter + " ]";
    if (traceFrom_ >= 0 && played_ >= traceFrom_) std::printf("%s\n", entry.c_str());
    // Stored after the event has run, so a stuck-screen report lists up to 24 finished events,
    // while the running one shows in the context.
    recent_.push_back(std::move(entry));
    if (recent_.size() > 24) recent_.pop_front();
    ++played_;
}

// The weights need not add up to 100. On the game screen with a puzzle, not brisk, they come to
// 85.15: tap control is picked in about 49 of 100 events, restart in about 1 of 570. A weight of 0
// rules the kind out.
SoakPlayer::Kind SoakPlayer::choose() {
    const bool puzzle = SoakTargets::puzzle().play != nullptr;
    const bool game = game_.top() == UIPanelType::Game;
    // Weights per kind, in the order of Kind.
    const double weights[] = {
        42,                                 // tap control
        6,                                  // tap anywhere
        1.5,                                // tap off screen
        puzzle ? 16.0 : 6,                  // drag
        brisk_ ? 0.5 : 1.5,                 // long hold
        2,                                  // two fingers
        1.5,                                // three fingers
        2,                                  // cancel
        1,                                  // background
        1,                                  // focus lost
        3,                                  // mouse
        0.3,                                // resize
        5,                                  // wait
        puzzle ? (brisk_ ? 0.7 : 2.0) : 0,  // autoplay solve
        0.15,                               // restart
        game ? 0.2 : 0,                     // hint confirm
    };
    std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
    return static_cast<Kind>(pick(rng_));
}

void SoakPlayer::perform(Kind kind) {
    switch (kind) {
        case Kind::TapControl: {
            auto c = SoakTargets::anyControl(rng_);
            if (c) touched_ = c->name;
            const UIPanelType before = game_.top();
            tap(c ? inside(c->center, c->size) : anywhere());
            // A new screen mostly gets the time to slide in (0.5 s) before the next event.
            if (game_.top() != before && unit() < 0.5)
                steps(pause(4, 20));
            else if (unit() < 0.1)
                steps(pause(1, 10));
            break;
        }
        case Kind::TapAnywhere:
            tap(anywhere(), uniform(0, 2));
            break;
        case Kind::TapOffScreen:
            tap(offScreen());
            break;
        case Kind::Drag: {
            SoakPuzzle p = SoakTargets::puzzle();
            // When the puzzle has pieces, 85 of 100 drags take one; if it has targets too, 70 of
            // 100 of those head for a target, the rest for some other point.
            if (p.play && !p.pieces.empty() && unit() < 0.85) {
                eng::Vec2 from =
                    p.pieces[static_cast<size_t>(uniform(0, int(p.pieces.size()) - 1))];
                eng::Vec2 to =
                    !p.targets.empty() && unit() < 0.7
                        ? p.targets[static_cast<size_t>(uniform(0, int(p.targets.size()) - 1))]
                        : somewhere();
                to += eng::Vec2{static_cast<float>(uniform(-40, 40)),
                                static_cast<float>(uniform(-40, 40))};
                drag(from, to, uniform(2, 10));
            } else {
                eng::Vec2 from = somewhere();
                eng::Vec2 to = unit() < 0.5
                                   ? from + eng::Vec2{static_cast<float>(uniform(-60, 60)),
                                                      static_cast<float>(uniform(-700, 700))}
                                   : anywhere();
                drag(from, to, uniform(2, 8));
            }
            break;
        }
        case Kind::LongHold:
            longHold(somewhere());
            break;
        case Kind::TwoFingers:
            fingers(2);
            break;
        case Kind::ThreeFingers:
            fingers(3);
            break;
        case Kind::Cancel:
            cancel(somewhere());
            break;
        case Kind::Background: {
            static const double away[] = {0.2, 3, 40, 400, 4000};
            game_.backgroundFor(away[uniform(0, 4)]);
            step();
            break;
        }
        case Kind::FocusLost:
            game_.focus(false);
            steps(pause(1, 12));
            game_.focus(true);
            step();
            break;
        case Kind::Mouse:
            mouse();
            break;
        case Kind::Resize: {
            static const int sizes[][2] = {{750, 1334},  {390, 844},  {450, 800},
                                           {1080, 1920}, {1024, 768}, {320, 480}};
            const auto& s = sizes[uniform(0, 5)];
            // The size stays for the events that follow, restarts included, until another resize.
            game_.resize(s[0], s[1]);
            step();
            break;
        }
        case Kind::Wait:
            steps(pause(1, 30));
            break;
        case Kind::AutoSolve:
            autoSolve();
            break;
        case Kind::Restart:
            ++restarts_;
            game_.restart();
            step();
            break;
        case Kind::OpenHintConfirm:
            // No screen of the game opens this one; a build may offer it, so it is opened here
            // directly to have its controls played too.
            if (UIManager::Exists()) UIManager::Instance().PushPanel(UIPanelType::HintConfirm);
            step();
            break;
        case Kind::Count:
            break;
    }
}

// Runs one frame between frameBegins and frameEnds. A frame that never returns is left to the
// watchdog; one that returns late is counted here, and play goes on. Since both observe and a quit
// can restart the game, a caller may find another screen, or a new game, after any step.
void SoakPlayer::step() {
    faults_.frameBegins();
    const double wall = game_.frame();
    faults_.frameEnds();
    if (wall > slowest_) {
        slowest_ = wall;
        slowestWhere_ = context_;
    }
    if (wall > kHangSeconds) {
        char text[96];
        std::snprintf(text, sizeof text, "a frame took %.2f s", wall);
        faults_.add("hang", text);
    }
    observe();
    if (game_.quitRequested()) {
        // The program ended itself (the play-time limit); the player starts it again.
        ++quits_;
        game_.restart();
        framesWithoutControl_ = 0;
    }
}

void SoakPlayer::steps(int n) {
    for (int i = 0; i < n; ++i) step();
}

// Notes the screens on the stack at every frame, but looks for something to touch only at each
// kCheckEvery-th: 1800 empty frames are 60 empty checks in a row. An open puzzle counts as
// touchable by itself; otherwise any control will do.
void SoakPlayer::observe() {
    for (UIPanelType t : game_.stack()) reached_.insert(t);
    if (++sinceCheck_ < kCheckEvery) return;
    sinceCheck_ = 0;
    const bool touchable = SoakTargets::puzzle().play || SoakTargets::anyControl(rng_);
    framesWithoutControl_ = touchable ? 0 : framesWithoutControl_ + kCheckEvery;
    // A restart in the middle of a solve would take away the puzzle the AutoPlayer is working on.
    if (framesWithoutControl_ < kStuckFrames || inSolve_) return;
    const std::string shot =
        eng::Folders::persistentDataPath() + "/stuck-" + std::to_string(game_.frames()) + ".png";
    const bool saved = game_.screenshot(shot);
    std::string before = "; the events before:";
    for (const std::string& e : recent_) before += "\n    " + e;
    faults_.add("stuck screen", "nothing to touch for 30 s: " + game_.describe() +
                                    (saved ? "; the frame: " + shot : "") + before +
                                    "\n    restarting");
    framesWithoutControl_ = 0;
    game_.restart();
}

// Writes the progress while no game is running, so the new run starts from it: the puzzles of Easy
// pack 1 set to 1 and the first puzzle of pack 2 to 0.
void SoakPlayer::jumpToVeteran() {
    game_.restart([] {
        for (int lv = 1; lv <= kPuzzlesPerPack; ++lv) PlayerFabsDefine::SetLvKey("Easy", 1, lv, 1);
        PlayerFabsDefine::SetLvKey("Easy", 2, 1, 0);
    });
    framesWithoutControl_ = 0;
    step();
}

// ---------------------------------------------------------------- touches

void SoakPlayer::tap(eng::Vec2 at, int finger) {
    eng::Input& in = eng::Input::instance();
    // Down and up each get a frame of their own; 7 of 10 taps lift after that first frame, the
    // others after 1 to 4 more.
    in.touchDown(finger, at);
    step();
    const int held = unit() < 0.7 ? 0 : uniform(1, 4);
    for (int i = 0; i < held; ++i) step();
    in.touchUp(finger, at);
    step();
}

void SoakPlayer::drag(eng::Vec2 from, eng::Vec2 to, int frames, int finger) {
    eng::Input& in = eng::Input::instance();
    in.touchDown(finger, from);
    step();
    for (int k = 1; k <= frames; ++k) {
        // With 4 frames the finger is at 0.25, 0.5, 0.75 and 1 of the way, so the last move is
        // already at the point where it lifts.
        in.touchMove(finger, eng::Vec2::lerp(from, to, static_cast<float>(k) / frames));
        step();
    }
    // Sometimes rest on the spot (a snap preview shows after a short rest).
    if (unit() < 0.25) steps(pause(1, 24));
    in.touchUp(finger, to);
    step();
}

// Holds for 32 to 60 frames, about 0.5 to 1 s. The tremble of up to 3 pixels is measured from the
// first point, so it never adds up to a drag.
void SoakPlayer::longHold(eng::Vec2 at) {
    eng::Input& in = eng::Input::instance();
    in.touchDown(0, at);
    const int frames = uniform(32, 60);
    for (int i = 0; i < frames; ++i) {
        if (unit() < 0.1) in.touchMove(0, at + eng::Vec2{static_cast<float>(uniform(-3, 3)), 0});
        step();
    }
    in.touchUp(0, at);
    step();
}

void SoakPlayer::fingers(int count) {
    eng::Input& in = eng::Input::instance();
    std::vector<eng::Vec2> at;
    for (int f = 0; f < count; ++f) {
        at.push_back(somewhere());
        in.touchDown(f, at.back());
        if (unit() < 0.5) step();  // not always in the same frame
    }
    const int frames = pause(1, 12);
    for (int i = 0; i < frames; ++i) {
        for (int f = 0; f < count; ++f)
            if (unit() < 0.6) {
                at[f] += eng::Vec2{static_cast<float>(uniform(-30, 30)),
                                   static_cast<float>(uniform(-30, 30))};
                in.touchMove(f, at[f]);
            }
        step();
    }
    // The fingers leave in random order, not the order they came down, and about one in seven is
    // cancelled instead of lifted. Each ends one way or the other, so none stays down for the next
    // event.
    std::vector<int> order(count);
    for (int f = 0; f < count; ++f) order[f] = f;
    std::shuffle(order.begin(), order.end(), rng_);
    for (int f : order) {
        if (unit() < 0.15)
            in.touchCancel(f);
        else
            in.touchUp(f, at[f]);
        if (unit() < 0.5) step();
    }
    step();
}

void SoakPlayer::cancel(eng::Vec2 at) {
    eng::Input& in = eng::Input::instance();
    in.touchDown(0, at);
    step();
    const int frames = uniform(0, 8);
    for (int i = 0; i < frames; ++i) {
        at += eng::Vec2{static_cast<float>(uniform(-20, 20)), static_cast<float>(uniform(-20, 20))};
        in.touchMove(0, at);
        step();
    }
    in.touchCancel(0);
    step();
}

void SoakPlayer::mouse() {
    // The desktop player's pointer: a click, a drag, or the wheel over what is under it.
    eng::Input& in = eng::Input::instance();
    eng::Vec2 at = somewhere();
    in.mouseMove(at);
    step();
    // One draw decides the whole event: below 0.2 the wheel, from 0.2 to 0.6 a click, above that a
    // drag. In a click, to equals at, so the moves stay on the spot.
    const double r = unit();
    if (r < 0.2) {
        in.mouseWheel({0, static_cast<float>(uniform(-5, 5))});
        step();
        return;
    }
    const int button = unit() < 0.9 ? 0 : uniform(1, 2);
    in.mouseDown(button, at);
    step();
    const int frames = r < 0.6 ? uniform(0, 3) : uniform(3, 15);
    const eng::Vec2 to = r < 0.6 ? at : somewhere();
    for (int k = 1; k <= frames; ++k) {
        in.mouseMove(eng::Vec2::lerp(at, to, static_cast<float>(k) / frames));
        step();
    }
    in.mouseUp(button, r < 0.6 ? at : to);
    step();
}

void SoakPlayer::autoSolve() {
    SoakPuzzle p = SoakTargets::puzzle();
    if (!p.play) return;
    // Now and then the player touches something else mid-solve (the back button, a hint):
    // the solve must survive its puzzle going away.
    const double interrupt = unit() < 0.3 ? 0.01 : 0;
    inSolve_ = true;
    AutoPlayer::Result r = AutoPlayer(*p.play, [&] {
                               step();
                               if (interrupt > 0 && unit() < interrupt) {
                                   if (auto c = SoakTargets::anyControl(rng_)) {
                                       eng::Input::instance().touchDown(1, c->center);
                                       step();
                                       eng::Input::instance().touchUp(1, c->center);
                                   }
                               }
                           }).Solve();
    inSolve_ = false;
    if (r.solved) ++solves_;
}

// ---------------------------------------------------------------- points

eng::Vec2 SoakPlayer::inside(eng::Vec2 center, eng::Vec2 size) {
    // The factor runs from -0.4 to 0.4, which keeps to the middle 80 percent: a control 100 wide
    // at x 200 is touched between 160 and 240.
    const float fx = static_cast<float>(unit() - 0.5) * 0.8f;
    const float fy = static_cast<float>(unit() - 0.5) * 0.8f;
    return center + eng::Vec2{size.x * fx, size.y * fy};
}

// Of 100 points, 55 aim at a control, 25 at a piece and 20 anywhere; when the chosen kind is not
// there, the point falls back to anywhere.
eng::Vec2 SoakPlayer::somewhere() {
    const double r = unit();
    if (r < 0.55) {
        if (auto c = SoakTargets::anyControl(rng_)) return inside(c->center, c->size);
    } else if (r < 0.8) {
        SoakPuzzle p = SoakTargets::puzzle();
        if (!p.pieces.empty())
            return p.pieces[static_cast<size_t>(uniform(0, int(p.pieces.size()) - 1))];
    }
    return anywhere();
}

eng::Vec2 SoakPlayer::anywhere() {
    const eng::Vec2 s = game_.screenSize();
    // The braces fix the order of the two draws, x before y; arguments in parentheses could be
    // evaluated either way and give another run for the same seed.
    return {static_cast<float>(unit()) * s.x, static_cast<float>(unit()) * s.y};
}

eng::Vec2 SoakPlayer::offScreen() {
    const eng::Vec2 s = game_.screenSize();
    // Only one axis is moved out; the other stays on the screen. Right and bottom may start at 0,
    // since a coordinate equal to the size is already past the edge.
    eng::Vec2 p = anywhere();
    switch (uniform(0, 3)) {
        case 0:
            p.x = -static_cast<float>(uniform(1, 400));
            break;
        case 1:
            p.x = s.x + static_cast<float>(uniform(0, 400));
            break;
        case 2:
            p.y = -static_cast<float>(uniform(1, 400));
            break;
        default:
            p.y = s.y + static_cast<float>(uniform(0, 400));
            break;
    }
    return p;
}
