#pragma once
// What the game tells the page it runs in (web/pre.js listens): the end of every frame, which is
// when the page writes the frame's changes to the saved files through to the browser's storage
// and when its loading screen learns that the game is running. The page tells the game, through
// tangram_storage_failed (WebPage.cpp), that the storage refused a load or a save.
namespace eng::web {

class WebPage {
public:
    // After each pass of the loop; `frames` counts the frames stepped so far.
    static void frameDone(int frames);
    // True once the page has fetched the streaming assets into the data folder.
    static bool contentReady();
};

}  // namespace eng::web
