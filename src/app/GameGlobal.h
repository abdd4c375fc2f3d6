#pragma once
// A process-wide flag anything reads: whether the simple one-shot player may sound.
class GameGlobal {
public:
    static inline bool soundOpen = true;
};
