#include "messages/ticker.h"

#include "state/game.h"

void tickerStep(Game&) {}  // not built yet
void drawTickerBars(Game&) {}  // not built yet
void addDiscontent(Game&) {}  // not built yet

void registerTicker(Dispatch& d) {
    d.routine0("tickerStep", tickerStep);
    d.routine0("drawTickerBars", drawTickerBars);
    d.routine0("addDiscontent", addDiscontent);
}
