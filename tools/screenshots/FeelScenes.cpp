/*
 * Plays the puzzle through simulated touches, to film one piece being refused and then snapped,
 * and to time the change to the next puzzle. OpenEasyPuzzle comes first, because the recorder and
 * the timer look up the open game panel and fail without one. While filming, the local Camera both
 * steps the driver and appends pictures to the Recording, so game frames and recorded frames stay
 * in step. Key frames are indices into those pictures, which FrameStrip later resolves.
 */
#include "screenshots/FeelScenes.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "puzzle/AutoPlayer.h"
#include "puzzle/GamePlay.h"
#include "puzzle/Tangram.h"
#include "puzzle/TangramShadow.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"
#include "screenshots/ScreenDriver.h"

namespace screens {

namespace {

// A fingertip of 9 mm covers about 0.7 world units around its touch point (docs/DESIGN.md).
constexpr float kFingertipRadius = 0.7f;

// The false result lets a caller log and leave in one statement, also behind `||` as in
// OpenEasyPuzzle.
bool Fail(const std::string& why) {
    eng::Log::error("tangram-feel: " + why);
    return false;
}

UIPanelType Top() { return UIManager::Instance().TopPanelType(); }

// The cast gives nullptr when the panel is missing or of another type, so callers test the result.
GamePanel* Game() {
    return dynamic_cast<GamePanel*>(UIManager::Instance().TryGetPanel(UIPanelType::Game));
}

// Ends the wait in OpenEasyPuzzle and marks the whole puzzle in TimeNext. The null checks come
// first because the panel or its play may not exist while screens change.
bool Playable() {
    GamePanel* g = Game();
    return Top() == UIPanelType::Game && g && g->CurtainOpen() && g->Play() &&
           g->Play()->enabled() && g->Play()->PieceCount() > 0;
}

// Expects t in 0..1 and has zero speed at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, 0.5 gives
// 0.5, 1 gives exactly 1.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Records the game as the finger moves: captures every kFeelFrameStep frames.
class Camera {
public:
    // Keeps references, so the driver and the recording must outlive this object.
    Camera(ScreenDriver& d, Recording& out) : d_(d), out_(out) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            d_.Frame();
            // The count runs on across calls, so single frames from Down or Up do not disturb the
            // rhythm. From a fresh start, Frames(9) captures after frames 3, 6 and 9.
            if (++count_ % kFeelFrameStep == 0) Capture();
        }
    }
    // Marks the newest picture, which can be up to two game frames old. Before the first picture
    // it stores 0, the index that picture will get.
    void Key() { out_.keyFrames.push_back(out_.frames.empty() ? 0 : out_.frames.size() - 1); }

    void Down(eng::Vec2 world) {
        finger_ = world;
        down_ = true;
        d_.TouchDown(ScreenDriver::ScreenPoint(world));
        Frames(1);
    }
    // Straight to `to` over `frames` frames, easing in and out as a hand does.
    void MoveTo(eng::Vec2 to, int frames) {
        const eng::Vec2 from = finger_;
        // Counting from 1 to `frames` makes the last step land exactly on `to`, and skips the
        // starting point, which has already been sent.
        for (int k = 1; k <= frames; ++k) {
            finger_ = eng::Vec2::lerp(from, to, Smooth(static_cast<float>(k) / frames));
            d_.TouchMove(ScreenDriver::ScreenPoint(finger_));
            Frames(1);
        }
    }
    void Hold(int frames) {
        for (int k = 0; k < frames; ++k) {
            d_.TouchMove(ScreenDriver::ScreenPoint(finger_));
            Frames(1);
        }
    }
    void Up() {
        d_.TouchUp(ScreenDriver::ScreenPoint(finger_));
        // Cleared before the frame runs, so a picture taken on the release frame shows no disc.
        down_ = false;
        Frames(1);
    }
    eng::Vec2 Finger() const { return finger_; }

private:
    void Capture() {
        eng::Image img = d_.Capture();
        // A failed read adds no picture, but the frame still counts towards the rhythm.
        if (img.empty()) return;
        if (down_) DrawFingertip(img);
        out_.frames.push_back(std::move(img));
    }
    // A translucent grey disc the size of a fingertip, its touch point white.
    void DrawFingertip(eng::Image& img) const {
        eng::Camera* cam = eng::Camera::main();
        if (!cam) return;
        const eng::Vec2 c = ScreenDriver::ScreenPoint(finger_);
        const float r = kFingertipRadius * cam->pixelsPerUnit();
        // Screen y runs up: in a picture 1334 high, a touch at y = 334 lies on row 1000.
        const float cy = static_cast<float>(img.height()) - c.y;  // image rows run down
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
            for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x) {
                const float dx = static_cast<float>(x) - c.x, dy = static_cast<float>(y) - cy;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d > r) continue;
                eng::Color32 p = img.getPixel(x, y);
                const bool centre = d < 3;
                // Outside the centre, 35% of grey 60 is mixed in: a channel of 255 becomes 187 and
                // one of 0 becomes 21.
                const float a = centre ? 1.0f : 0.35f;
                const float v = centre ? 255.0f : 60.0f;
                auto mix = [&](uint8_t ch) {
                    return static_cast<uint8_t>(std::lround(ch * (1 - a) + v * a));
                };
                img.setPixel(x, y, {mix(p.r), mix(p.g), mix(p.b), 255});
            }
    }

    ScreenDriver& d_;
    Recording& out_;
    // In world units; it stays where a move ended, so the next MoveTo starts from there.
    eng::Vec2 finger_;
    bool down_ = false;
    int count_ = 0;
};

