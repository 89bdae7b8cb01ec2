#include "view/tile_animation.h"

#include "state/game.h"

void moveFastParticles(Game&) {}                // not built yet
void drawFastTile(Game&, int) {}                // not built yet
void drawTerraformerParticles(Game&, int) {}    // not built yet
void moveDustPool(Game&) {}                     // not built yet
void moveDrops(Game&) {}                        // not built yet
void drawFloodWater(Game&) {}                   // not built yet
void drawRandomTile(Game&, int) {}              // not built yet
