#include "storage/SaveFailureTip.h"

#include "engine/io/SaveFailureNotice.h"
#include "storage/SysLanManager.h"
#include "widgets/TipPopup.h"

void SaveFailureTip::start() {
    listening_ = eng::SaveFailureNotice::listen([self = handle<SaveFailureTip>()] {
        if (SaveFailureTip* tip = self.get()) tip->waiting_ = true;
    });
}

// The tip belongs to the service library's interface; the notice waits until it is up. It comes
// at the start, so it rises from the middle of the start screen across the orange Classic
// button, where the tip's own orange does not show: it is written in the screens' brown.
void SaveFailureTip::update() {
    if (!waiting_) return;
    VornikLib::TipPopup* tip = VornikLib::TipPopup::instance();
    if (!tip) return;
    tip->PopTip("<color=#533D30>" + SysLanManager::Instance().saveFailed + "</color>");
    waiting_ = false;
}

void SaveFailureTip::onDestroy() { eng::SaveFailureNotice::stopListening(listening_); }
