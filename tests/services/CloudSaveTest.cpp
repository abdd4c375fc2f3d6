/*
 * Exercises the cloud save store without a signed-in account: typed entries kept by key, and the
 * byte form in which their values are saved and loaded back.
 */
#include <gtest/gtest.h>

#include "config/ServiceFixture.h"
#include "services/GPGCloudSaveManager.h"

using namespace VornikLib;

namespace {

class CloudSaveTest : public testing_support::ServiceFixture {};

TEST_F(CloudSaveTest, ValuesAreKeptByKeyAndReplacedByType) {
    GPGCloudSaveManager& m = GPGCloudSaveManager::instance();
    int calls = 0;
    // Asking for an unknown key creates an entry of that type with value 0; neither this nor the
    // later set calls the callback.
    m.GetCloudSaveInt("level", [&](const int32_t&) { ++calls; });
    ASSERT_NE(m.Find<int32_t>("level"), nullptr);
    EXPECT_EQ(m.Find<int32_t>("level")->saveContent, 0);
    m.SetCloudSaveInt("level", 7);
    EXPECT_EQ(m.Find<int32_t>("level")->saveContent, 7);
    EXPECT_EQ(calls, 0);
    // One key holds one entry, so the string takes the int's place and a lookup with the old type
    // finds nothing.
    m.SetCloudSaveString("level", "seven");
    EXPECT_EQ(m.Find<int32_t>("level"), nullptr);
    EXPECT_EQ(m.Find<std::string>("level")->saveContent, "seven");
    CloudSaveBridge::instance().SetInt("coins", 3);
    EXPECT_EQ(m.Find<int32_t>("coins")->saveContent, 3);
    EXPECT_EQ(m.cloudSaveDictionary.size(), 2u);
}

TEST_F(CloudSaveTest, BytesRoundTripAndMergeIntoTheEntry) {
    GPGCloudSave<float> source("f", 2.5f);
    GPGCloudSave<float> target("f", 0);
    float loaded = 0;
    target.loadedCallback = [&](const float& v) { loaded = v; };
    target.ProcessCloudData(source.ToBytes());
    EXPECT_EQ(target.saveContent, 2.5f);
    EXPECT_EQ(loaded, 2.5f);

    eng::LogCapture log;
    // Empty or unreadable bytes leave the loaded 2.5 in place; empty ones are also logged.
    target.ProcessCloudData({});
    EXPECT_TRUE(log.contains("No data saved to the cloud yet..."));
    const std::string junk = "not json";
    target.ProcessCloudData(std::vector<uint8_t>(junk.begin(), junk.end()));
    EXPECT_EQ(target.saveContent, 2.5f);
    EXPECT_EQ(
        GPGCloudSave<std::string>::FromBytes(GPGCloudSave<std::string>("s", "é\"x").ToBytes()),
        std::optional<std::string>("é\"x"));
    EXPECT_FALSE(GPGCloudSaveBase::Authenticated());
}

}  // namespace
