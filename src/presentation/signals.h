#pragma once
// What the rules light up outside the tiles and panels: marks and bars on the window's picture,
// the AI console's bars, the Terraformer's power bar, the door light, a room's work progress and
// the water tint of flooded tiles. Each only draws what the record says.
struct Game;
struct Control;

// Clears what was drawn on the window's picture (tutorial frames, room outlines, side bars).
void clearWindowDrawings(Game& g);
// Clears what was drawn on the message screen.
void clearScreenDrawings(Game& g);
// The tutorial marks: two nested red rectangles on the window's picture.
void redFrames(Game& g, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
// Outlines around destroyed (red), sleeping (green) and idle (purple) rooms.
void drawRoomOutlines(Game& g);
// Storage fill, maintenance and resource trend beside the ticker; the shown fill follows its
// target a step at a time.
void drawTickerBars(Game& g);
// The command room calls the commander in the final phase: two green lines at greenPulse.
void drawCommandRoomCall(Game& g);
// The AI console's level bars, and in the final phase the command room's pulse, at aiPulse.
void drawAiPulse(Game& g);
// The Terraformer's power bar (percent), with a flicker from the looks generator.
void drawTerraformerBar(Game& g, int power);
// The door light while sealed, otherwise a flicker of green on the people panel.
void drawDoorLight(Game& g);
// The site sign from Build_Maker and a green bar at x 99 that grows from 1 to 16 pixels as the
// counter runs out.
void drawWorkProgress(Game& g, int slot, int type);
// Flooded tiles draw through the water tint; a pumped-out tile is cleared and draws plainly again.
void tintUnderWater(Control& tile, bool flooded);
