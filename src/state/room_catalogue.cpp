/*
 * Maps each room type to the top pixel of its button in the right-hand room list, and registers
 * the catalogue routine.
 */
#include "state/room_catalogue.h"

#include "state/game.h"

const std::array<int, 34> kRoomListOrder = {1,  2,  3,  4,  5,  8,  10, 12, 29, 6,  9,  21, 11, 13, 17, 18, 19,
                                            30, 14, 26, 23, 7,  24, 25, 22, 28, 31, 27, 16, 20, 15, 32, 33, 34};

// Searches kRoomListOrder: type 6 sits at index 9, so its top is 56 + 16 x 9 = 200. A type that is
// not listed gives -1.
int roomListTop(int type) {
    for (std::size_t k = 0; k < kRoomListOrder.size(); ++k)
        if (kRoomListOrder[k] == type) return 56 + 16 * static_cast<int>(k);
    return -1;
}

void fillCatalogue(GameState&) {}  // not built yet

Placement checkPlacement(const GameState&, int, int) { return Placement::Ok; }  // not built yet

void registerCatalogue(Dispatch& d) {
    d.routine0("fillCatalogue", [](Game& g) { fillCatalogue(g.s); });
}
