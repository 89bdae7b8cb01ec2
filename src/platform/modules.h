#pragma once
// Two parts of the game are shared modules of their own, loaded when first needed, so the program
// starts without the libraries they bring: the sound output with SDL's mixer and the forty
// libraries behind it, and the history window with Qt's charts. A build folder keeps them beside
// the executable; an installed game in <prefix>/lib/kavrek31 (the system's library folder), found
// relative to the executable so the prefix can be anything.
//
// Each module has one entry point with C linkage. A module once loaded stays loaded until the
// program ends.
#include <QString>
#include <QStringList>

class Game;
class PlayerSound;
class QWidget;

// The sound output on a folder of WAV files, its device opened with the given SDL audio driver
// (empty: SDL's own choice, which honours SDL_AUDIODRIVER). Opening the device may take a while.
// Null only when the module failed; the caller deletes it.
using MakeSoundOut = PlayerSound* (*)(const char* soundsDir, const char* driver);
inline constexpr const char* kSoundModule = "kavrek31-sound";
inline constexpr const char* kMakeSoundOut = "kavrek31_make_sound_out";

// The history window of a game, a window of its own beside `parent` (which owns it).
using MakeHistoryWindow = QWidget* (*)(Game& game, QWidget* parent);
inline constexpr const char* kChartsModule = "kavrek31-charts";
inline constexpr const char* kMakeHistoryWindow = "kavrek31_make_history_window";

// The files the module `name` is looked for in, in this order. Needs a QCoreApplication.
QStringList moduleCandidates(const QString& name);
// From now on modules are looked for in this folder alone; for programs that do not sit where the
// game's executable does (the tests).
void useModuleFolder(const QString& folder);

struct ModuleEntry {
    void* entry = nullptr;
    QString problem;  // when there is no entry: why, for the player, in German
};
// Loads the first of the files that exists and looks up its entry point. Safe on any thread.
ModuleEntry loadModuleEntry(const QStringList& files, const char* entry);

// The history window from the charts module; null with the reason in *problem when it cannot be
// loaded.
QWidget* makeHistoryWindow(Game& game, QWidget* parent, QString* problem);
