#include "presentation/ai_eye.h"

#include <utility>

#include "record/convert.h"
#include "window/game.h"

void drawEye(Game& g) {
    const GameState& s = g.s;
    Canvas& c = *g.ui.get("EyeBox").canvas;
    const int x = s.eyeX, y = s.eyeY;
    c.clear();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) c.pset(x + dx, y + dy, {128, 0, 0});
    c.pset(x, y, {0, 0, 0});
    for (int dy : {-1, 1})
        for (int dx : {-1, 1}) c.pset(x + dx, y + dy, {192, 0, 0});
    // A fixed glint, as if the screen glass reflected a lamp.
    c.pset(7, 8, {255, 192, 192});
    for (auto [px, py] : {std::pair{7, 8}, {6, 8}, {7, 9}, {7, 7}}) c.pset(px, py, {255, 128, 128});
}

void eyeStep(Game& g) {
    GameState& s = g.s;
    const int oldX = s.eyeX, oldY = s.eyeY;
    if (s.eyeX < s.eyeTargetX)
        s.eyeX += 1;
    else if (s.eyeX > s.eyeTargetX)
        s.eyeX -= 1;
    if (s.eyeY < s.eyeTargetY)
        s.eyeY += 1;
    else if (s.eyeY > s.eyeTargetY)
        s.eyeY -= 1;
    s.eyeTimer += 1;
    if (s.eyeTimer >= 20) {
        s.eyeTimer = 0;
        s.eyeTargetX = static_cast<int>(intPart(8 * g.visualRandom())) + 6;
        s.eyeTargetY = static_cast<int>(intPart(8 * g.visualRandom())) + 6;
    }
    // Redrawn whenever it moved, sideways too, and also on its last step; a resting eye is left alone.
    if (s.eyeX != oldX || s.eyeY != oldY) drawEye(g);
}

void registerAiEye(Dispatch& d) {
    d.routine0("drawEye", drawEye);
    d.routine0("eyeStep", eyeStep);
    d.timer(TimerId::KIAuge, eyeStep);
}
