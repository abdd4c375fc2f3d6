/*
 * Checks the list of other games from its JSON file to its table cells. A test writes
 * moregame.json into the data folder, calls MoreGameConfigCheck, and runs the loop while icons
 * come from the folder or from a local HTTP server; a row joins the shared cellList once its icon
 * is ready. The table view test skips all that and fills cellList by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/LocalHttpServer.h"
#include "config/ServiceFixture.h"
#include "config/ServiceSettings.h"
#include "engine/core/DeviceLanguage.h"
#include "engine/io/Resources.h"
#include "engine/render/PngCodec.h"
#include "services/ConfigDownload.h"
#include "services/MoreGameCell.h"
#include "services/MoreGameDataSource.h"
#include "services/MoreGameTableViewController.h"

using namespace VornikLib;

namespace {

std::string png(eng::Color32 c) {
    auto bytes = eng::PngCodec::encode(eng::Image(2, 2, c));
    return std::string(bytes.begin(), bytes.end());
}

// Builds one list record. The Chinese icon name is a parameter because it is the one the list
// loads; the English one is fixed, so a test can check that it is not requested.
std::string entry(const std::string& appid, const std::string& imgcn) {
    return R"({"id":1,"appid":")" + appid + R"(","titlecn":"中文","titleen":"English",)" +
           R"("subtitlecn":"副","subtitleen":"sub","imgcn":")" + imgcn +
           R"(","imgen":"en.png","orderid":1})";
}

class MoreGameListTest : public testing_support::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        ASSERT_TRUE(server.running());
        ServiceSettings::instance().downloadServer = server.url("/utilpro/more/");
        eng::DeviceLanguage::setOverride("en_US");
    }
    void TearDown() override {
        eng::DeviceLanguage::reset();
        ServiceFixture::TearDown();
    }
    void writeList(const std::string& text) {
        ASSERT_TRUE(eng::writeFileAtomic(dir->file("moregame.json"), text));
    }
    const std::vector<std::shared_ptr<MoreGameCellInfo>>& rows() {
        return MoreGameDataSource::instance().cellList;
    }
    // Waits for the rows and also for the routines to end, since enough rows alone could leave
    // another icon still loading.
    bool settle(size_t rowCount) {
        return runUntil(
            [&] { return rows().size() >= rowCount && engine().runningRoutineCount() == 0; });
    }
    testing_support::LocalHttpServer server;
    eng::LogCapture log;
};

TEST_F(MoreGameListTest, NoListFileLeavesTheListEmptyAndUnbuilt) {
    ConfigDownload::MoreGameConfigCheck();
    loop->frames(3);
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(ConfigDownload::isDone());
}

TEST_F(MoreGameListTest, IconsComeFromTheFolderOrTheServerAndRowsFollowTheirArrival) {
    ASSERT_TRUE(eng::writeFileAtomic(dir->file("local.png"), png({255, 0, 0, 255})));
    // The 200 ms delay makes the order certain: app.remote comes first in the file but has to
    // arrive last.
    server.set("/utilpro/more/remote.png",
               {200, png({0, 255, 0, 255}), "image/png", std::chrono::milliseconds(200)});
    writeList("[" + entry("app.remote", "remote.png") + "," + entry("app.local", "local.png") +
              "]");
    ConfigDownload::MoreGameConfigCheck();
    // Done means that the list was read, not that the icons are in: it holds before a frame has
    // run since the call.
    EXPECT_TRUE(ConfigDownload::isDone());
    ASSERT_TRUE(settle(2));
    ASSERT_EQ(rows().size(), 2u);
    // The local icon is ready on the next frame; the download arrives later.
    EXPECT_EQ(rows()[0]->appid, "app.local");
    EXPECT_EQ(rows()[1]->appid, "app.remote");
    EXPECT_EQ(rows()[1]->title, "English");
    EXPECT_EQ(rows()[1]->subTitle, "sub");
    ASSERT_TRUE(rows()[1]->tex);
    EXPECT_EQ(rows()[1]->tex->getPixel(0, 0), (eng::Color32{0, 255, 0, 255}));
    EXPECT_EQ(eng::readFile(dir->file("remote.png")), png({0, 255, 0, 255}));
    EXPECT_TRUE(log.contains("local.png exist local"));
    EXPECT_TRUE(log.contains("remote.png not exist local"));
    EXPECT_TRUE(log.contains("--download remote.png completed!"));
    EXPECT_EQ(server.hits("/utilpro/more/en.png"), 0);  // English devices use the Chinese icon

    // Built once per process.
    ConfigDownload::MoreGameConfigCheck();
    loop->frames(3);
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(MoreGameListTest, IconNamesThatWouldLeaveTheFolderAreNeverUsed) {
    const std::string outside = std::filesystem::path(dir->path()).parent_path() / "x.png";
    // Four forms are refused: one level up, in a subfolder, an absolute path, and the parent
    // folder itself. The valid record comes last, which proves that the list goes on past the bad
    // ones.
    writeList("[" + entry("a", "../x.png") + "," + entry("b", "sub/x.png") + "," +
              entry("c", outside) + "," + entry("d", "..") + "," + entry("e", "ok.png") + "]");
    server.set("/utilpro/more/ok.png", {200, png({1, 2, 3, 255}), "image/png"});
    ConfigDownload::MoreGameConfigCheck();
    ASSERT_TRUE(settle(1));
    loop->frames(3);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->appid, "e");
    EXPECT_EQ(server.totalHits(), 1);
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_GE(log.count("it would leave the data folder"), 4);
}

TEST_F(MoreGameListTest, AMalformedListOrABadIconAddsNothing) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The last text is not valid JSON alone but would be if pasted in as a value inside an object,
    // so the list has to be judged by itself.
    const Case cases[] = {
        {"not JSON", "[{"},
        {"an object", entry("a", "a.png")},
        {"a number id as text", R"([{"id":"1","imgcn":"a.png"}])"},
        {"a wrapper escape", "[], \"Items\": [" + entry("a", "a.png") + "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is taken down and set up by hand to give each case a fresh start. The server
        // is a member and keeps its hit count throughout, so the wait for exactly one hit further
        // down relies on these cases making no request.
        TearDown();
        SetUp();
        writeList(c.text);
        ConfigDownload::MoreGameConfigCheck();
        loop->frames(3);
        EXPECT_TRUE(rows().empty());
        EXPECT_FALSE(ConfigDownload::isDone());
        EXPECT_EQ(server.totalHits(), 0);
    }
    TearDown();
    SetUp();
    // Status 200 is not enough: bytes that are no picture give neither a row nor a saved file.
    server.set("/utilpro/more/a.png", {200, "<html>not a picture</html>", "text/html"});
    writeList("[" + entry("a", "a.png") + "]");
    ConfigDownload::MoreGameConfigCheck();
    ASSERT_TRUE(
        runUntil([&] { return server.totalHits() == 1 && engine().runningRoutineCount() == 0; }));
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(std::filesystem::exists(dir->file("a.png")));
}

TEST_F(MoreGameListTest, TheTableViewNamesItsCopiesAndKeepsFilledCells) {
    auto row = std::make_shared<MoreGameCellInfo>();
    row->title = "T";
    row->subTitle = "S";
    row->appid = "app.one";
    MoreGameDataSource::instance().cellList = {row, row};
    auto& view = engine().createObject("MoreGame").addComponent<MoreGameTableViewController>();
    EXPECT_EQ(view.GetNumberOfRowsForTableView(), 2);
    MoreGameCell* first = view.GetCellForRowInTableView(1, nullptr);
    // A null cell asks for a new copy, while a cell passed in is handed back for reuse.
    EXPECT_EQ(view.GetCellForRowInTableView(0, first), first);
    // Row 7 lies beyond the two rows, yet each call still makes a copy: one above and four here
    // give number 5.
    for (int i = 0; i < 4; ++i) view.GetCellForRowInTableView(7, nullptr);
    EXPECT_NE(engine().find("MoreGame/MoreGameCellInstance_5"), nullptr);
    EXPECT_EQ(first->titleText, "T");
    EXPECT_EQ(first->numberText, "2");
    EXPECT_EQ(first->enterLabel, "Enter");
    MoreGameCellInfo other{"other", "other", "app.two", "", nullptr};
    // A filled cell ignores new info, so the click still reports the first app.
    first->SetCellInfo(0, other);
    EXPECT_EQ(first->appid, "app.one");
    first->ClickEnter();
    EXPECT_TRUE(log.contains("--on clicked app.one"));
}

}  // namespace
