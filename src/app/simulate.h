#pragma once
// kavrek31 --simulate: games played by a strategy without a window and without pixels.
#include <iosfwd>

#include "app/command_line.h"

// Plays the games on their threads and prints one line per game in seed order; writes the CSV
// file whole or not at all. 0 when every game ran, 1 when one failed, 2 when the CSV file cannot
// be written.
int runSimulation(const CommandLine::Simulation& sim, std::ostream& out, std::ostream& err, bool progress);