// The corner of the figure's bounding box farthest from the piece's tray place: a drop there
// sticks out of the silhouette.
eng::Vec2 FarCorner(const GamePlay& play, const Tangram& piece) {
    // Start values beyond any figure, so the first vertex replaces them. The lowest y is not kept,
    // as only the two top corners are compared.
    float minX = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (eng::Vec2 p : play.checkVerts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const eng::Vec2 home = piece.origin_Pos.xy();
    const eng::Vec2 left{minX, maxY}, right{maxX, maxY};
    // The left corner wins only when strictly farther. With home at x = 2 and corners at x = -3
    // and 3, that is the left one.
    return eng::Vec2::distance(home, left) > eng::Vec2::distance(home, right) ? left : right;
}

}  // namespace

bool OpenEasyPuzzle(ScreenDriver& d, int lv) {
    if (!d.WaitForLoader()) return Fail("the content loader did not finish");
    if (Top() != UIPanelType::GameStart) return Fail("the start screen is not showing");
    d.Seconds(1);
    if (!d.Press("classic_Btn")) return false;
    d.Seconds(1);
    if (!d.Press("5Lv/Easy/Lv1")) return false;
    // The result is not tested here; the panel check below decides whether the list opened.
    d.WaitForLoader();
    d.Seconds(0.5f);
    if (Top() != UIPanelType::Levels) return Fail("the level list is not showing");
    // Chooses the puzzle directly instead of pressing its button, so its place in the list does
    // not matter.
    UIManager::Instance().SelectLv(lv);
    return d.WaitFor(Playable, 10) || Fail("the puzzle did not open");
}

bool RecordDragRefuseSnap(ScreenDriver& d, Recording& out) {
    GamePanel* game = Game();
    GamePlay* play = game ? game->Play() : nullptr;
    if (!play || play->PieceCount() == 0) return Fail("no puzzle is open");
    const int index = 0;
    Tangram* piece = play->PieceAt(index);
    // The stepper does nothing, so planning cannot advance the game, and the all-false list treats
    // each target as free.
    AutoPlayer::Plan plan =
        AutoPlayer(*play, [] {
        }).PlanFor(index, std::vector<bool>(static_cast<size_t>(play->PieceCount()), false));
    const TangramShadow* target = play->TargetAt(plan.target);
    eng::Vec2 grab;
    if (!piece || !target || !AutoPlayer::PickPoint(*play, index, grab))
        return Fail("the first piece cannot be picked");

    Camera cam(d, out);
    cam.Frames(9);
    // Lift it and carry it to where it sticks out of the figure; let go without resting, so no
    // snap is offered: it flies home.
    cam.Down(grab);
    cam.Frames(6);
    cam.Key();  // lifted over the finger
    const float lift = piece->LiftHeight();
    // The piece floats `lift` above the finger, so the finger aims that much lower: for a corner
    // at y = 4 and a lift of 1.5 it stops at 2.5.
    const eng::Vec2 refused = FarCorner(*play, *piece) - eng::Vec2{0, lift};
    cam.MoveTo(eng::Vec2::lerp(grab, refused, 0.5f), 15);
    cam.Key();  // on the way
    cam.MoveTo(refused, 15);
    cam.Key();  // let go here
    cam.Up();
    cam.Frames(6);
    cam.Key();  // flying home
    // These frames go through the driver and not through cam, so they are neither captured nor
    // counted.
    d.WaitFor([piece] { return piece->GetState() == TangramState::Standby; }, 2);
    cam.Frames(12);
    cam.Key();  // home again

    // Beside its place, held until the snap shows, let go: it snaps.
    if (!AutoPlayer::PickPoint(*play, index, grab)) return Fail("the piece cannot be picked again");
    cam.Down(grab);
    cam.Frames(9);
    // Off by 0.3 and 0.25, about 0.39 units from the exact place, so the snap has a visible gap to
    // close.
    const eng::Vec2 beside =
        AutoPlayer::PlacedOrigin(*piece, *target) + eng::Vec2{0.3f, 0.25f} - eng::Vec2{0, lift};
    cam.MoveTo(beside, 30);
    cam.Hold(18);
    cam.Key();  // the snap shows where it will land
    cam.Up();
    cam.Frames(3);
    cam.Key();  // snapped
    cam.Frames(24);
    // Tested after the last frames, so `out` holds the full recording even when this fails.
    if (piece->GetState() != TangramState::Set) return Fail("the piece did not snap");
    return true;
}

