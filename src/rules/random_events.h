#pragma once
// Chance: rats, riots, crime, advisory mails and the random event table.
struct Game;
struct Dispatch;

void ratEvents(Game& g);
void riotCheck(Game& g);
void crime(Game& g);
void departmentMails(Game& g);
void postponeEvents(Game& g);
void sabotageAfterEffect(Game& g);

void registerRandomEvents(Dispatch& d);
