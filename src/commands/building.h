#pragma once
// Slot clicks, list clicks and build orders; the list's drawing is in build_list.
struct Game;
struct Dispatch;

// The offer to build type pendingBuildType on slot pendingBuildSlot, or why it cannot be built.
void offerBuild(Game& g);

void registerBuilding(Dispatch& d);
