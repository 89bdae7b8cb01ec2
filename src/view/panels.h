#pragma once
// Indicator panels, gauges, tooltips and the hover info.
struct Game;
struct Dispatch;

void updateHoverInfo(Game& g);
void updateGaugeTooltips(Game& g);
void refreshIndicators(Game& g);

void registerPanels(Dispatch& d);