eng::Image FrameStrip(const Recording& r) {
    constexpr int kGap = 8;
    if (r.frames.empty() || r.keyFrames.empty()) return {};
    // Whole-number halves: 750 x 1334 becomes 375 x 667, and an odd last row or column is dropped.
    const int w = r.frames[0].width() / 2, h = r.frames[0].height() / 2;
    const int n = static_cast<int>(r.keyFrames.size());
    // Gaps lie only between pictures: seven key frames 375 wide need 7 * 375 + 6 * 8 = 2673
    // pixels.
    eng::Image strip(n * w + (n - 1) * kGap, h, {255, 255, 255, 255});
    for (int k = 0; k < n; ++k) {
        const eng::Image& f = r.frames[r.keyFrames[static_cast<size_t>(k)]];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Each output pixel averages a 2 x 2 block. Four channels can add up to 1020, too
                // much for a byte.
                int sum[3] = {0, 0, 0};
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i) {
                        eng::Color32 p = f.getPixel(2 * x + i, 2 * y + j);
                        sum[0] += p.r;
                        sum[1] += p.g;
                        sum[2] += p.b;
                    }
                strip.setPixel(k * (w + kGap) + x, y,
                               {static_cast<uint8_t>(sum[0] / 4), static_cast<uint8_t>(sum[1] / 4),
                                static_cast<uint8_t>(sum[2] / 4), 255});
            }
    }
    return strip;
}

bool TimeNext(ScreenDriver& d, NextTiming& out) {
    GamePanel* game = Game();
    GamePlay* play = game ? game->Play() : nullptr;
    GameFacade* f = d.facade();
    if (!play || !f) return Fail("no puzzle is open");
    // Read before solving, so the next puzzle can be recognised later as lv + 1.
    const int lv = f->lv;
    if (!AutoPlayer(*play, d.Stepper()).Solve().solved) return Fail("the puzzle was not solved");
    if (!d.WaitFor([] { return Top() == UIPanelType::GameOver; }, 20))
        return Fail("the level complete screen did not show");
    d.Seconds(1);  // its band and buttons have slid in
    eng::Vec2 next;
    if (!d.ControlPoint("next_Btn", next)) return Fail("Next cannot be reached");
    d.TouchDown(next);
    d.Frame();
    // The release is only queued here; the first frame of the loop below reads it.
    d.TouchUp(next);
    // The press counts from the start of the frame that reads the finger's release.
    const auto pressed = std::chrono::steady_clock::now();
    const double pressedGame = d.engine().time().time;
    auto ms = [&](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - pressed).count();
    };
    auto gameMs = [&] { return 1000 * (d.engine().time().time - pressedGame); };
    bool seen = false;
    for (int frame = 1; frame < 600; ++frame) {
        d.Frame();
        GamePanel* g = Game();
        eng::GameObject* curtain = g ? g->mask.get() : nullptr;
        // The level number must have moved on too, otherwise the old puzzle could pass for the new
        // one.
        const bool nextOpen = Top() == UIPanelType::Game && f->lv == lv + 1 && g && g->Play() &&
                              g->Play()->PieceCount() > 0;
        if (!nextOpen) continue;
        // A curtain scaled below 1 has begun to uncover the puzzle, and a missing one covers
        // nothing. `seen` keeps the first such frame.
        if (!seen && (!curtain || curtain->transform().localScale.x < 1)) {
            seen = true;
            out.firstShownMs = ms(d.LastFrameShown());
            out.firstGameMs = gameMs();
        }
        if (Playable()) {
            // Uses the moment the frame was shown, so the pacing pause after it is not added.
            out.wholeShownMs = ms(d.LastFrameShown());
            out.wholeGameMs = gameMs();
            out.frames = frame;
            return true;
        }
    }
    return Fail("the next puzzle did not show within 600 frames");
}

}  // namespace screens
