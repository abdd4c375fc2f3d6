#pragma once
// A small world drawn off-screen: an engine, a main camera 10 world units tall over a
// 100 x 100 pixel frame (10 pixels per unit, world (0, 0) at pixel (50, 50)), and helpers to
// put flat coloured squares and lines into it and read pixels back by world point.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshComponents.h"

namespace rendertest {

using eng::Color;
using eng::Color32;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

inline const Color kRed{1, 0, 0, 1};
inline const Color kGreen{0, 1, 0, 1};
inline const Color kBlue{0, 0, 1, 1};
inline const Color kBackground{0.2f, 0.2f, 0.2f, 1};

inline std::string show(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

inline ::testing::AssertionResult near(Color32 actual, Color expected, int tol = 3) {
    Color32 e = Color32::from(expected);
    auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
    if (d(actual.r, e.r) <= tol && d(actual.g, e.g) <= tol && d(actual.b, e.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(actual) << " is not " << show(e);
}

inline int brightness(Color32 c) { return c.r + c.g + c.b; }

// The pixel of a 100 x 100 frame under a world point, with the fixture's camera.
inline Color32 at(const eng::Image& frame, float wx, float wy) {
    int px = static_cast<int>(std::floor(wx * 10 + 50));
    int py = static_cast<int>(std::floor(50 - wy * 10));
    return frame.getPixel(px, py);
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 100;

    void SetUp() override {
        eng::Screen::set(kSize, kSize);
        eng::ImmediateDraw::clear();
        loop_ = std::make_unique<eng::HeadlessLoop>();
        GameObject& cam = engine().createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().localPosition = {0, 0, -10};
        camera_ = &cam.addComponent<eng::Camera>();
        camera_->orthographicSize = 5;
        camera_->backgroundColor = kBackground;
        renderer_ = eng::HeadlessRenderer::create(kSize, kSize);
        ASSERT_TRUE(renderer_);
    }
    void TearDown() override {
        renderer_.reset();
        loop_.reset();
        eng::ImmediateDraw::clear();
        eng::Screen::set(750, 1334);
    }

    eng::Engine& engine() { return loop_->engine(); }
    eng::Camera& camera() { return *camera_; }
    eng::HeadlessRenderer& renderer() { return *renderer_; }

    // A flat square centred on the object, `side` world units across.
    GameObject& square(const std::string& name, Vec3 centre, float side, Color color,
                       eng::Transform* parent = nullptr) {
        GameObject& o = engine().createObject(name, parent);
        o.transform().localPosition = centre;
        auto mesh = std::make_shared<eng::Mesh>();
        float h = side / 2;
        mesh->vertices = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        o.addComponent<eng::MeshFilter>().mesh = mesh;
        o.addComponent<eng::MeshRenderer>().material = eng::makeMaterial(color);
        return o;
    }

    eng::LineRenderer& line(const std::string& name, std::vector<Vec3> points, float width,
                            Color color) {
        GameObject& o = engine().createObject(name);
        auto& l = o.addComponent<eng::LineRenderer>();
        l.material = eng::makeMaterial(Color::white());
        l.positions = std::move(points);
        l.setWidth(width);
        l.setColor(color);
        return l;
    }

    // Steps a frame (starts new components) and draws it.
    eng::Image draw() {
        loop_->frame();
        renderer_->render();
        return renderer_->frame();
    }

private:
    std::unique_ptr<eng::HeadlessLoop> loop_;
    eng::Camera* camera_ = nullptr;
    std::unique_ptr<eng::HeadlessRenderer> renderer_;
};

}  // namespace rendertest
