// The toolkit's functions that make scene objects or read files.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshComponents.h"
#include "engine/render/PngCodec.h"
#include "puzzle/PuzzleLayers.h"
#include "puzzle/Tools.h"
#include "support/TempDir.h"

TEST(ToolsSceneTest, LineObjectIsAClosedLocalLineOnTheFrameLayer) {
    // The loop has to be alive before the line is made, because CreateLineRender is handed points,
    // a material and numbers but no engine.
    eng::HeadlessLoop loop;
    auto material = eng::makeMaterial({1, 0, 0, 1});
    eng::GameObject& o = Tools::CreateLineRender({{0, 0}, {1, 0}, {1, 1}}, material, 4, 9);
    auto* line = o.getComponent<eng::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(o.layer, 9);
    EXPECT_TRUE(line->loop);
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_FLOAT_EQ(line->startWidth, 0.1f);
    EXPECT_EQ(line->numCornerVertices, 4);
    EXPECT_EQ(line->numCapVertices, 0);
    EXPECT_EQ(line->sortingLayer, PuzzleLayers::kFrameSortingLayer);
    EXPECT_EQ(line->material, material);
    // The 2D points get z = 0, and the first one is not repeated at the end: three points in,
    // three positions out. Closing the outline is left to the loop flag.
    EXPECT_EQ(line->positions, (std::vector<eng::Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    EXPECT_TRUE(Tools::CreateLineRender({}, material, 0, 12)
                    .getComponent<eng::LineRenderer>()
                    ->positions.empty());
}

TEST(ToolsSceneTest, CopiedComponentsShareMeshAndMaterialAndKeepTheirSettings) {
    eng::HeadlessLoop loop;
    eng::GameObject& a = loop.engine().createObject("a");
    auto& filter = a.addComponent<eng::MeshFilter>();
    filter.mesh = std::make_shared<eng::Mesh>();
    auto& renderer = a.addComponent<eng::MeshRenderer>();
    renderer.sortingOrder = 3;
    renderer.visible = false;
    eng::GameObject& b = loop.engine().createObject("b");
    auto& f2 = Tools::CopyComponent(filter, b);
    auto& r2 = Tools::CopyComponent(renderer, b);
    EXPECT_EQ(b.getComponent<eng::MeshFilter>(), &f2);
    // These compare pointers, so both objects refer to one mesh and one material. A change made to
    // the mesh through either filter shows on both.
    EXPECT_EQ(f2.mesh, filter.mesh);
    EXPECT_EQ(r2.material, renderer.material);
    EXPECT_EQ(r2.sortingOrder, 3);
    EXPECT_FALSE(r2.visible);
}

TEST(ToolsSceneTest, TexturesLoadFromPngFilesOnly) {
    testing_support::TempDir dir;
    // Width and height differ so that swapping them would fail the checks below.
    ASSERT_TRUE(eng::PngCodec::save(eng::Image(3, 2, {255, 0, 0, 255}), dir.file("red.png")));
    auto red = Tools::LoadTexture(dir.file("red.png"));
    ASSERT_TRUE(red);
    EXPECT_EQ(red->width(), 3);
    EXPECT_EQ(red->height(), 2);
    EXPECT_FALSE(Tools::LoadTexture(""));
    EXPECT_FALSE(Tools::LoadTexture(dir.file("missing.png")));
    // This file exists and can be read, so the load can only fail on its content. The capture
    // starts after the write and covers that one load, which must return null and also leave a log
    // line.
    ASSERT_TRUE(eng::writeFileAtomic(dir.file("bad.png"), "not a picture"));
    eng::LogCapture log;
    EXPECT_FALSE(Tools::LoadTexture(dir.file("bad.png")));
    EXPECT_FALSE(log.lines().empty());
}
