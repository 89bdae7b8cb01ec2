#pragma once
// Repairing failed rooms and clearing rooms and ruins.
struct Game;
struct Dispatch;

// The offer to repair the failed room on selectedSlot (the slot click opens it).
void offerRepair(Game& g);
// Repairs selectedSlot for its repair cost, or, while the AI is strong enough, the slot the AI
// chose in aiRepairSlot for free.
void repairSlot(Game& g);
// The clear button: asks whether to clear selectedSlot, or says why it cannot.
void offerClearing(Game& g);
// "Zerstören" on the message screen: clears selectedSlot and refunds part of its build cost.
void clearSlot(Game& g);
// The AI keeps the commander's hands off its machines: a warning, from the third time a penalty.
void lockAiMachine(Game& g);

void registerRepair(Dispatch& d);
