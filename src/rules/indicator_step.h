#pragma once
// The panel timer: the idle count and the residents' thanks, then the people and DayNight panels,
// the eight gauges with their smoothed needles and the administration tooltips.
struct Game;
struct Dispatch;

void refreshIndicators(Game& g);

void registerIndicatorStep(Dispatch& d);
