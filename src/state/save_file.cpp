#include "state/save_file.h"

#include "state/game.h"

void saveGame(Game&) {}     // not built yet
void loadGame(Game&) {}     // not built yet
void saveAndQuit(Game&) {}  // not built yet

// The save file is not built yet: its routines stay unregistered so the console says so.
void registerSaveFile(Dispatch&) {}
