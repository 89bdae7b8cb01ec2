// Every topic registers its routines, click handlers and timer handlers here, once.
#include "ai/facility_ai.h"
#include "commands/building.h"
#include "commands/repair.h"
#include "commands/research.h"
#include "commands/test_centre.h"
#include "game/admin_menu.h"
#include "game/save_file.h"
#include "game/save_keeping.h"
#include "game/startup.h"
#include "presentation/message_screen.h"
#include "presentation/mover.h"
#include "presentation/panels.h"
#include "presentation/sound_cues.h"
#include "record/room_catalogue.h"
#include "rules/construction.h"
#include "rules/day_tick.h"
#include "rules/failures.h"
#include "rules/fast_steps.h"
#include "rules/indicator_step.h"
#include "rules/population.h"
#include "rules/random_events.h"
#include "rules/screen_close.h"
#include "rules/story.h"
#include "rules/supply.h"
#include "rules/ticker.h"
#include "rules/trust.h"
#include "window/game.h"

// The order of these calls matters at the end: the wrapper below picks up the day-tick timer
// handler left by every registration above it, so it has to stay last.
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
    registerScreenClose(d);
    registerTicker(d);
    registerTrust(d);
    registerPanels(d);
    registerIndicatorStep(d);
    registerSoundCues(d);
    registerSaveFile(d);
    registerStartup(d);
    registerMover(d);
    // The autosave comes after the last step of the day tick.
    TimerFn day = d.timers[static_cast<int>(TimerId::TimerCount)];
    // day is captured by value, so the wrapper still calls the old handler. A reference to
    // d.timers would see the wrapper itself and call it over and over.
    d.timer(TimerId::TimerCount, [day](Game& g) {
        day(g);
        // Runs only once the copied handler has returned, so it sees the day's final state.
        autosaveAfterDayTick(g);
    });
}
