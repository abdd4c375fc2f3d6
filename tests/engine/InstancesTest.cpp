// One call starts a run afresh, as a new process would: whatever the last run made or left
// installed is gone, including what was made while the rest was being dropped.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Instances.h"
#include "engine/core/SingleInstance.h"
#include "engine/host/HostBridge.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessLoop.h"

namespace {

struct Counter {
    int value = 0;
};

// A manager that saves on the way out, and so makes another instance while being dropped.
struct SavesOnDrop {
    ~SavesOnDrop() { eng::ProcessInstance<Counter>::get().value = 7; }
};

TEST(InstancesTest, AnInstanceMadeWhileOthersAreDroppedIsDroppedToo) {
    eng::Instances::resetAll();
    eng::ProcessInstance<SavesOnDrop>::get();
    eng::Instances::resetAll();
    EXPECT_FALSE(eng::ProcessInstance<SavesOnDrop>::exists());
    EXPECT_FALSE(eng::ProcessInstance<Counter>::exists()) << "the next run would see the 7";
}

struct LastingCase {
    const char* what;
    std::function<void()> leave;  // what a run leaves behind
    std::function<bool()> fresh;  // the next run sees the start state
};

TEST(InstancesTest, TheEngineSlotsAreBackAsAProcessStartsThem) {
    auto host = std::make_shared<eng::RecordingHost>();
    auto audio = std::make_shared<eng::NullAudioBackend>();
    const LastingCase cases[] = {
        {"a finger still down",
         [] {
             eng::Input::instance().touchDown(0, {10, 10});
         },
         [] { return eng::Input::instance().touchCount() == 0; }},
        {"a mouse button held",
         [] {
             eng::Input::instance().mouseDown(0, {5, 5});
         },
         [] { return !eng::Input::instance().mouseButton(0); }},
        {"the run's host installed", [&] { eng::HostBridge::setCurrent(host); },
         [&] { return &eng::HostBridge::current() != host.get(); }},
        {"the run's audio backend installed", [&] { eng::Audio::setBackend(audio); },
         [&] { return &eng::Audio::backend() != audio.get(); }},
    };
    for (const LastingCase& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Instances::resetAll();
        eng::Input::instance().beginFrame();
        c.leave();
        eng::Input::instance().beginFrame();
        ASSERT_FALSE(c.fresh()) << "the case leaves nothing to reset";
        eng::Instances::resetAll();
        EXPECT_TRUE(c.fresh());
    }
}

class Unique : public eng::Component {
public:
    void awake() override { eng::SingleInstance<Unique>::claim(*this); }
};

class Root : public eng::Component {};

TEST(InstancesTest, SingleObjectSlotsAreEmptyInTheNextRun) {
    eng::Instances::resetAll();
    {
        eng::HeadlessLoop loop;
        eng::GameObject& o = loop.engine().createObject("Unique");
        o.addComponent<Unique>();
        eng::processHandle<Root>() = o.addComponent<Root>().handle<Root>();
        ASSERT_NE(eng::SingleInstance<Unique>::instance(), nullptr);
        eng::Instances::resetAll();
        EXPECT_EQ(eng::SingleInstance<Unique>::instance(), nullptr);
        EXPECT_FALSE(eng::processHandle<Root>());
    }
    eng::Instances::resetAll();
}

}  // namespace
