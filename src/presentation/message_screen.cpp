#include "presentation/message_screen.h"

#include <algorithm>
#include <string>

#include "presentation/ai_eye.h"
#include "presentation/build_list.h"
#include "presentation/sliding_panels.h"
#include "presentation/sound_cues.h"
#include "record/game_data.h"
#include "window/game.h"

namespace {

// Bytes of the UTF-8 character that starts with this byte, so a letter is never cut in half.
std::size_t letterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// True while the label still shows exactly what the typewriter has put there; another dialog
// that replaced the text ends the typing.
bool labelShowsTyping(const GameState& s, const Control& label) {
    auto pos = static_cast<std::size_t>(std::max(0, s.typingPos));
    return pos <= s.typingText.size() && label.caption.size() == pos &&
           label.caption.compare(0, pos, s.typingText, 0, pos) == 0;
}

void stopTyping(Game& g) { g.ui.setTimer(TimerId::Typewriter, false); }

struct CaptionBox {
    const char* name;
    const char* captionKey;  // nullptr: the emergency protocol's caption
    int shade[3][2];
    int final[2];
};

// Relief positions of every caption box: three prints in the shade colour, one in the caption colour.
constexpr CaptionBox kCaptionBoxes[] = {
    {"BOX_OK", "screen.button.ok", {{11, 2}, {11, 3}, {10, 2}}, {10, 2}},
    {"BOX_STOP", "screen.button.stop", {{11, 2}, {11, 3}, {10, 2}}, {10, 2}},
    {"BOX_DESTROY", "screen.button.destroy", {{11, 2}, {11, 3}, {10, 3}}, {10, 2}},
    {"BOX_CANCEL", "screen.button.cancel", {{6, 3}, {7, 2}, {7, 3}}, {6, 2}},
    {"BOX_BUILD", "screen.button.build", {{6, 3}, {5, 3}, {6, 2}}, {5, 2}},
    {"BOX_REPAIR", "screen.button.repair", {{6, 3}, {5, 3}, {6, 2}}, {5, 2}},
    {"BOX_RESEARCH", "screen.button.research", {{6, 3}, {6, 2}, {5, 3}}, {5, 2}},
    {"BOX_NOTFALL", nullptr, {{6, 3}, {6, 2}, {5, 3}}, {5, 2}},
};

}  // namespace

void pauseForScreen(Game& g) {
    WindowModel& ui = g.ui;
    GameState& s = g.s;
    ui.setTimer(TimerId::KIAuge, true);
    for (TimerId t : {TimerId::AnimationFast, TimerId::AnimationRandom, TimerId::Ticker, TimerId::TimerCount,
                      TimerId::KI, TimerId::ShowAnzeigen})
        ui.setTimer(t, false);
    s.eyeX = 11;
    s.eyeY = 11;
    drawEye(g);
    s.eyeTimer = 33;  // the next eye step picks new targets at once
    ui.get("ScrapRoom").enabled = false;
    closeInfoPanel(g, "74");
}

void hideScreenButtons(Game& g) {
    for (const char* n : {"BOX_BUILD", "BOX_OK", "BOX_RESEARCH", "ProjektPlus", "ProjektMinus", "BOX_DESTROY",
                          "BOX_REPAIR", "BOX_NOTFALL", "BOX_CANCEL", "BOX_STOP"})
        g.ui.get(n).visible = false;
}

void paintButtonCaptions(Game& g) {
    const GameState& s = g.s;
    for (const CaptionBox& box : kCaptionBoxes) {
        Control& c = g.ui.get(box.name);
        const std::string caption = box.captionKey ? gameText(box.captionKey) : s.emergencyButtonCaption;
        c.caption = caption;
        if (!c.canvas) continue;
        Canvas& cv = *c.canvas;
        // Every screen asks for all eight boxes; a box that still shows its caption in the same
        // colours is left as it is.
        std::string from = caption;
        for (const Rgb& col : {s.captionShade, s.captionColour})
            from += '|' + std::to_string(col.r) + ',' + std::to_string(col.g) + ',' + std::to_string(col.b);
        if (cv.version() == c.paintedVersion && from == c.paintedFrom) continue;
        cv.clear();
        for (const auto& p : box.shade) cv.print(p[0], p[1], caption, s.captionShade);
        cv.print(box.final[0], box.final[1], caption, s.captionColour);
        c.paintedVersion = cv.version();
        c.paintedFrom = std::move(from);
    }
    g.io.events->processPending();
}

void showMail(Game& g, const Mail& mail) {
    g.s.mailSender = mail.sender;
    g.s.mailSubject = mail.subject;
    g.s.mailBody = mail.body;
    showMail(g);
}

namespace {
// A mail shown again (the reminder two days later) is not a new entry.
bool lastMailIs(const Game& g, const GameState& s) {
    const auto& e = g.journal.entries();
    for (auto it = e.rbegin(); it != e.rend(); ++it)
        if (it->kind == EntryKind::Mail)
            return it->sender == s.mailSender && it->subject == s.mailSubject && it->body == s.mailBody;
    return false;
}
}  // namespace

