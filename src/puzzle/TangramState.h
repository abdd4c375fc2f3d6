#pragma once
// Where a piece is in its life between the tray and the silhouette.
enum class TangramState {
    Standby = 0,     // resting in the tray
    Frozening = 1,   // flying back to the tray
    Activated = 2,   // lifted and following the finger
    Activation = 3,  // being lifted
    Set = 4,         // dropped onto a snap position
};
