#pragma once
// Slot selection, the build list and build orders.
struct Game;
struct Dispatch;

void refreshBuildList(Game& g);
void paintBuildList(Game& g);
void composeRoomInfo(Game& g);
void drawSlotNumbers(Game& g);
void offerBuild(Game& g);

void registerBuilding(Dispatch& d);
