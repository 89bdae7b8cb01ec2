#include "rules/random_events.h"

#include <algorithm>
#include <string>
#include <vector>

#include "presentation/mail.h"
#include "presentation/message_screen.h"
#include "presentation/sound_cues.h"
#include "record/convert.h"
#include "record/game_data.h"
#include "rules/failures.h"
#include "window/game.h"

namespace {

// A death never takes the head count below nobody.
void loseResident(GameState& s) { s.headcount = std::max(0.0, s.headcount - 1); }

// A row's effects in their order.
void applyEffects(Game& g, const EventRow& row) {
    for (const EventEffect& e : row.effects) {
        switch (e.kind) {
            case EventEffect::Change:
                e.change(g.s);
                break;
            case EventEffect::LoseResident:
                loseResident(g.s);
                break;
            case EventEffect::Cue:
                playNamedCue(g, e.cue);
                break;
        }
    }
}

// The mail of a row waits for its day in the mail fields.
void holdMail(GameState& s, const EventRow& row) {
    s.mailSender = row.sender;
    s.mailSubject = gameText(row.text + ".subject");
    s.mailBody = gameText(row.text + ".body");
}

// The rat event of number d (0..9): its effect and the mail that tells of it.
void ratEvent(Game& g, int d) {
    if (const EventRow* row = EventTable::pick(gameData().events.rats, d, g.s)) {
        applyEffects(g, *row);
        holdMail(g.s, *row);
    }
}

// The AI's crime report on the message screen; the player closes it with Ok.
void showCrimeReport(Game& g, const std::string& text) {
    WindowModel& ui = g.ui;
    Control& label = ui.get("ScreenLabel");
    label.alignment = Align::Center;
    ui.get("Passbild").visible = false;
    playNamedCue(g, "KIMAIL");
    label.caption = text;
    pauseForScreen(g);
    hideScreenButtons(g);
    ui.get("Screen").visible = true;
    ui.get("BOX_OK").visible = true;
    paintButtonCaptions(g);
}

// The advisory mails in their order; true when one was sent.
bool advisoryMail(Game& g) {
    GameState& s = g.s;
    for (const EventRow& row : gameData().events.advice) {
        if (!std::all_of(row.when.begin(), row.when.end(), [&](const EventCondition& c) { return c.holds(s); }))
            continue;
        applyEffects(g, row);
        const TextTable::Parameters values = {{"sick_residents", numText(intPart(s.sickResidents))},
                                              {"cared_for", numText(20 * s.medicalCare)},
                                              {"strikers", numText(intPart(s.strikers))},
                                              {"open_projects", numText(s.openProjects)}};
        showMail(g, {row.sender, gameText(row.text + ".subject", values), gameText(row.text + ".body", values)});
        return true;
    }
    return false;
}

// One roll of the event table: the effect happens now, the mail fields wait for their day.
void randomEvent(Game& g, int e) {
    if (const EventRow* row = EventTable::pick(gameData().events.events, e, g.s)) {
        applyEffects(g, *row);
        holdMail(g.s, *row);
    }
}

}  // namespace

void ratEvents(Game& g) {
    GameState& s = g.s;
    s.randomEventDays += 1;
    if (!(s.randomEventDays > 153 + s.ratCatchers)) return;
    s.randomEventDays = intPart(8 * g.random());
    const int d = g.randomInt(10);
    if (s.aiLevel > 6) {
        showMail(g, {kRikPalmer, gameText("rat.ai_report.subject"), gameText("rat.ai_report.body")});
        return;
    }
    ratEvent(g, d);
    showMail(g);
}

void riotCheck(Game& g) {
    GameState& s = g.s;
    if (!(s.crimeRate > (s.securityPoints + 10) / 2)) return;
    playNumberedCue(g, "85");
    s.crimeRate = -20;
    s.newsText += gameText("news.riot");
    failureDraw(g);  // the mob wrecks a room
}

void crime(Game& g) {
    GameState& s = g.s;
    s.crimeDays += 1;
    if (!(s.crimeDays > s.securityPoints + 50)) return;
    double v = g.randomInt(90) + 10;
    if (v == 90) return;  // no crime; the clock keeps counting
    std::string report;
    if (v > 90) {
        const int k = g.randomInt(7) + 4;
        report = gameText("crime.murder.report", {{"br", s.lineBreak}, {"suspects", numText(k)}});
        if (s.securityPoints < 20) report += gameText("crime.murder.build_guards", {{"br", s.lineBreak}});
        s.prisoners += k;
        loseResident(s);
        s.crimeDays = 1 - 2 * v;
    } else {
        // A negative idle count (a bookkeeping lag of the people panel) must not make a theft pay out.
        const double idle = std::max(0.0, s.unemployed);
        v += idle;
        const double k = intPart(s.securityPoints / 90) + intPart(idle / 10) + g.randomInt(4) + 2;
        const double w = intPart(v * g.random());
        report =
            gameText("crime.theft.report", {{"br", s.lineBreak}, {"stolen", numText(v)}, {"arrested", numText(k)}});
        if (s.securityPoints < 10)
            report += gameText("crime.theft.build_guards", {{"br", s.lineBreak}});
        else if (s.securityPoints > 50 && w > 30)
            report += gameText("crime.theft.recovered", {{"br", s.lineBreak}, {"recovered", numText(w)}});
        else if (s.securityPoints > 150 && w > 5)
            report += gameText("crime.theft.recovered_well", {{"br", s.lineBreak}, {"recovered", numText(w)}});
        // Thefts fill the cells up to 75 but never empty cells that murders or events filled beyond.
        s.prisoners = std::max(s.prisoners, std::min(75.0, s.prisoners + k));
        s.crimeDays = 1 - 2 * v;
        s.resources = s.resources - v + w;
        if (s.resources < 1) s.resources = 0;
    }
    showCrimeReport(g, report);
}

void departmentMails(Game& g) {
    GameState& s = g.s;
    if (s.gameOver) return;
    s.mailDays += 1;
    if (s.mailDays <= 42) return;
    s.mailDays = 0;
    int r = g.randomInt(20);
    if (s.aiLevel > 6) r = 100;  // the AI keeps the department heads quiet
    if (r <= 10 && advisoryMail(g)) return;

    s.mailSender = kAiSender;
    const int e = g.randomInt(50);
    s.dayRoll = e;
    randomEvent(g, e);
    if (s.mailSender > 0) {
        s.lastMailDay = s.dayCount;  // the day driver shows it two days later
        s.postponeDays = 5;
        postponeEvents(g);
    }
}

void postponeEvents(Game& g) {
    GameState& s = g.s;
    s.randomEventDays -= s.postponeDays;
    s.mailDays -= s.postponeDays;
    s.failureDays -= s.postponeDays;
    s.crimeDays -= s.postponeDays;
    s.statusCountdown -= s.postponeDays;
}

void sabotageAfterEffect(Game& g) {
    GameState& s = g.s;
    s.mailSender = kOlafSteen;
    s.mailSubject = gameText("event.sabotage.subject");
    s.mailBody = gameText("event.sabotage.body");
    s.energyLossPerRoom += 30;
    s.moraleMinus = s.moralePlus;
}

void registerRandomEvents(Dispatch& d) {
    d.routine0("ratEvents", ratEvents);
    d.routine0("riotCheck", riotCheck);
    d.routine0("crime", crime);
    d.routine0("departmentMails", departmentMails);
    d.routine0("postponeEvents", postponeEvents);
    d.routine0("sabotageAfterEffect", sabotageAfterEffect);
}
