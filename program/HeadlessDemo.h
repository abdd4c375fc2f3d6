#pragma once
// Runs the game with no window for a few seconds and reports what it did.
int RunHeadlessDemo();
