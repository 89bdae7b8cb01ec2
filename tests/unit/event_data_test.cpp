/*
 * Tests reading event rows from TOML into an EventTable. It covers the game's own rows, how
 * conditions let EventTable::pick choose a row for a roll, how effects change a GameState, and the
 * file:line:column message reported for each kind of mistake. problemsOf and tableOf both load a
 * text through readEventData from an in-memory file set. problemsOf returns the problems as text;
 * tableOf expects none and returns the table. someTexts supplies the subject and body keys that
 * rows point to.
 */
#include "record/event_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "record/game_data.h"
#include "record/game_state.h"
#include "record/identities.h"
#include "support/source_data.h"

namespace {

// Collects only the problem lines; the table that was read is discarded.
std::vector<std::string> problemsOf(const std::string& events, const TextTable& texts) {
    MemoryDataFiles files;
    files.files["events.toml"] = events;
    EventTable table;
    std::vector<DataProblem> problems;
    readEventData(files, "events.toml", texts, table, problems);
    std::vector<std::string> lines;
    for (const DataProblem& p : problems) lines.push_back(p.text());
    return lines;
}

// e.ok is complete, e.half lacks its body key, and e.odd's body uses {boss}, a placeholder events
// may not use.
TextTable someTexts() {
    TextTable t;
    t.set("e.ok.subject", "Betreff");
    t.set("e.ok.body", "{strikers} streiken");
    t.set("e.odd.subject", "Betreff");
    t.set("e.odd.body", "{boss} ist weg");
    t.set("e.half.subject", "Nur der Betreff");
    return t;
}

EventTable tableOf(const std::string& events) {
    MemoryDataFiles files;
    files.files["events.toml"] = events;
    EventTable table;
    std::vector<DataProblem> problems;
    readEventData(files, "events.toml", someTexts(), table, problems);
    // The streamed message, and so front(), is only evaluated when the check fails, that is when
    // the list is non-empty.
    EXPECT_TRUE(problems.empty()) << problems.front().text();
    return table;
}

}  // namespace

// What the rules rely on in the game's own rows.
TEST(EventData, TheGamesRowsGiveEveryRollWhatTheRulesNeed) {
    const EventTable& t = gameData().events;
    const TextTable& texts = gameData().texts;

    // The rat clock always tells of something: each of its ten rolls has a row that always applies.
    for (int d = 0; d < 10; ++d) {
        GameState s;
        // A row whose when list is empty applies in every state, so each rat roll 0..9 always
        // yields a message.
        const EventRow* row = EventTable::pick(t.rats, d, s);
        ASSERT_NE(row, nullptr) << "rat roll " << d;
        EXPECT_TRUE(row->when.empty()) << "rat roll " << d;
    }
    // The department roll draws 0..49; a row outside can never happen.
    std::set<int> rolls;
    for (const EventRow& r : t.events) {
        EXPECT_GE(r.number, 0);
        EXPECT_LT(r.number, 50);
        rolls.insert(r.number);
    }
    // Thirty distinct rolls, the smallest 1 and the largest 30, mean every roll from 1 to 30 has
    // at least one row.
    EXPECT_EQ(rolls.size(), 30u) << "rolls 1..30 are events, the rest pass quietly";
    EXPECT_EQ(*rolls.begin(), 1);
    EXPECT_EQ(*rolls.rbegin(), 30);
    // Advice is tried in order, so only the last may lack a condition.
    ASSERT_FALSE(t.advice.empty());
    // Because advice rows are tried in order, a condition-free row before the last would hide
    // every row after it.
    for (std::size_t i = 0; i + 1 < t.advice.size(); ++i) EXPECT_FALSE(t.advice[i].when.empty()) << i;

    // A mail of the AI's sender number means "no event" to the day driver: every row names a head.
    for (const auto* rows : {&t.events, &t.rats, &t.advice})
        for (const EventRow& r : *rows) {
            // Senders between kIlkaDorn and kLastSender exclude the AI's number, which the day
            // driver reads as "no event".
            EXPECT_GE(r.sender, kIlkaDorn) << r.text;
            EXPECT_LE(r.sender, kLastSender) << r.text;
            EXPECT_FALSE(texts.text(r.text + ".subject").empty()) << r.text;
            EXPECT_FALSE(texts.text(r.text + ".body").empty()) << r.text;
        }
}

