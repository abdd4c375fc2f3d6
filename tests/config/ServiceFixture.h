#pragma once
// A headless engine with a recording host, a fixed local clock, a fresh persistent folder and
// every single instance reset, for the service library's tests.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/io/Folders.h"
#include "engine/io/HttpService.h"
#include "engine/io/PrefStore.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "support/TempDir.h"

namespace testing_support {

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Instances::resetAll();
        dir = std::make_unique<TempDir>("tangram-services");
        eng::Folders::setPersistentDataPath(dir->path());
        eng::PrefStore::instance().open(dir->file("prefs.sqlite"));
        host = std::make_shared<eng::RecordingHost>();
        // Most tests want the channel SDK running; the forced limits are tested on their own.
        host->setResult("isSDKEnable", true);
        eng::HostBridge::setCurrent(host);
        loop = std::make_unique<eng::HeadlessLoop>();
        clock = std::make_shared<eng::FixedLocalClock>(eng::makeLocalDateTime(2024, 5, 15, 10, 0));
        loop->engine().setLocalClock(clock);
    }
    void TearDown() override {
        loop.reset();
        eng::Instances::resetAll();
        eng::Folders::reset();
        dir.reset();
    }

    eng::PrefStore& prefs() { return eng::PrefStore::instance(); }
    eng::Engine& engine() { return loop->engine(); }

    // Frames until the predicate holds, waiting for the HTTP worker between frames; false
    // after `patience` of real time.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds patience = std::chrono::seconds(10)) {
        auto deadline = std::chrono::steady_clock::now() + patience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            eng::HttpService::waitReady(std::chrono::milliseconds(5));
            loop->frame();
        }
        return true;
    }

    // Fresh for every SetUp, so a test that resets the fixture starts from nothing.
    std::unique_ptr<TempDir> dir;
    std::shared_ptr<eng::RecordingHost> host;
    std::shared_ptr<eng::FixedLocalClock> clock;
    std::unique_ptr<eng::HeadlessLoop> loop;
};

}  // namespace testing_support
