/*
 * Forwards each call to the service library's DataSave and adds no checks, state or logging of its
 * own, so a change in DataSave's file handling reaches these callers too.
 */
#include "storage/WebDataSave.h"

#include "engine/core/Instances.h"
#include "services/DataSave.h"

// The files are the service library's DataSave's: one implementation for both twins.
using VornikLib::DataSave;

WebDataSave& WebDataSave::Instance() { return eng::ProcessInstance<WebDataSave>::get(); }

std::string WebDataSave::PathOf(const std::string& filename) { return DataSave::PathOf(filename); }

// Images take the general data call, not the JSON one.
bool WebDataSave::SaveImageToLocal(const std::string& filename, const std::string& bytes) {
    return DataSave::SaveDataToLocal(filename, bytes);
}

bool WebDataSave::SaveJsonToLocal(const std::string& filename, const std::string& bytes) {
    return DataSave::SaveJsonToLocal(filename, bytes);
}

bool WebDataSave::IsFileExists(const std::string& filename) {
    return DataSave::IsFileExists(filename);
}

std::optional<std::string> WebDataSave::LoadJson(const std::string& name) {
    return DataSave::LoadJson(name);
}
