// Every topic registers its routines, click handlers and timer handlers here, once.
#include "state/game.h"
#include "commands/test_centre.h"
#include "simulation/supply.h"
#include "simulation/population.h"
#include "simulation/random_events.h"
#include "simulation/failures.h"
#include "simulation/story.h"
#include "simulation/construction.h"
#include "simulation/fast_steps.h"
#include "simulation/indicator_step.h"
#include "commands/building.h"
#include "commands/repair.h"
#include "commands/research.h"
#include "commands/admin_menu.h"
#include "ai/facility_ai.h"
#include "messages/message_screen.h"
#include "messages/ticker.h"
#include "messages/trust.h"
#include "view/panels.h"
#include "view/sound_cues.h"
#include "state/save_file.h"
#include "state/startup.h"
#include "simulation/day_tick.h"
#include "state/room_catalogue.h"
#include "view/mover.h"

void registerAllHandlers(Dispatch& d) {
    registerTestCentre(d);
    registerDayTick(d);
    d.routine0("fillCatalogue", [](Game& g) { fillCatalogue(g.s); });
    registerSupply(d);
    registerPopulation(d);
    registerRandomEvents(d);
    registerFailures(d);
    registerStory(d);
    registerConstruction(d);
    registerFastSteps(d);
    registerBuilding(d);
    registerRepair(d);
    registerResearch(d);
    registerAdminMenu(d);
    registerFacilityAi(d);
    registerMessageScreen(d);
    registerTicker(d);
    registerTrust(d);
    registerPanels(d);
    registerIndicatorStep(d);
    registerSoundCues(d);
    registerSaveFile(d);
    registerStartup(d);
    registerMover(d);
}
