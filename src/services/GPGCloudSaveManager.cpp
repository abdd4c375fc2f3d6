/*
 * Supplies the process-wide instances of the cloud-save store and of the bridge that forwards to
 * it.
 */
#include "services/GPGCloudSaveManager.h"

#include "engine/core/Instances.h"

namespace VornikLib {

GPGCloudSaveManager& GPGCloudSaveManager::instance() {
    return eng::ProcessInstance<GPGCloudSaveManager>::get();
}

CloudSaveBridge& CloudSaveBridge::instance() {
    return eng::ProcessInstance<CloudSaveBridge>::get();
}

}  // namespace VornikLib
