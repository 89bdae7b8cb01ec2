// kavrek31: the game window, with --script FILE the headless console, with --simulate games played
// by a strategy.
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>
#include <QSessionManager>
#include <QTime>
#include <QTimer>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/command_line.h"
#include "app/console.h"
#include "app/simulate.h"
#include "game/startup.h"
#include "platform/background_saver.h"
#include "platform/data_files.h"
#include "platform/data_folders.h"
#include "platform/game_window.h"
#include "platform/journal_file.h"
#include "platform/loaded_sound.h"
#include "platform/modules.h"
#include "platform/player_settings.h"
#include "platform/qt_files.h"
#include "platform/qt_pictures.h"
#include "platform/qt_text.h"
#include "platform/quit_signals.h"
#include "platform/save_backups.h"
#include "platform/save_folder.h"
#include "platform/startup_trace.h"
#include "presentation/message_screen.h"
#include "rules/screen_close.h"
#include "window/game.h"

namespace {

class SystemClock : public Clock {
public:
    double timeOfDay() const override { return QTime::currentTime().msecsSinceStartOfDay() / 10 / 100.0; }
    std::string timeText() const override { return QTime::currentTime().toString("HH:mm:ss").toStdString(); }
};

class WindowMouse : public Mouse {
public:
    const GameWindow* window = nullptr;
    int x() const override { return window ? window->mouseX() : 0; }
    int y() const override { return window ? window->mouseY() : 0; }
};

// Handler code may ask for pending events to run; the window's loop already runs them between
// timer steps, so this stays a no-op rather than a nested event loop.
class NoNestedEvents : public EventPump {
public:
    void processPending() override {}
};

int runScript(int argc, char** argv, const char* path) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        // Headless runs need no session folder; give Qt a private one instead of a warning.
        QByteArray dir = QDir::tempPath().toUtf8() + "/kavrek31-runtime-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromUtf8(dir));
        QFile::setPermissions(QString::fromUtf8(dir),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    QGuiApplication app(argc, argv);
    if (std::strcmp(path, "-") == 0) return runConsole(std::cin, std::cout, std::cerr);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "cannot open script '" << path << "'\n";
        return 2;
    }
    return runConsole(in, std::cout, std::cerr);
}

// KAVREK_START=new or KAVREK_START=continue skips the start screen and its handbook page, so a
// scripted run or a test has a game running at once.
void startFromEnvironment(Game& game) {
    const QByteArray how = qgetenv("KAVREK_START");
    if (how == "new")
        game.click("Weiterspielen", -1);
    else if (how == "continue" && game.ui.get("StartTheGame").visible)
        game.click("StartTheGame", -1);
    else
        return;
    if (!game.click("BOX_OK", -1)) resumeFromScreen(game);
}

// The font list (the system's fonts, the bitmap faces we add) is read on a thread of its own while
// the game and its window are made; the first text printed then finds it ready.
class FontWarmUp {
public:
    FontWarmUp()
        : thread_([] {
              QFontDatabase::families();
              for (const char* family : {"MS Sans Serif", "Arial", "Courier New", "Lucida Console", "Fixedsys"})
                  QFontMetrics(mapFont(FontSpec{family, 9})).height();
              startupTrace::mark("fonts");
          }) {}
    ~FontWarmUp() { thread_.join(); }
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread thread_;
};

// The folder given with --home as the bytes the command line had: its text form has lost what was
// not UTF-8, and would name another folder.
QByteArray rawHomeArgument(int argc, char** argv, const QString& parsed) {
    QByteArray raw;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--home") == 0 && i + 1 < argc)
            raw = argv[++i];
        else if (std::strncmp(argv[i], "--home=", 7) == 0)
            raw = argv[i] + 7;
    }
    return raw.isEmpty() ? QFile::encodeName(parsed) : raw;
}

// Every problem of the data files, one "FILE:LINE:COLUMN: message" line each.
std::string problemLines(const DataLoad& data) {
    std::string out;
    for (const DataProblem& p : data.problems) out += p.text() + "\n";
    return out;
}

// The language of a window: --lang, else the one chosen in the settings, else the system's (LANG,
// then Qt's idea of the system), German where we have no table for it.
std::string windowLanguage(const QString& asked, const QString& chosen) {
    if (!asked.isEmpty()) return asked.toStdString();
    if (!chosen.isEmpty() && useLanguage(chosen.toStdString())) return chosen.toStdString();
    std::vector<std::string> locales;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const QByteArray v = qgetenv(variable); !v.isEmpty()) {
            locales.push_back(v.toStdString());
            break;
        }
    // "C" or "POSIX" in the environment asks for no language, so German; Qt would read it as English.
    if (locales.empty())
        for (const QString& l : QLocale::system().uiLanguages()) locales.push_back(l.toStdString());
    return languageForLocales(locales);
}

