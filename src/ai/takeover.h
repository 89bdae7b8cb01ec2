#pragma once
// The AI's takeover, the rebels' transmission, the emergency shutdown and the locked command room.
#include <string>

struct Game;
struct GameState;
struct Dispatch;

// One takeover step (KI timer, state "TAKEOVER"): breaks an old machine or rebuilds a broken one
// as an AI machine.
void takeoverStep(Game& g);
// The rebels' coded transmission through the ticker; unlocks the RS-232 cover.
void rebellion(Game& g);
// The rebels' transmission as it goes into the ticker.
std::string rebelTransmission(const GameState& s);
// "KI Notaus" of the administration menu: the shutdown, or the mail that refuses it.
void requestEmergencyShutdown(Game& g);
// The command room: locked until the last phase, then the final question.
void operationCenterClick(Game& g);

void registerTakeover(Dispatch& d);
