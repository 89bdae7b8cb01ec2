#pragma once
// The AI's little red eye in the corner of the message screen; it wanders while a dialog pauses
// the game.
struct Game;
struct Dispatch;

// One step of KIAuge: a pixel toward the target, a new target every two seconds.
void eyeStep(Game& g);
// Draws the eye at eyeX, eyeY in EyeBox.
void drawEye(Game& g);

void registerAiEye(Dispatch& d);
