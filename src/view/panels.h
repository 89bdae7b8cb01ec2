#pragma once
// Indicator panels, gauges, tooltips and the hover info.
struct Game;
struct Dispatch;

// Once per day tick: which slot the mouse rests on, the info panel's caption and slide, ambient sound.
void updateHoverInfo(Game& g);
// End of each day tick: the eight gauge tooltips and the neon sign.
void updateGaugeTooltips(Game& g);
// The panel timer: people panel, DayNight panel, the eight gauges, the administration tooltips.
void refreshIndicators(Game& g);

// Redraw only when their figures changed since the last drawing (peopleSignature, dayNightSignature).
void drawPeoplePanel(Game& g);
void drawDayNightPanel(Game& g);
// Draws gauge gaugeIndex with its needle at gaugeNeedle.
void drawGauge(Game& g);
// The administration buttons' tooltips.
void updateAdminTooltips(Game& g);

// Also registers the sliding panels and the AI eye.
void registerPanels(Dispatch& d);
