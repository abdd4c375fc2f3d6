// The JSON files the game keeps in its persistent folder: the bytes become each file, which is
// read the way the game reads it (the level sources through the save manager, the downloaded
// more-games list through the web data store); levels that were read are saved again, plain and
// compressed, and must read back unchanged.
#include "engine/io/Folders.h"
#include "fuzz/FuzzSupport.h"
#include "puzzle/LevelRecords.h"
#include "services/MoreGameInfo.h"
#include "storage/JsonTools.h"
#include "storage/SaveManager.h"
#include "storage/WebDataSave.h"

namespace {

template <class T>
void roundTrip(const std::vector<T>& records, const std::string& name) {
    SaveManager<T> save;
    for (bool compress : {false, true}) {
        if (!save.SaveData(name, records, compress)) fuzz::broken("cannot save " + name);
        auto text = SaveManager<T>::LoadList(name);
        if (!text || JsonTools::FromJson<T>(*text, name) != records)
            fuzz::broken(name + " does not read back as saved" + (compress ? " compressed" : ""));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static const std::string dir = [] {
        eng::Folders::setDataPath(fuzz::scratchDir());
        eng::Folders::setPersistentDataPath(fuzz::scratchDir());
        return fuzz::scratchDir();
    }();
    const std::string levelFile = "/level.json", gamesFile = "games.json";
    for (const std::string& name : {levelFile, "/" + gamesFile})
        if (!fuzz::writeFile(dir + name, data, size)) fuzz::broken("cannot write " + name);

    if (auto levels = SaveManager<Level>().GetData(levelFile))
        roundTrip(*levels, "/level-out.json");
    if (auto text = WebDataSave::LoadJson(gamesFile))
        (void)VornikLib::MoreGameInfo::ReadList(*text);
    return 0;
}
