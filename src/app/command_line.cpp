#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>
#include <cstring>
#include <utility>

namespace {

// The parser's few fixed texts, so that the help reads in one language with the game.
class GermanParserTexts : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (std::strcmp(context, "QCommandLineParser") != 0) return {};
        static const std::pair<const char*, const char*> texts[] = {
            {"Usage: %1", "Aufruf: %1"},
            {"Options:", "Optionen:"},
            {"Arguments:", "Argumente:"},
            {"[options]", "[Optionen]"},
            {"Unknown option '%1'.", "Unbekannte Option '%1'."},
            {"Unknown options: %1.", "Unbekannte Optionen: %1."},
            {"Missing value after '%1'.", "Nach '%1' fehlt ein Wert."},
            {"Unexpected value after '%1'.", "Unerwarteter Wert nach '%1'."},
        };
        for (const auto& [english, german] : texts)
            if (std::strcmp(source, english) == 0) return QString::fromUtf8(german);
        return {};
    }
    bool isEmpty() const override { return false; }
};

CommandLine failed(const QString& why, const QString& usage) {
    CommandLine cl;
    cl.exit = true;
    cl.exitCode = 2;
    cl.error = why + QStringLiteral("\n\n") + usage;
    return cl;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    GermanParserTexts german;
    const bool translated = QCoreApplication::instance() && QCoreApplication::installTranslator(&german);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Kavrek 31: ein Aufbau- und Überlebensspiel in einem unterirdischen Bunker nach der Katastrophe.\n"
        "Ohne Optionen öffnet sich das Spielfenster; der Spielstand liegt in KAVREK_HOME oder im\n"
        "Datenordner des Benutzers (~/.local/share/kavrek31)."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Zeigt diese Hilfe."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Zeigt die Versionsnummer."));
    const QCommandLineOption script(QStringLiteral("script"),
                                    QStringLiteral("Spielt ohne Fenster die Konsolenbefehle aus DATEI "
                                                   "(- liest sie von der Standardeingabe)."),
                                    QStringLiteral("DATEI"));
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Ordner für den Spielstand (wie die Umgebungsvariable KAVREK_HOME)."),
                                  QStringLiteral("ORDNER"));
    const QCommandLineOption fullScreen(QStringLiteral("fullscreen"), QStringLiteral("Zeigt das Spiel im Vollbild."));
    const QCommandLineOption windowed(QStringLiteral("windowed"), QStringLiteral("Zeigt das Spiel im Fenster."));
    parser.addOptions({help, version, script, home, fullScreen, windowed});

    const bool ok = parser.parse(arguments);
    const QString usage = parser.helpText();
    CommandLine cl;
    if (!ok) {
        cl = failed(parser.errorText(), usage);
    } else if (!parser.positionalArguments().isEmpty()) {
        cl = failed(QStringLiteral("Unerwartetes Argument '%1'.").arg(parser.positionalArguments().first()), usage);
    } else if (parser.isSet(fullScreen) && parser.isSet(windowed)) {
        cl = failed(QStringLiteral("--fullscreen und --windowed schließen einander aus."), usage);
    } else if (parser.isSet(help)) {
        cl.exit = true;
        cl.output = usage;
    } else if (parser.isSet(version)) {
        cl.exit = true;
        cl.output = QStringLiteral("kavrek31 %1\n").arg(QCoreApplication::applicationVersion());
    } else {
        cl.script = parser.value(script);
        cl.home = parser.value(home);
        if (parser.isSet(fullScreen)) cl.screen = CommandLine::Screen::FullScreen;
        if (parser.isSet(windowed)) cl.screen = CommandLine::Screen::Windowed;
        if (parser.isSet(script) && cl.script.isEmpty())
            cl = failed(QStringLiteral("--script braucht eine Datei oder -."), usage);
    }
    if (translated) QCoreApplication::removeTranslator(&german);
    return cl;
}
