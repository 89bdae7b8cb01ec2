#pragma once
// The rules that run between days in the fast (100 ms) and random (200 ms) steps.
struct Game;
struct Dispatch;

void animationFastStep(Game& g);
void animationRandomStep(Game& g);

void registerFastSteps(Dispatch& d);
