/*
 * Declares saving, loading and save-and-quit, and their registration.
 */
#pragma once
// The save file.
struct Game;
struct Dispatch;

void saveGame(Game& g);
void loadGame(Game& g);
void saveAndQuit(Game& g);

void registerSaveFile(Dispatch& d);
