#include "simulation/story.h"

#include "state/game.h"

void ectoRoutine(Game&) {}  // not built yet
void evacuationStep(Game&) {}  // not built yet
void researchAnnouncements(Game&) {}  // not built yet
void researchPlanMails(Game&) {}  // not built yet
void storyMailsOfDay(Game&) {}  // not built yet
bool introductionDays(Game&) { return false; }  // not built yet
bool storyDayMails(Game&) { return false; }  // not built yet

void registerStory(Dispatch& d) {
    d.routine0("ectoRoutine", ectoRoutine);
    d.routine0("evacuationStep", evacuationStep);
    d.routine0("researchAnnouncements", researchAnnouncements);
    d.routine0("researchPlanMails", researchPlanMails);
    d.routine0("storyMailsOfDay", storyMailsOfDay);
}