void showMail(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    g.watchScreen();  // what the screen showed until now is kept before the mail covers it
    if (!lastMailIs(g, s)) g.journal.add({s.dayCount, EntryKind::Mail, s.mailSender, s.mailSubject, s.mailBody});
    stopTyping(g);  // a mail replaces whatever the screen showed

    // The mail takes the player's time: the pending events wait as long.
    s.postponeDays = 5;
    s.randomEventDays -= s.postponeDays;
    s.mailDays -= s.postponeDays;
    s.failureDays -= s.postponeDays;
    s.crimeDays -= s.postponeDays;
    s.statusCountdown -= s.postponeDays;

    playNumberedCue(g, "79");
    closeInfoPanel(g, "74r");

    Control& label = ui.get("ScreenLabel");
    label.alignment = Align::Left;
    const std::string server = gameText("screen.mail.server");
    ui.get("NameCPU").caption = server;
    ui.get("NameCPUShadow").caption = server;

    Control& portrait = ui.get("Passbild");
    switch (s.mailSender) {
        case kIlkaDorn:
            ui.setPicture(portrait, "Passbild2", PicKind::Disabled);
            break;
        case kRikPalmer:
            ui.setPicture(portrait, "Passbild2", PicKind::Normal);
            break;
        case kOlafSteen:
            ui.setPicture(portrait, "PassbildStore", PicKind::Normal);
            break;
        case kDrMeiSoto:
            ui.setPicture(portrait, "PassbildStore", PicKind::Pressed);
            break;
        default:
            break;  // an unknown sender keeps the last portrait
    }

    label.foreColor = kScreenText;
    hideScreenButtons(g);

    bool known = s.mailSender >= kIlkaDorn && s.mailSender <= kLastSender;
    const std::string name = known ? s.senderNames[s.mailSender] : "";
    const std::string signature = known ? s.senderSignatures[s.mailSender] : "";
    label.caption = gameText("screen.mail.page", {{"br", s.lineBreak},
                                                  {"sender", name},
                                                  {"subject", s.mailSubject},
                                                  {"body", s.mailBody},
                                                  {"signature", signature}});
    g.journal.screenKept(label.caption);

    portrait.visible = true;
    ui.get("Screen").visible = true;
    ui.get("BOX_OK").visible = true;
    paintButtonCaptions(g);
    g.io.events->processPending();
    pauseForScreen(g);
}

void showAiMessage(Game& g) {
    GameState& s = g.s;
    WindowModel& ui = g.ui;
    g.watchScreen();
    pauseForScreen(g);
    if (s.dayCount > 1) playNamedCue(g, "KIMAIL");

    Control& label = ui.get("ScreenLabel");
    label.caption.clear();
    label.alignment = Align::Center;
    ui.get("Passbild").visible = false;
    ui.setTimer(TimerId::TimerCount, false);
    for (const char* n :
         {"BOX_BUILD", "BOX_CANCEL", "BOX_OK", "BOX_REPAIR", "BOX_RESEARCH", "ProjektPlus", "ProjektMinus"})
        ui.get(n).visible = false;
    ui.get("Screen").visible = true;

    g.journal.add({s.dayCount, EntryKind::Ai, 0, "", s.aiMessage});
    s.aiMessage = gameText("screen.ai.page", {{"br", s.lineBreak}, {"message", s.aiMessage}});

    // The letters follow from the Typewriter timer, about ten a second; every other game timer
    // is off meanwhile, so the game stands still until the player closes the screen.
    s.typingText = s.aiMessage;
    s.typingPos = 0;
    g.journal.screenKept(s.typingText);
    ui.setTimer(TimerId::Typewriter, !s.typingText.empty());
}

bool aiMessageTyping(const Game& g) {
    return g.ui.timer(TimerId::Typewriter).enabled &&
           static_cast<std::size_t>(std::max(0, g.s.typingPos)) < g.s.typingText.size();
}

void finishAiMessage(Game& g) {
    if (!aiMessageTyping(g)) {
        stopTyping(g);
        return;
    }
    GameState& s = g.s;
    Control& label = g.ui.get("ScreenLabel");
    if (labelShowsTyping(s, label)) {
        label.caption = s.typingText;
        s.typingPos = static_cast<int>(s.typingText.size());
    }
    stopTyping(g);
}

void typeNextLetter(Game& g) {
    GameState& s = g.s;
    Control& label = g.ui.get("ScreenLabel");
    auto pos = static_cast<std::size_t>(std::max(0, s.typingPos));
    if (pos >= s.typingText.size() || !labelShowsTyping(s, label)) {
        stopTyping(g);
        return;
    }
    std::size_t len = std::min(letterLength(static_cast<unsigned char>(s.typingText[pos])), s.typingText.size() - pos);
    label.caption.append(s.typingText, pos, len);
    s.typingPos = static_cast<int>(pos + len);
    if (static_cast<std::size_t>(s.typingPos) >= s.typingText.size()) stopTyping(g);
}

void registerMessageScreen(Dispatch& d) {
    d.routine0("pauseForScreen", pauseForScreen);
    d.routine0("hideScreenButtons", hideScreenButtons);
    d.routine0("paintButtonCaptions", paintButtonCaptions);
    d.routine0("showMail", showMail);
    d.routine0("showAiMessage", showAiMessage);
    d.routine0("finishAiMessage", finishAiMessage);
    d.timer(TimerId::Typewriter, typeNextLetter);
}
