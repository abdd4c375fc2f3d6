#pragma once
// Whether the streaming assets (the content bundles and area files) are all on hand. On the
// desktop they are part of the data folder and always are; a browser page fetches them in the
// background once the game has started (web/pre.js), so the first screens need not wait for
// them, and says when they have all arrived.
namespace eng {

class StreamingAssets {
public:
    static bool ready();
};

}  // namespace eng
