#pragma once
#include <QString>
#include <QStringList>

// What the command line asks for. Parsing opens no window, so --help and --version work without a
// display; a mistake ends the program with the usage and status 2.
struct CommandLine {
    enum class Screen { Default, FullScreen, Windowed };

    bool exit = false;  // print `output` / `error` and end with `exitCode` instead of playing
    int exitCode = 0;
    QString output;  // for standard output (help, version)
    QString error;   // for standard error (what was wrong, then the usage)

    QString script;  // --script FILE|-: the headless console; empty: the window
    QString home;    // --home DIR: the save folder, handed on as KAVREK_HOME
    Screen screen = Screen::Default;
    QStringList mods;        // --mods DIR, repeatable: mod folders laid over the game's data in this order
    bool checkData = false;  // --check-data: check the data files (and the mods), print every problem
    QString language;        // --lang de|en: the texts' language; empty: the settings', else the system's

    // --simulate: games played by a strategy without a window.
    struct Simulation {
        bool on = false;
        unsigned long long seed = 1;  // first seed; the games take seed, seed + 1, ...
        int games = 1;
        int years = 30;
        QString strategy = QStringLiteral("steady");
        QString csv;     // empty: no CSV file
        QString ledger;  // empty: no trust ledger file
        int jobs = 0;    // 0: one per core
    } simulation;
};

// arguments: as QCoreApplication::arguments(), the program first. With an application object the
// parser's own texts ("Usage", "Unknown option") come out in German.
CommandLine parseCommandLine(const QStringList& arguments);
