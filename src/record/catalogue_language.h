#pragma once
// Switching the language of a running game's room texts, for code that must not see the rest of
// room_catalogue.h (its Placement would meet the window's).
struct GameState;

// Writes the type texts again in the now active language (see room_catalogue.h).
void relabelCatalogue(GameState& s);
