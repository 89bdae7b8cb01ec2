/*
 * Turns the program's arguments into a CommandLine. It declares the options with German help
 * texts, parses them with QCommandLineParser, and then chooses one outcome: print help or version,
 * fail with status 2, or fill the settings for the window, the script console and the simulation.
 * A translator lives only during the parse and makes the parser's own messages German. Simulation
 * options are checked last in readSimulation; its mistakes give one line, while every other
 * mistake adds the full help text.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>
#include <cstring>
#include <utility>

#include "game/autoplay.h"

namespace {

// The parser's few fixed texts, so that the help reads in one language with the game.
class GermanParserTexts : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        // Answers only for the parser's context. An empty result leaves the English text in place,
        // as it does for any source text not in the table.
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
    // The translator loads no file, since its texts come from translate, so it reports itself as
    // not empty.
    bool isEmpty() const override { return false; }
};

// A mistake in the simulation's values: one line, no usage after it.
CommandLine failedOneLine(const QString& why) {
    CommandLine cl;
    cl.exit = true;
    cl.exitCode = 2;
    // Unlike failed, no usage follows; the message ends with a single newline.
    cl.error = why + QStringLiteral("\n");
    return cl;
}

// A whole number from lo to hi, or an error naming the option.
bool wholeNumber(const QString& text, double lo, double hi, double& v) {
    bool ok = false;
    // Text that is not an unsigned whole number clears ok. The value is compared as a double
    // against lo and hi, so "--games 0" fails the lower bound 1.
    const qulonglong n = text.toULongLong(&ok);
    if (ok && static_cast<double>(n) >= lo && static_cast<double>(n) <= hi) {
        v = static_cast<double>(n);
        return true;
    }
    return false;
}

CommandLine failed(const QString& why, const QString& usage) {
    CommandLine cl;
    cl.exit = true;
    cl.exitCode = 2;
    cl.error = why + QStringLiteral("\n\n") + usage;
    return cl;
}

struct SimulationOptions {
    // These refer to options local to parseCommandLine and are valid only during that call.
    const QCommandLineOption &simulate, &seed, &games, &years, &strategy, &csv, &jobs, &ledger;
};

CommandLine readSimulation(const QCommandLineParser& parser, CommandLine cl, const SimulationOptions& o) {
    CommandLine::Simulation& sim = cl.simulation;
    sim.on = parser.isSet(o.simulate);
    // Without --simulate, any simulation option is an error that names it by its first name, for
    // example "--seed gilt nur mit --simulate.".
    if (!sim.on) {
        for (const QCommandLineOption* opt : {&o.seed, &o.games, &o.years, &o.strategy, &o.csv, &o.jobs, &o.ledger})
            if (parser.isSet(*opt))
                return failedOneLine(QStringLiteral("--%1 gilt nur mit --simulate.").arg(opt->names().constFirst()));
        return cl;
    }
    if (!cl.script.isEmpty()) return failedOneLine(QStringLiteral("--simulate und --script schließen einander aus."));
    struct Count {
        const QCommandLineOption& option;
        double lo, hi;
    };
    // Absurd counts are typing errors: a million games or a thousand years would run for days.
    const Count counts[] = {
        {o.seed, 0, 9007199254740992.0}, {o.games, 1, 100000}, {o.years, 1, 1000}, {o.jobs, 1, 256}};
    // values holds the current settings in the order of counts, so an option that is not given
    // keeps its default. jobs starts at 0, meaning one per core.
    double values[4] = {static_cast<double>(sim.seed), static_cast<double>(sim.games), static_cast<double>(sim.years),
                        0};
    // The first set count that is not whole or is out of range ends the parse. For example,
    // --years 0 gives "--years braucht eine ganze Zahl von 1 bis 1000: '0'.".
    for (int k = 0; k < 4; ++k) {
        if (!parser.isSet(counts[k].option)) continue;
        const QString text = parser.value(counts[k].option);
        if (!wholeNumber(text, counts[k].lo, counts[k].hi, values[k]))
            return failedOneLine(QStringLiteral("--%1 braucht eine ganze Zahl von %2 bis %3: '%4'.")
                                     .arg(counts[k].option.names().constFirst())
                                     .arg(static_cast<qulonglong>(counts[k].lo))
                                     .arg(static_cast<qulonglong>(counts[k].hi))
                                     .arg(text));
    }
    // Every value has passed its range check, so each cast stays within its type; 9007199254740992
    // still fits unsigned long long.
    sim.seed = static_cast<unsigned long long>(values[0]);
    sim.games = static_cast<int>(values[1]);
    sim.years = static_cast<int>(values[2]);
    sim.jobs = static_cast<int>(values[3]);
    if (parser.isSet(o.strategy)) sim.strategy = parser.value(o.strategy);
    // A name is accepted when makeStrategy can build it. Otherwise the error lists every name from
    // strategyNames, joined by commas.
    if (!makeStrategy(sim.strategy.toStdString())) {
        QStringList names;
        for (const std::string& n : strategyNames()) names << QString::fromStdString(n);
        return failedOneLine(QStringLiteral("Unbekannte Strategie '%1' (bekannt: %2).")
                                 .arg(sim.strategy, names.join(QStringLiteral(", "))));
    }
    // value is empty both when --csv is missing and when it is given an empty value; isSet tells
    // these apart, and only the second is an error.
    sim.csv = parser.value(o.csv);
    if (parser.isSet(o.csv) && sim.csv.isEmpty()) return failedOneLine(QStringLiteral("--csv braucht eine Datei."));
    sim.ledger = parser.value(o.ledger);
    if (parser.isSet(o.ledger) && sim.ledger.isEmpty())
        return failedOneLine(QStringLiteral("--ledger braucht eine Datei."));
    return cl;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    GermanParserTexts german;
    // A translator is installed only when an application object exists. translated records this,
    // so that removal at the end matches installation.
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
    const QCommandLineOption simulate(QStringLiteral("simulate"),
                                      QStringLiteral("Spielt ohne Fenster und ohne Bild Spiele mit einer Strategie "
                                                     "und gibt je Spiel eine Zeile aus."));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Erster Startwert (Vorgabe 1)."),
                                  QStringLiteral("N"));
    const QCommandLineOption games(QStringLiteral("games"),
                                   QStringLiteral("Anzahl der Spiele, mit den Startwerten N bis N+K-1 (Vorgabe 1)."),
                                   QStringLiteral("K"));
    const QCommandLineOption years(QStringLiteral("years"), QStringLiteral("Spieljahre je Spiel (Vorgabe 30)."),
                                   QStringLiteral("Y"));
    const QCommandLineOption strategy(QStringLiteral("strategy"),
                                      QStringLiteral("Strategie: idle, steady oder expert (Vorgabe steady)."),
                                      QStringLiteral("NAME"));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Schreibt je Spieltag und Spiel eine Zeile in DATEI."),
                                 QStringLiteral("DATEI"));
    const QCommandLineOption jobs(QStringLiteral("jobs"),
                                  QStringLiteral("Spiele gleichzeitig auf J Threads (Vorgabe: einer je Kern)."),
                                  QStringLiteral("J"));
    const QCommandLineOption ledger(
        QStringLiteral("ledger"),
        QStringLiteral("Schreibt je Spiel, Jahr und Ursache die Summe der Vertrauensänderungen in DATEI."),
        QStringLiteral("DATEI"));
    const QCommandLineOption mods(QStringLiteral("mods"),
                                  QStringLiteral("Lädt die Daten des Mods in ORDNER über die des Spiels "
                                                 "(mehrmals möglich, in dieser Reihenfolge)."),
                                  QStringLiteral("ORDNER"));
    const QCommandLineOption checkData(QStringLiteral("check-data"),
                                       QStringLiteral("Prüft die Datendateien des Spiels und der Mods, nennt jeden "
                                                      "Fehler als DATEI:ZEILE:SPALTE und endet mit 0 (alles in "
                                                      "Ordnung) oder 2."));
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  QStringLiteral("Sprache der Texte: de oder en (Vorgabe: die gewählte in den "
                                                 "Einstellungen, sonst die des Systems; die Konsole spricht Deutsch)."),
                                  QStringLiteral("SPRACHE"));
    parser.addOptions({help, version, script, home, fullScreen, windowed, simulate, seed, games, years, strategy, csv,
                       jobs, ledger, mods, checkData, lang});

    const bool ok = parser.parse(arguments);
    // The help text is taken once here so that every failure below can append it.
    const QString usage = parser.helpText();
    CommandLine cl;
    // The order of checks decides what wins: a parse error, then a stray argument, then
    // --fullscreen with --windowed, then help before version. "--help --version" prints only the
    // help, and "--fullscreen --windowed --help" fails.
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
        // The version comes from the application object; this branch reads
        // QCoreApplication::applicationVersion directly.
        cl.output = QStringLiteral("kavrek31 %1\n").arg(QCoreApplication::applicationVersion());
    } else {
        cl.script = parser.value(script);
        cl.home = parser.value(home);
        cl.mods = parser.values(mods);
        cl.checkData = parser.isSet(checkData);
        cl.language = parser.value(lang);
        // A later failure replaces cl as a whole and sets exit, so readSimulation below is
        // skipped.
        if (parser.isSet(lang) && cl.language.isEmpty())
            cl = failed(QStringLiteral("--lang braucht eine Sprache: de oder en."), usage);
        if (parser.isSet(fullScreen)) cl.screen = CommandLine::Screen::FullScreen;
        if (parser.isSet(windowed)) cl.screen = CommandLine::Screen::Windowed;
        if (parser.isSet(script) && cl.script.isEmpty())
            cl = failed(QStringLiteral("--script braucht eine Datei oder -."), usage);
        // cl is passed by value and comes back either extended with the simulation settings or as
        // a one-line failure.
        if (!cl.exit) cl = readSimulation(parser, cl, {simulate, seed, games, years, strategy, csv, jobs, ledger});
    }
    // The translator is a local object, so it is removed before it goes out of scope; otherwise
    // the application would keep a pointer to it.
    if (translated) QCoreApplication::removeTranslator(&german);
    return cl;
}
