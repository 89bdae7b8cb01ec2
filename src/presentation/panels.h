#pragma once
// Indicator panels, gauges, tooltips and the hover info.
struct Game;
struct Dispatch;

// Once per day tick: which slot the mouse rests on, the info panel's caption and slide, ambient sound.
void updateHoverInfo(Game& g);
// End of each day tick: the eight gauge tooltips and the neon sign.
void updateGaugeTooltips(Game& g);

// Redraw only when their figures changed since the last drawing (peopleSignature, dayNightSignature).
void drawPeoplePanel(Game& g);
void drawDayNightPanel(Game& g);
// Draws a gauge (0..7) with its needle; both are kept in gaugeIndex and gaugeNeedle.
void drawGauge(Game& g, double gaugeIndex, double needle);
// The administration buttons' tooltips.
void updateAdminTooltips(Game& g);

// Also registers the sliding panels and the AI eye.
void registerPanels(Dispatch& d);
