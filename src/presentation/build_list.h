#pragma once
// The room list on the right, the room info texts and the slot numbers: what the build list and
// the tiles show. Reads the record; decides nothing.
#include <string>

struct Game;
struct GameState;

// Shows the list entries the catalogue offers, with their lamp: red when the resources fall
// short, green when they cover the cost, yellow for a new type.
void refreshBuildList(Game& g);
// Prints the entries' names and the captions of the research, pause and clear buttons; a canvas
// painted with the same text before is left alone.
void paintBuildList(Game& g);
// The research button's caption is printed on its picture, and a new picture (another lamp) wipes
// it: prints the caption the button holds again, without repainting the list.
void reprintResearchCaption(Game& g);
// What a room type produces and needs, one line each, as the build offer shows it; while the
// mouse rests on a room of that type, the info panel's page of it (production, then needs).
std::string roomInfo(Game& g, int type);
// True when the info panel shows the needs page for this type.
bool roomInfoSecondPage(const GameState& s, int type);
// The number of every empty or lit slot on its tile.
void drawSlotNumbers(Game& g);
// True while the game runs: the pause button's tag says "True" (any letter case).
bool gameRuns(Game& g);
