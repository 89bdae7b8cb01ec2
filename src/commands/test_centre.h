#pragma once
// The developer's hidden test centre: trigger disasters and the end of a game on purpose.
struct Dispatch;

void registerTestCentre(Dispatch& d);
