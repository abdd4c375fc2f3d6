#pragma once
// A fresh process for each advertising test: every single instance reset, an in-memory
// preference store, a temporary persistent-data folder (event reports land there), a
// recording host and a headless loop at a fixed 1/60 s step.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/io/Folders.h"
#include "engine/io/PrefStore.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "support/TempDir.h"

namespace ads_test {

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Instances::resetAll();
        dir = std::make_unique<testing_support::TempDir>("tangram-ads");
        eng::Folders::setPersistentDataPath(dir->path());
        host = std::make_shared<eng::RecordingHost>();
        eng::HostBridge::setCurrent(host);
        loop = std::make_unique<eng::HeadlessLoop>();
        eng::Time::setTargetFrameRate(60);
    }
    void TearDown() override {
        loop.reset();
        eng::Instances::resetAll();
        eng::Folders::setPersistentDataPath("");
        dir.reset();
    }

    eng::Engine& engine() { return loop->engine(); }
    // A new scene object carrying a new component of type T.
    template <class T>
    T& spawn(const std::string& name) {
        return engine().createObject(name).addComponent<T>();
    }
    void setChannel(const std::string& channel) { host->setResult("getChannelName", channel); }
    void setReady(const std::string& method, bool ready) { host->setResult(method, ready); }
    // The parameter maps of every "facebookTrack" report of that event.
    std::vector<std::map<std::string, std::string>> tracked(const std::string& eventId) const {
        std::vector<std::map<std::string, std::string>> out;
        for (const auto& c : host->calls())
            if (c.method == "facebookTrack" && !c.args.empty() &&
                eng::hostString(c.args[0]) == eventId) {
                if (c.args.size() > 1)
                    if (auto* m = std::get_if<std::map<std::string, std::string>>(&c.args[1])) {
                        out.push_back(*m);
                        continue;
                    }
                out.push_back({});
            }
        return out;
    }
    // The network index argument of each call of a method, in order.
    std::vector<int64_t> indices(const std::string& method) const {
        std::vector<int64_t> out;
        for (const auto& c : host->calls())
            if (c.method == method)
                out.push_back(c.args.empty() ? -1 : eng::hostInt(c.args[0], -1));
        return out;
    }

    std::unique_ptr<testing_support::TempDir> dir;
    std::shared_ptr<eng::RecordingHost> host;
    std::unique_ptr<eng::HeadlessLoop> loop;
};

}  // namespace ads_test
