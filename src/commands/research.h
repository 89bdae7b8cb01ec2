#pragma once
// The research button, the research menu and the start and stop of a project.
struct Game;
struct Dispatch;

// The research button: the menu of open projects, or while a project runs the question to stop it.
void researchButtonClick(Game& g);
// The menu: lists the open projects in type order and shows none until an arrow is pressed.
void openResearchMenu(Game& g);
// Shows entry researchListPos of the list with its cost and duration.
void showResearchProject(Game& g);
// The arrows of the menu; they stop at the ends of the list.
void nextResearchProject(Game& g);
void previousResearchProject(Game& g);
// Starts the shown project for its cost (exactly the cost is enough), or the AI's own order
// (aiResearchOrder, aiResearchType), which is paid without asking.
void startResearch(Game& g);
// "Beenden": drops the running project; what it cost is lost.
void stopResearch(Game& g);

void registerResearch(Dispatch& d);
