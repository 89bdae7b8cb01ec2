#pragma once
// The rules that run between days in the fast (100 ms) and random (200 ms) steps.
struct Game;
struct GameState;
struct Dispatch;

void animationFastStep(Game& g);
void animationRandomStep(Game& g);
// Research runs only while a lab is in service: not while it is broken, burning, rebuilt, under
// water or gone. Decided at the end of every random step.
void decideLabWorking(GameState& s);

void registerFastSteps(Dispatch& d);
