#pragma once
// The administration menu's emergency protocols.
struct Game;
struct Dispatch;


void registerAdminMenu(Dispatch& d);
