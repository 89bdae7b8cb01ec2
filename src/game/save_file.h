#pragma once
// The save file: one game kept between program runs, 360 lines, one value per line.
#include <cstddef>
#include <string>
#include <vector>

struct Game;
struct Dispatch;

// The first line of a file that holds no game (written when a game ends).
inline constexpr const char* kSaveMarker = "-KAVREK_31-";
// The first line of a file that holds a game.
inline constexpr const char* kSaveHeader = "- KAVREK_31-Save-File -";
inline constexpr int kSaveLineCount = 360;
// A longer line is cut on reading; a file larger than all lines at this length plus their line
// ends is no save file at all and is not read.
inline constexpr std::size_t kSaveLineMaxBytes = 2000;
inline constexpr std::size_t kSaveFileMaxBytes = kSaveLineCount * (kSaveLineMaxBytes + 2);

// Writes the running game to saveFileName. Refused (returns true, file untouched) in the final
// story phase. A failed write leaves the old file as it was, tells the player and returns false.
bool saveGame(Game& g);
// Reads saveFileName into the game and starts the game timers. A missing, empty or marker file
// reads nothing; a short file stops at its end; no content can break it.
void loadGame(Game& g);
// "Spielende": save and ask the program to end (Game::quitRequested). A failed write keeps the
// game running instead, so nothing is lost.
void saveAndQuit(Game& g);
// The developer panel's copy: "Kavrek_31_<years>-<day>.dat"; saveFileName stays as it was.
void saveDatedCopy(Game& g);

// The file's lines for the running game (also cuts researchRate to three decimals, as saving does).
std::vector<std::string> saveFileLines(Game& g);
// Reads lines as the save file; used by loadGame and by tests.
void readSaveLines(Game& g, const std::vector<std::string>& lines);

void registerSaveFile(Dispatch& d);
