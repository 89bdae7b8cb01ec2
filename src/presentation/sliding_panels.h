#pragma once
// The two panels that slide in from the left edge: the room info panel (BIMover) and the
// administration console (Mover), and the screen warm-up of the AI boot (Mover).
#include <string>

struct Game;
struct Dispatch;

// Starts the info panel sliding out (cue "74").
void slideInfoPanelOpen(Game& g);
// Starts the info panel sliding back behind the edge, with the given channel cue.
void slideInfoPanelClosed(Game& g, const std::string& cue);
// Slides the info panel closed, with the cue, only when it stands open.
void closeInfoPanel(Game& g, const std::string& cue);
// One step of BIMover.
void infoPanelStep(Game& g);
// One step of Mover for every command but the start screen's "INTRO": "MOVE" slides the
// administration console, "WAKEPC" warms up the message screen; anything else does nothing.
void moverCommandStep(Game& g);

// The administration buttons' captions, printed with their shade.
void drawAdminCaptions(Game& g);

void registerSlidingPanels(Dispatch& d);
