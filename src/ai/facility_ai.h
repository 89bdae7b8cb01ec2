#pragma once
// The facility AI: its timer step, the boot after the upgrade, its own research orders.
#include <array>
#include <string>

struct Game;
struct GameState;
struct Dispatch;

// What the AI is doing. The save file keeps it as a keyword in aiState ("NOP", "BOOT", ...); a
// keyword the AI does not know (an old save's "KILLED") reads as Other and is left as it is.
enum class AiState { Nop, Boot, Friend, Awake, Prepare, Takeover, Shutdown, Other };
AiState aiStateOf(const GameState& s);
void setAiState(GameState& s, AiState state);

// One step of the KI timer: boot sequence, state changes, research orders, takeover, rebellion.
void aiStep(Game& g);
// The start of the boot ("BOOT"): the facility sleeps while the AI loads.
void bootStart(Game& g);
// The boot screen and greeting, by aiTick.
void bootSequence(Game& g);

void registerFacilityAi(Dispatch& d);
