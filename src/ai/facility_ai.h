#pragma once
// The facility AI: its timer step, the boot after the upgrade, its own research orders.
#include <array>
#include <string>

struct Game;
struct Dispatch;

// One step of the KI timer: boot sequence, state changes, research orders, takeover, rebellion.
void aiStep(Game& g);
// The start of the boot ("BOOT"): the facility sleeps while the AI loads.
void bootStart(Game& g);
// The boot screen and greeting, by aiTick.
void bootSequence(Game& g);

// The AI's name as it shouts it.

void registerFacilityAi(Dispatch& d);
