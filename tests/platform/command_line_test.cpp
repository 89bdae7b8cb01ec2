// The command line: what each option asks for, and the mistakes that end with the usage.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Screen = CommandLine::Screen;

// Each case lists the arguments after the program name and what they must yield; values come
// either as the next argument or after "=", as "--home /tmp/k31" and "--script=play.k31" show, and
// no arguments give empty script and home and the default screen.
TEST(CommandLineParser, OptionsToPlay) {
    struct Case {
        QStringList args;
        QString script, home;
        Screen screen;
    };
    const Case cases[] = {
        {{}, "", "", Screen::Default},
        {{"--script", "-"}, "-", "", Screen::Default},
        {{"--script=play.k31", "--home", "/tmp/k31"}, "play.k31", "/tmp/k31", Screen::Default},
        {{"--home=saves", "--fullscreen"}, "", "saves", Screen::FullScreen},
        {{"--windowed"}, "", "", Screen::Windowed},
    };
    for (const Case& c : cases) {
        // The program name goes first, as in an argument vector, so the parser sees the options
        // from the second entry on.
        const CommandLine cl = parseCommandLine(QStringList{"kavrek31"} + c.args);
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_FALSE(cl.exit) << args << ": " << cl.error.toStdString();
        EXPECT_EQ(cl.script, c.script) << args;
        EXPECT_EQ(cl.home, c.home) << args;
        EXPECT_EQ(cl.screen, c.screen) << args;
    }
}

TEST(CommandLineParser, HelpAndVersionEndWithoutPlaying) {
    // "-h" after another valid option still ends at once with status 0, and the help must name
    // every option checked below.
    const CommandLine help = parseCommandLine({"kavrek31", "--windowed", "-h"});
    EXPECT_TRUE(help.exit);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--help", "--version", "--script", "--home", "--fullscreen", "--windowed"})
        EXPECT_TRUE(help.output.contains(option)) << option;
    EXPECT_TRUE(help.error.isEmpty());

    const CommandLine version = parseCommandLine({"kavrek31", "--version"});
    EXPECT_TRUE(version.exit);
    EXPECT_EQ(version.exitCode, 0);
    // The version text must start with the program name and a space.
    EXPECT_TRUE(version.output.startsWith("kavrek31 ")) << version.output.toStdString();
}

// Every mistake must end with status 2, nothing on the output, and an error holding both the
// reason and the usage, recognised here by its "--fullscreen" line.
TEST(CommandLineParser, MistakesEndWithTheUsageAndStatusTwo) {
    struct Case {
        QStringList args;
        QString why;
    };
    const Case cases[] = {
        {{"--simulation"}, "Unbekannte Option 'simulation'"},
        {{"-x"}, "Unbekannte Option 'x'"},
        {{"--script"}, "Nach '--script' fehlt ein Wert"},
        {{"--script="}, "--script braucht eine Datei"},
        {{"--fullscreen", "--windowed"}, "schließen einander aus"},
        {{"savegame.dat"}, "Unerwartetes Argument 'savegame.dat'"},
        {{"--help", "--bogus"}, "Unbekannte Option 'bogus'"},  // a mistake wins over the help
    };
    for (const Case& c : cases) {
        const CommandLine cl = parseCommandLine(QStringList{"kavrek31"} + c.args);
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_TRUE(cl.exit) << args;
        EXPECT_EQ(cl.exitCode, 2) << args;
        EXPECT_TRUE(cl.output.isEmpty()) << args;
        EXPECT_TRUE(cl.error.contains(c.why)) << args << ": " << cl.error.toStdString();
        EXPECT_TRUE(cl.error.contains("--fullscreen")) << args << " shows no usage";
    }
}

TEST(CommandLineParser, SimulateReadsItsOptionsAndDefaults) {
    // Plain "--simulate" must give seed 1, one game, 30 years, the "steady" strategy and 0 jobs.
    const CommandLine plain = parseCommandLine({"kavrek31", "--simulate"});
    EXPECT_FALSE(plain.exit);
    EXPECT_TRUE(plain.simulation.on);
    EXPECT_EQ(plain.simulation.seed, 1u);
    EXPECT_EQ(plain.simulation.games, 1);
    EXPECT_EQ(plain.simulation.years, 30);
    EXPECT_EQ(plain.simulation.strategy, "steady");
    EXPECT_EQ(plain.simulation.jobs, 0);  // one per core

    const CommandLine cl =
        parseCommandLine({"kavrek31", "--simulate", "--seed", "9007199254740992", "--games", "100", "--years", "2",
                          "--strategy", "idle", "--csv", "d.csv", "--jobs", "3", "--ledger", "l.csv"});
    EXPECT_FALSE(cl.exit) << cl.error.toStdString();
    // The seed must come through unchanged as a 64-bit value, well beyond the 32-bit range.
    EXPECT_EQ(cl.simulation.seed, 9007199254740992ull);
    EXPECT_EQ(cl.simulation.games, 100);
    EXPECT_EQ(cl.simulation.years, 2);
    EXPECT_EQ(cl.simulation.strategy, "idle");
    EXPECT_EQ(cl.simulation.csv, "d.csv");
    EXPECT_EQ(cl.simulation.jobs, 3);
    EXPECT_EQ(cl.simulation.ledger, "l.csv");
    // "--ledger" without "--simulate" is an error.
    EXPECT_TRUE(parseCommandLine({"kavrek31", "--ledger", "l.csv"}).error.contains("nur mit --simulate"));
}

}  // namespace