int runWindow(int argc, char** argv, CommandLine::Screen screen, const DataLoad& data, const QString& language) {
    // Fractional screen ratios as they are: the window builds its picture in device pixels itself.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    startupTrace::mark("qt app");
    FontWarmUp fonts;
    QString problem = homeProblem();
    if (!problem.isEmpty()) return tellPlayer(problem), 1;
    const QString folder = saveFolderPath();
    if (!makeSaveFolder(folder, &problem)) return tellPlayer(problem), 1;
    SaveFolderLock lock(folder);
    if (!lock.tryLock()) return tellPlayer(lock.refusal()), 1;
    const QString restored = restoreDamagedSave(folder);
    QGuiApplication::setDesktopFileName(QStringLiteral("de.kavrek31.Kavrek31"));
    QString picturesDir = findDataFolder(QStringLiteral("Pictures"));
    if (picturesDir.isEmpty()) {
        // The start screen then draws plain buttons and says that the pictures are missing; a
        // terminal learns where we looked.
        std::cerr << missingDataMessage(QStringLiteral("Pictures")).toStdString() << std::endl;
        picturesDir = dataFolderCandidates(QStringLiteral("Pictures")).constFirst();
    }
    QString soundsDir = findDataFolder(QStringLiteral("Sounds"));
    if (soundsDir.isEmpty()) {
        std::cerr << missingDataMessage(QStringLiteral("Sounds")).toStdString() << "\n"
                  << gameText("platform.app.silent") << "\n";
        soundsDir = dataFolderCandidates(QStringLiteral("Sounds")).constFirst();
    }
    Random random(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    Random visual(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()) ^ 0x5bd1e995u);
    SystemClock clock;
    WindowMouse mouse;
    startupTrace::mark("data folders");
    // The sound module is loaded and its device opened on a thread of its own once the window has
    // painted its first frame; sounds asked for before then wait for it.
    LoadedSound* soundHere = nullptr;  // read only here on the game's thread, once set
    LoadedSound::Options soundOptions;
    soundOptions.moduleFiles = moduleCandidates(QString::fromUtf8(kSoundModule));
    soundOptions.tell = &std::cerr;
    soundOptions.startLater = true;
    soundOptions.loaded = [&app, &soundHere] {
        startupTrace::mark("sound init");
        QMetaObject::invokeMethod(
            &app, [&soundHere] { soundHere->settle(); }, Qt::QueuedConnection);
    };
    LoadedSound sound(soundsDir.toStdString(), soundOptions);
    soundHere = &sound;
    BackedUpFileStore folderFiles(folder);
    BackgroundSaver files(folderFiles);
    NoNestedEvents events;
    QtPictureStore pictures(picturesDir);
    QtTextPainter text;
    QtFileStore sideFiles(folder);  // the journals beside the save: no backups
    // The game's own saves write their journal after any save still on the writer thread.
    QtJournalStore journalStore(sideFiles, [&files](const std::string& name) { files.settle(name); });
    Game game(Io{&random, &visual, &clock, &mouse, &sound, &files, &events, &journalStore});
    game.ui.setPictureStore(&pictures);
    game.ui.setTextPainter(&text);
    // The window's own picture, the largest, is shown on every screen: it is decoded meanwhile.
    if (const Control* back = game.ui.background) pictures.decodeAhead({{back->pictureHolder, back->pictureKind}});
    const int autosaveDays = autosaveDaysSetting(settingsPath());  // writes the default for the player to find
    useLanguage(windowLanguage(language, readPlayerSettings(SettingsFile(settingsPath())).language));
    programStart(game);  // the start screen; its buttons start or continue a game
    // Broken data: the start screen names the problems and offers no game.
    if (!data.problems.empty()) {
        std::vector<std::string> lines;
        for (const DataProblem& p : data.problems) lines.push_back(p.text());
        std::cerr << problemLines(data);
        showBrokenData(game, lines);
    }
    startupTrace::mark("start screen");
    // What the first frame shows is decoded while the window is made.
    pictures.decodeAhead(QtPictureStore::shownPictures(game.ui));
    GameWindow window(game);
    startupTrace::mark("window");
    mouse.window = &window;
    window.useBackgroundSaver(&files);
    window.useSound(&sound);
    // The audio device rests while nothing plays; it is looked at a few times a second.
    QTimer soundRest;
    QObject::connect(&soundRest, &QTimer::timeout, &soundRest, [&sound] { sound.restWhenSilent(); });
    soundRest.start(200);
    if (!restored.isEmpty()) {
        std::cerr << restored.toStdString() << std::endl;
        window.showNotice(restored, 30000);
    }
    // Every way out saves a running game as the title bar's close does.
    QuitSignals quitSignals([&window] { window.requestClose(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager& session) {
        window.requestClose();
        if (window.isVisible()) session.cancel();  // the player went back to the game
    });
    // Size, position, full screen and scaling mode, kept in the same settings file as the autosave
    // interval (the per-user config folder, or KAVREK_HOME); the command line may ask for full
    // screen or a window this time.
    SettingsFile placement(settingsPath());
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&] {
        window.saveBeforeQuit();
        window.rememberPlacement(placement);
        std::string error;
        if (!placement.write(&error))
            tellPlayer(QString::fromStdString(gameText("platform.app.settings_not_written",
                                                       {{"file", placement.path().toStdString()}, {"error", error}})));
    });
    // Volume, mute, speed, autosave and the introduction box; every change is kept at once.
    PlayerSettings chosen = readPlayerSettings(placement);
    chosen.autosaveDays = autosaveDays;
    window.useSettings(chosen, &placement);
    // The sound module and every size of the icon are loaded after the first frame, not beside
    // the window's own start; a window not painted in a second and a half gets its sound then.
    window.afterFirstFrame([&sound] {
        sound.start();
        QApplication::setWindowIcon(applicationIcon());
    });
    QTimer::singleShot(1500, &window, [&sound] { sound.start(); });
    if (data.problems.empty()) startFromEnvironment(game);
    window.showPlaced(placement);
    if (screen != CommandLine::Screen::Default) window.setFullScreen(screen == CommandLine::Screen::FullScreen);
    startupTrace::mark("shown");
    // A window destroyed from outside cannot be gone back to: closing it saves, asks once when
    // the save failed, and ends in any case.
    WindowDestroyedWatch destroyed(window, [&window] {
        std::cerr << gameText("platform.app.window_destroyed") << std::endl;
        window.requestClose();
        if (window.isVisible()) window.requestClose();
    });
    // A lost display ends the program at once from inside Qt; the game is saved on the way out.
    // Made as late as possible: what the program sets up after it is cleared at exit before it runs.
    LastWordsAtExit lastWords([&window, &lock] {
        std::cerr << gameText("platform.app.display_lost") << std::endl;
        window.saveBeforeQuit();
        lock.release();
    });
    const int code = app.exec();
    startupTrace::peakMemory();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    startupTrace::mark("main");
