#include "cues.h"

namespace snd {

Buffer finish(const Cue& cue) {
    Buffer b = cue.make();
    removeDc(b);
    trimTail(b);
    fadeEdges(b);
    normalize(b, cue.peak);
    return b;
}

std::vector<Cue> allCues() {
    std::vector<Cue> out;
    addInterfaceCues(out);
    addEventCues(out);
    addRoomCues(out);
    addMusicCues(out);
    return out;
}

}  // namespace snd
