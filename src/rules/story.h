#pragma once
// The story timeline: introduction, research plans, Ecto attacks, scripted disasters, evacuation.
struct Game;
struct Dispatch;

void ectoRoutine(Game& g);
void evacuationStep(Game& g);
void researchAnnouncements(Game& g);
void researchPlanMails(Game& g);
// Introduction days and the mails after the AI's defeat; true when the day's simulation is skipped.
bool introductionDays(Game& g);
// The scripted story mails of the day (chain explosion + 3, the virus, the water break-in);
// true when the day's simulation is skipped.
bool storyDayMails(Game& g);

void registerStory(Dispatch& d);