#if defined(__GLIBC__)
    // Big blocks (pictures, drawing layers) are mapped on their own and given back when freed. By
    // default the C library raises this limit after the first such block is freed, and later
    // layers then come from the heap, cleared page by page although most are never drawn on.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    QCoreApplication::setApplicationName(QStringLiteral("kavrek31"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KAVREK_VERSION));
    CommandLine cli;
    {
        QCoreApplication parsing(argc, argv);  // no display needed; the game makes its own application
        cli = parseCommandLine(parsing.arguments());
    }
    if (cli.exit) {
        std::cout << cli.output.toStdString();
        std::cerr << cli.error.toStdString();
        return cli.exitCode;
    }
    if (!cli.home.isEmpty()) qputenv("KAVREK_HOME", rawHomeArgument(argc, argv, cli.home));
    // The data files first: every way of playing starts from them. The window adds the mods kept
    // in the save folder.
    const bool window = cli.script.isEmpty() && !cli.simulation.on && !cli.checkData;
    DataLoad data;
    {
        QCoreApplication finding(argc, argv);
        data = loadInstalledGameData(window ? savedModFolders(saveFolderPath()) + cli.mods : cli.mods);
    }
    if (cli.checkData) {
        std::cout << problemLines(data);
        if (data.problems.empty()) {
            std::string languages = kOriginalLanguage;
            for (const auto& [language, table] : data.data.translations) languages += ", " + language;
            std::cout << "data ok: " << data.data.texts.size() << " texts (" << languages << "), " << kTypeCount
                      << " room types\n";
        }
        return data.problems.empty() ? 0 : 2;
    }
    if (!window && !data.problems.empty()) {
        std::cerr << problemLines(data);
        return 2;
    }
    // The window plays on broken data too, as far as its start screen: there it names the problems.
    if (data.problems.empty() || window) useGameData(std::move(data.data));
    if (!cli.language.isEmpty() && data.problems.empty() && !useLanguage(cli.language.toStdString())) {
        std::string known;
        for (const std::string& l : textLanguages()) known += (known.empty() ? "" : ", ") + l;
        std::cerr << gameText("platform.cli.unknown_language",
                              {{"language", cli.language.toStdString()}, {"known", known}})
                  << "\n";
        return 2;
    }
    if (cli.simulation.on) return runSimulation(cli.simulation, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
    if (!cli.script.isEmpty()) return runScript(argc, argv, QFile::encodeName(cli.script).constData());
    return runWindow(argc, argv, cli.screen, data, cli.language);
}
