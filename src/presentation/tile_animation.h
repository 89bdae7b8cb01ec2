#pragma once
// Drawing of the room tiles by the two animation timers. The fast and random steps
// (rules/fast_steps.cpp) run the game rules and call these in their order; they only draw
// and never change the game's course (particles and frames draw from g.visualRandom()).
//
// What the rules have done before a tile is drawn: a tile marked "-DEAKTIVIERT-" is already
// turned back into an empty slot, and AI rooms without their AI are already asleep. What the rules
// do after a tile is drawn: the special tooltips of Kapelle, Lager, Krankenhaus, Medi-Station,
// Labor and Terraformer, and the whole Terraformer picture and power bar.
struct Game;

// Pool sizes (entries 1..n of the particle arrays in the game record).
constexpr int kSparks = 10, kDrift = 19, kSmoke = 20, kDust = 20, kLeaves = 20, kFieldDust = 20, kDrops = 10;
constexpr int kTerraParticles = 95;  // terraGlow tops out at 100 and shows terraGlow - 5 of them

// Start-up: random start positions and speeds for every particle pool (programStart calls it).
void initParticlePools(Game& g);

// Fast step, first: moves the sparks, drift and smoke pools.
void moveFastParticles(Game& g);
// Fast step, per slot the loop visits (never "BURNING", "BURNED", "CONSTRUCT", "RECONSTRUCT"):
// rooms whose frame comes from the fast counter, the slot counter, the tile's tag or that have one
// picture only: the picture by state and frame, the tooltip of an active room, the effects of
// active rooms and the smoke over ruins. The Terraformer's picture is chosen by the rules.
void drawFastTile(Game& g, int slot);
// Fast step, per Terraformer slot running at 10 % power or more: its particles, as many as
// terraGlow allows.
void drawTerraformerParticles(Game& g, int slot);
// Slow half of the fast step, first: moves the dust pool.
void moveDustPool(Game& g);
// Random step, first: moves the drops pool.
void moveDrops(Game& g);
// Random step, every fourth step while level 7 is flooded: the water on tiles 54..57.
void drawFloodWater(Game& g);
// Random step, per slot the loop visits (never "CONSTRUCT", "RECONSTRUCT"): the fire states of any
// room; for rooms with random frames the picture by state and a frame other than the last one,
// the tooltip of an active room, the effects of active rooms and the smoke over ruins.
void drawRandomTile(Game& g, int slot);
