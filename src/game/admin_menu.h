#pragma once
// The administration console: the commander's emergency protocols behind the AI console icon.
struct Game;
struct Dispatch;

// The AI console icon: slides the console in (and pauses) or out (and resumes).
void adminConsoleClick(Game& g);
// One of the nine console buttons: closes the console and asks, or acts at once (AI shutdown,
// save and quit).
void adminButtonClick(Game& g, int button);
// The confirm button of a question: runs pendingProtocol.
void emergencyConfirmClick(Game& g);
// The nine button captions, printed with a relief.
void paintAdminCaptions(Game& g);

void registerAdminMenu(Dispatch& d);
