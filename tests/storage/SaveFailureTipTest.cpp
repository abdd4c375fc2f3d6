// The player is told once per run, in their language, that progress cannot be saved right now.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DeviceLanguage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/PrefStore.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/Sim.h"
#include "support/TempDir.h"
#include "widgets/PoptipMove.h"
#include "widgets/TipPopup.h"

namespace {

// The service library's floating tip, as its launch scene makes it (the simulator starts at
// the game's boot scene).
eng::GameObject& makeTip(eng::Engine& engine) {
    eng::GameObject& ui = engine.createObject("VornikUI");
    engine.dontDestroyOnLoad(ui);
    eng::GameObject& text = engine.createObject("TipText", &ui.transform());
    text.setActive(false);
    text.addComponent<eng::ui::Text>();
    text.addComponent<VornikLib::PoptipMove>();
    ui.addComponent<VornikLib::TipPopup>().popUp = text.handle();
    return text;
}

std::string shownText(eng::GameObject& tip) {
    if (!tip.activeSelf()) return "";
    auto* label = tip.getComponent<eng::ui::Text>();
    return label ? eng::ui::RichText::strip(label->text) : "";
}

struct LanguageCase {
    const char* locale;
    const char* text;
};

TEST(SaveFailureTip, AStoreThatCannotBeWrittenIsToldOncePerRunInThePlayersLanguage) {
    for (const LanguageCase& c : {LanguageCase{"en_US.UTF-8", "Progress cannot be saved right now"},
                                  LanguageCase{"zh_CN.UTF-8", "暂时无法保存进度"}}) {
        SCOPED_TRACE(c.locale);
        eng::DeviceLanguage::setOverride(c.locale);
        testing_support::Sim sim;
        eng::GameObject& tip = makeTip(sim.engine());
        sim.seconds(1);
        EXPECT_EQ(shownText(tip), "") << "nothing to tell while saving works";

        // A preference folder that cannot be made: a plain file stands in its place.
        testing_support::TempDir dir("tangram-tip");
        std::string blocker = dir.path() + "/plain-file";
        FILE* f = std::fopen(blocker.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        eng::PrefStore& store = eng::PrefStore::instance();
        store.open(blocker + "/prefs.sqlite");
        store.setInt("Easy-1-2", 1);
        sim.frames(2);
        EXPECT_EQ(shownText(tip), c.text);

        // Writes keep failing and are tried again for a while; the tip says it only once.
        VornikLib::TipPopup::instance()->text.clear();
        for (int i = 0; i < 5; ++i) {
            store.setInt("Easy-1-3", i);
            sim.seconds(2);
        }
        EXPECT_EQ(VornikLib::TipPopup::instance()->text, "") << "not told again in the same run";
        EXPECT_EQ(store.getInt("Easy-1-3"), 4) << "the progress is kept meanwhile";
        eng::DeviceLanguage::reset();
    }
}

}  // namespace
