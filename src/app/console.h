#pragma once
#include <istream>
#include <ostream>

// The headless game: reads console commands line by line (see docs/console.md), runs the real
// rules on a virtual clock and prints values. Returns the exit status: 1 when any line failed.
int runConsole(std::istream& in, std::ostream& out, std::ostream& err);
