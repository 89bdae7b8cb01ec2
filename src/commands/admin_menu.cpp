/*
 * Registers the administration menu with the dispatcher, but adds no routines or clicks.
 */
#include "commands/admin_menu.h"

#include "state/game.h"


void registerAdminMenu(Dispatch&) {
}
