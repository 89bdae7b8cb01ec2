#pragma once
// The Mover timer: start-screen fades, the administration panel slide and the screen warm-up.
struct Game;
struct Dispatch;

// One Mover step, by moverCommand.
void moverStep(Game& g);

void registerMover(Dispatch& d);