// Values, conditions and effects as the interpreter reads them, on a plain state.
TEST(EventData, EffectsAndConditionsChangeTheStateAsWritten) {
    // Both rows share roll 3, so the conditions alone decide which applies.
    const EventTable t = tableOf(R"(
[[event]]
roll = 3
when = ["resources < 1000"]
sender = "rik_palmer"
text = "e.ok"
effects = ["resources += 300", "morale_minus = morale_plus + 10"]

[[event]]
roll = 3
when = ["resources > 1000", "day >= 10"]
sender = "rik_palmer"
text = "e.ok"
effects = ["resources -= 400", "sick_residents = whole sick_residents / 2",
           "medi_packs = 2 if medi_packs < 1 and day == 10", "lose_resident", "cue BREAK"]
)");
    ASSERT_EQ(t.events.size(), 2u);
    GameState s;
    s.resources = 1000;
    // At exactly 1000, neither "< 1000" nor "> 1000" holds.
    EXPECT_EQ(EventTable::pick(t.events, 3, s), nullptr) << "neither row holds at exactly 1000";
    EXPECT_EQ(EventTable::pick(t.events, 4, s), nullptr);

    s.resources = 500;
    s.moralePlus = 7;
    const EventRow* first = EventTable::pick(t.events, 3, s);
    ASSERT_EQ(first, &t.events[0]);
    // Effects run in order: resources 500+300 = 800, and morale_minus = morale_plus + 10 = 7+10 =
    // 17.
    for (const EventEffect& e : first->effects) e.change(s);
    EXPECT_EQ(s.resources, 800);
    EXPECT_EQ(s.moraleMinus, 17);

    s.resources = 1200;
    s.dayCount = 10;
    s.sickResidents = 7;
    s.mediPacks = 0.5;
    const EventRow* second = EventTable::pick(t.events, 3, s);
    ASSERT_EQ(second, &t.events[1]);
    // 1200-400 = 800. "whole 7 / 2" gives 3. The guarded medi_packs change applies because 0.5 < 1
    // and day == 10.
    for (const EventEffect& e : second->effects) e.change(s);
    EXPECT_EQ(s.resources, 800);
    EXPECT_EQ(s.sickResidents, 3);
    EXPECT_EQ(s.mediPacks, 2);
    EXPECT_EQ(second->effects[3].kind, EventEffect::LoseResident);
    EXPECT_EQ(second->effects[4].kind, EventEffect::Cue);
    EXPECT_EQ(second->effects[4].cue, "BREAK");

    // With day 11 the "and day == 10" guard fails, so the assignment leaves 0.5.
    s.dayCount = 11;  // the guard fails: the effect is skipped
    s.mediPacks = 0.5;
    second->effects[2].change(s);
    EXPECT_EQ(s.mediPacks, 0.5);
}

// Each mistake alone, and where it is reported.
TEST(EventData, EveryMistakeIsNamedWithItsPlace) {
    const TextTable texts = someTexts();
    const std::string head = "[[event]]\nroll = 1\nsender = \"ai\"\ntext = \"e.ok\"\n";
    struct Case {
        std::string file;
        std::string line;
    } cases[] = {
        {head + "colour = 3\n", "events.toml:5:1: unknown field 'colour' in [[event]]"},
        {"[[event]]\nroll = \"3\"\nsender = \"ai\"\ntext = \"e.ok\"\n",
         "events.toml:2:8: 'roll' must be a whole number of 0 to 1000"},
        {head + "effects = \"resources += 1\"\n", "events.toml:5:11: 'effects' must be a list of texts in quotes"},
        {head + "effects = [\"explode\"]\n", "events.toml:5:12: unknown effect 'explode'"},
        {head + "effects = [\"gold += 5\"]\n",
         "events.toml:5:12: unknown effect 'gold += 5': 'gold' is no value a row may change"},
        {head + "effects = [\"trust += 5\"]\n", "events.toml:5:12: 'trust' can be read but not changed"},
        {head + "effects = [\"resources *= 5\"]\n",
         "events.toml:5:12: unknown effect 'resources *= 5': a change is '+=', '-=' or '='"},
        {head + "when = [\"resources\"]\n", "events.toml:5:9: a condition compares two values with < > <= >= == !="},
        {head + "when = [\"gold > 5\"]\n", "events.toml:5:9: unknown value 'gold'"},
        {head + "when = [\"day > 5 and day < 9\"]\n", "events.toml:5:9: one condition per entry of 'when'"},
        {"[[event]]\nroll = 1\nsender = \"ai\"\ntext = \"e.half\"\n",
         "events.toml:4:8: text key 'e.half.body' is not defined"},
        {"[[event]]\nroll = 1\nsender = \"ai\"\ntext = \"e.odd\"\n",
         "events.toml:4:8: text 'e.odd.body' uses {boss}, which an event's text cannot have (it may use "
         "{sick_residents}, {cared_for}, {strikers}, {open_projects})"},
        {"[[event]]\nroll = 1\nsender = \"boss\"\ntext = \"e.ok\"\n",
         "events.toml:3:10: 'sender' must be one of \"ai\", \"ilka_dorn\", \"rik_palmer\", \"olaf_steen\", "
         "\"mei_soto\""},
        {"[[event]]\nsender = \"ai\"\ntext = \"e.ok\"\n", "events.toml:1:1: [[event]] has no 'roll'"},
        {"[[storm]]\nroll = 1\n",
         "events.toml:1:3: unknown table 'storm' (events.toml holds [[event]], [[rat]] and [[advice]] rows)"},
        {"[event]\nroll = 1\n", "events.toml:1:1: 'event' must be rows [[event]]"},
        {"[[event]]\nroll = 1\nroll = 2\n",
         "events.toml:3:8: Error while parsing key-value pair: cannot redefine existing integer 'roll'"},
    };
    // Each case must produce exactly one problem, with the exact text given.
    for (const Case& c : cases) EXPECT_EQ(problemsOf(c.file, texts), std::vector<std::string>{c.line}) << c.file;

    // Several mistakes in one file are all named, in file order.
    const std::vector<std::string> three =
        problemsOf(head + "colour = 1\neffects = [\"explode\", \"trust = 1\"]\n", texts);
    // The three are the unknown field 'colour', the unknown effect 'explode' and the read-only
    // 'trust'.
    EXPECT_EQ(three.size(), 3u) << ::testing::PrintToString(three);
}
