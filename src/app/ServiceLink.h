#pragma once
// Hands the service library the game's side of services/GameLink.h.
void RegisterServiceLink();
