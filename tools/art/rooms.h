// Room tiles (119 x 71): the shared room shell and one painter per room type.
#pragma once

#include <QPainter>
#include <cstdint>

#include "draw.h"

namespace art {

inline constexpr int kTileW = 119;
inline constexpr int kTileH = 71;
inline constexpr int kFloorY = 63;  // top of the floor grating

// What a painter is asked for. phase 0..3 is the animation frame (the terraformer reads it as
// its power step 0..4); lit = false paints the room switched off (used for asleep and ruined).
struct RoomCtx {
    int phase = 0;
    bool lit = true;
    std::uint64_t seed = 1;
};

using RoomPainter = void (*)(QPainter&, const RoomCtx&);

// The bare room: back wall, ceiling with lamps, floor grating, bulkhead posts.
struct Shell {
    QColor wall = pal::concrete;
    QColor accent = pal::hazard;  // the supply colour of the room, as a strip along the floor
    bool ceilingLamps = true;
};
void roomShell(QPainter& p, const RoomCtx& c, const Shell& s);
void shellFinish(QImage& img, std::uint64_t seed);  // grain and edge after the room is painted

// Painters, one per room type.
void paintKraftwerk(QPainter&, const RoomCtx&);
void paintWasserwerk(QPainter&, const RoomCtx&);
void paintAcker(QPainter&, const RoomCtx&);
void paintGarten(QPainter&, const RoomCtx&);
void paintZeltlager(QPainter&, const RoomCtx&);
void paintBergwerk(QPainter&, const RoomCtx&);
void paintWohneinheit(QPainter&, const RoomCtx&);
void paintLuftfilter(QPainter&, const RoomCtx&);
void paintWerkstatt(QPainter&, const RoomCtx&);
void paintSchule(QPainter&, const RoomCtx&);
void paintBadehaus(QPainter&, const RoomCtx&);
void paintLabor(QPainter&, const RoomCtx&);
void paintKraftwerk2(QPainter&, const RoomCtx&);
void paintKrankenhaus(QPainter&, const RoomCtx&);
void paintKiLuftfilter(QPainter&, const RoomCtx&);
void paintKiKraftwerk(QPainter&, const RoomCtx&);
void paintWasserwerk2(QPainter&, const RoomCtx&);
void paintLuftfilter2(QPainter&, const RoomCtx&);
void paintWachhaus(QPainter&, const RoomCtx&);
void paintKiWachhaus(QPainter&, const RoomCtx&);
void paintMediStation(QPainter&, const RoomCtx&);
void paintKapelle(QPainter&, const RoomCtx&);
void paintRattenfaenger(QPainter&, const RoomCtx&);
void paintKantine(QPainter&, const RoomCtx&);
void paintTreibhaus(QPainter&, const RoomCtx&);
void paintUniversitaet(QPainter&, const RoomCtx&);
void paintEctoSchild(QPainter&, const RoomCtx&);
void paintBaracken(QPainter&, const RoomCtx&);
void paintLager(QPainter&, const RoomCtx&);
void paintWasserpumpe(QPainter&, const RoomCtx&);
void paintKiWasserwerk(QPainter&, const RoomCtx&);
void paintKiTreibhaus(QPainter&, const RoomCtx&);
void paintTerraformer(QPainter&, const RoomCtx&);

// Shared looks of the facility AI machines.
void aiPanel(QPainter& p, const QRectF& r, const RoomCtx& c);
void aiEye(QPainter& p, const QPointF& centre, double radius, const RoomCtx& c);

}  // namespace art
