/*
 * Asks the host for the policy on start and records acceptance in PrefStore, where the key's
 * presence counts, not its value.
 */
#include "config/Policy.h"

#include "engine/host/HostBridge.h"
#include "engine/io/PrefStore.h"

namespace VornikLib {

void Policy::start() { eng::HostBridge::current().call("ShowPolicy"); }

bool Policy::Accepted() { return eng::PrefStore::instance().hasKey(POLICY_DONE); }

void Policy::Accept() { eng::PrefStore::instance().setInt(POLICY_DONE, 1); }

}  // namespace VornikLib
