/*
 * Checks that the protocol rows the game loads from its TOML file read as expected, and that each
 * kind of mistake in that file is reported with its place. describe flattens a loaded
 * ProtocolRecord into one line, so a whole row, steps in order, is compared with one string. The
 * mistake tests take the shipped file from disk, change one piece of text, and serve the result
 * from an in-memory file set under kPath. placeOf then predicts the "FILE:LINE:COLUMN: " prefix
 * that readProtocols should put in front of each message.
 */
#include "record/protocol_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "record/game_data.h"
#include "support/source_data.h"

namespace {

// The path every problem names and the key under which the changed text is stored, so placeOf's
// prefix and the "file missing" line both start with it.
const std::string kPath = "data/protocols.toml";

// Reads the file as shipped, with a limit of 1 << 20 = 1048576 bytes; the result is dereferenced
// directly, so the file must be readable for these tests to run.
std::string sourceProtocols() {
    DiskDataFiles disk;
    return *disk.readText(kSourceDataDir + "/protocols.toml", 1 << 20);
}

// One line per row: keyword, caption, price, condition, then the steps in order.
std::string describe(const ProtocolRecord& r) {
    // The cost shows the field name when costField is set and the number otherwise, so the party
    // row reads cost=partyCost and the strike row reads cost=100.
    std::string out =
        r.keyword + " " + r.captionKey + " cost=" + (r.costField.empty() ? std::to_string(r.cost) : r.costField);
    // The condition appears only when require is set: the condition as an integer, the refusal
    // key, and keep or ok from refusalKeepsButtons, e.g.
    // "require=0/admin.strike.no_resources/keep".
    if (r.require)
        out += " require=" + std::to_string(static_cast<int>(*r.require)) + "/" + r.refusalKey +
               (r.refusalKeepsButtons ? "/keep" : "/ok");
    // Each step opens with " |", so the steps read "... | do 0 | set moraleMinus 0.000000" in the
    // expected rows.
    for (const ProtocolStep& s : r.effects) {
        out += " |";
        // Steps that always run get no prefix; only conditional steps say "if rumours" or "if no
        // rumours".
        if (s.when != StepWhen::Always) out += s.when == StepWhen::Rumours ? " if rumours" : " if no rumours";
        switch (s.kind) {
            case ProtocolStep::Kind::Named:
                // A named effect prints as its integer value, so the expected "do 0" and "do 4"
                // follow the order of that enumeration.
                out += " do " + std::to_string(static_cast<int>(s.effect));
                break;
            case ProtocolStep::Kind::Add:
                // The amount is either a field name (the resource row adds emergencyResources) or
                // a number; std::to_string prints six decimals, so -1 becomes "-1.000000".
                out += " add " + s.field + " " + (s.amountField.empty() ? std::to_string(s.amount) : s.amountField);
                break;
            case ProtocolStep::Kind::Set:
                out += " set " + s.field + " " + std::to_string(s.amount);
                break;
            case ProtocolStep::Kind::Trust:
                // Trust steps print the amount, then the text key given as the cause.
                out += " trust " + std::to_string(s.amount) + " " + s.key;
                break;
            case ProtocolStep::Kind::Sound:
                out += " sound " + s.key;
                break;
            case ProtocolStep::Kind::ChannelSound:
                out += " channel " + s.key;
                break;
            case ProtocolStep::Kind::Text:
                out += " text " + s.key;
                break;
        }
    }
    return out;
}

// Turns the problems into their text, so a single EXPECT_EQ checks both the messages and their
// order.
std::vector<std::string> problemLines(const std::vector<DataProblem>& problems) {
    std::vector<std::string> lines;
    for (const DataProblem& p : problems) lines.push_back(p.text());
    return lines;
}

// "FILE:LINE:COLUMN: " of the first place `marker` stands in `text`.
std::string placeOf(const std::string& text, const std::string& marker) {
    const std::size_t at = text.find(marker);
    // A marker that is not in the text yields a string no message can equal, so the failure shows
    // which marker was missed.
    if (at == std::string::npos) return "(marker not found: " + marker + ")";
    const std::size_t lineStart = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
    // Lines are 1-based: one more than the number of newlines before the marker.
    const long line = std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1;
    return kPath + ":" + std::to_string(line) + ":" + std::to_string(at - lineStart + 1) + ": ";
}

}  // namespace

// The rows as the game plays them: the order of the steps is the order of effects, draws and texts.
TEST(ProtocolData, SourceRowsAreTheProtocolsTheConsoleRuns) {
    // The table loaded for the game itself, indexed by Protocol.
    const ProtocolTable& t = gameData().protocols;
    // The steps in each row are listed in the order the console runs them, including the
    // conditional rumour steps of the strike.
    const std::pair<Protocol, const char*> expected[] = {
        {Protocol::Seal, "SEAL admin.button.seal cost=0 | set sealed 1.000000 | channel 87 | text admin.seal.done"},
        {Protocol::Unseal,
         "UNSEAL admin.button.unseal cost=0 | set sealed 0.000000 | channel 88 | text admin.unseal.done"},
        {Protocol::Amnesty,
         "AMNESTIE admin.button.amnesty cost=0 require=3/admin.amnesty.none_left/ok | add amnestiesLeft -1.000000 "
         "| set prisoners 0.000000 | add moraleMinus 50.000000 | trust -3.000000 admin.trust.amnesty "
         "| text admin.amnesty.done"},
        {Protocol::Party,
         "MORAL admin.button.party cost=partyCost require=0/admin.party.no_resources/ok | do 0 "
         "| set moraleMinus 0.000000 | add moralePlus 30.000000 | channel 78 | trust 7.000000 admin.trust.party "
         "| text admin.party.done"},
        {Protocol::Strike,
         "STREIK admin.button.strike cost=100 require=0/admin.strike.no_resources/keep | do 0 "
         "| trust 5.000000 admin.trust.strike_ended | do 4 | if rumours add moraleMinus 20.000000 "
         "| if rumours trust -3.000000 admin.trust.rumours | set strikers 0.000000 "
         "| if no rumours text admin.strike.done | if rumours text admin.strike.done_rumours"},
        {Protocol::Fire,
         "FIRE admin.button.fire cost=0 require=1/admin.fire.no_fire/keep | sound KILLFIRE | do 2 "
         "| add extraWaterDemand 50.000000 | do 3 | text admin.fire.done"},
        {Protocol::Medic,
         "MEDIC admin.button.medic cost=0 | do 1 | add moraleMinus -100.000000 "
         "| trust 3.000000 admin.trust.medi_packs | text admin.medic.done"},
        {Protocol::Resource,
         "RESSOURCE admin.button.resource cost=0 require=2/admin.resource.none_left/ok "
         "| add resources emergencyResources | set emergencyResources 0.000000 | add moraleMinus 100.000000 "
         "| trust -5.000000 admin.trust.emergency_resources | text admin.resource.done"},
    };
    // Every listed protocol is checked against its row.
    for (const auto& [p, row] : expected) EXPECT_EQ(describe(t[p]), row);
    // byKeyword returns a pointer into the table's own rows, so the strike lookup must be the very
    // address of t[Protocol::Strike]; unknown and empty keywords give nullptr.
    EXPECT_EQ(t.byKeyword("STREIK"), &t[Protocol::Strike]);
    EXPECT_EQ(t.byKeyword("TANZ"), nullptr);
    EXPECT_EQ(t.byKeyword(""), nullptr);  // no protocol pending
}

// Each mistake alone in the game's own file, named where it stands; all of a file's mistakes are named.
TEST(ProtocolData, EveryMistakeIsNamedWithItsPlace) {
    // Each case makes one replacement and expects exactly one message at the marker. A removed
    // refusal is reported at its section header, and a doubled keyword is reported with the TOML
    // parser's own message rather than one of readProtocols' own.
    struct Case {
        const char* from;    // replaced in the source file...
        const char* to;      // ...by this
        const char* marker;  // where the problem is reported (in the changed file)
        const char* message;
    } cases[] = {
        {"{ do = \"treat_sick\" }", "{ do = \"treat_sick\", amount = 33 }", "33", "this step takes no 'amount'"},
        {"{ do = \"treat_sick\" }", "{ do = \"heal_all\" }", "\"heal_all\"",
         "'do' must be one of pay, treat_sick, extinguish_marked_room, show_answer_screen, draw_rumours"},
        {"{ add = \"moralePlus\"", "{ add = \"moralePlus[1]\"", "\"moralePlus[1]\"",
         "'moralePlus[1]' is no number field of the game record"},
        {"{ set = \"strikers\", value = 0 },", "{ set = \"aiName\", value = 0 },", "\"aiName\"",
         "'aiName' is no number field of the game record (nor a flag)"},
        {"{ text = \"admin.medic.done\" }", "{ text = \"admin.medic.gone\" }", "\"admin.medic.gone\"",
         "text key 'admin.medic.gone' is not defined"},
        {"{ trust = 3, cause = \"admin.trust.medi_packs\" }", "{ trust = 3 }", "{ trust = 3 }",
         "'trust' needs a 'cause': a text key in quotes"},
        {"{ channel_sound = \"87\" }", "{ channel_sound = \"87\", text = \"admin.seal.done\" }", "text = \"admin.seal",
         "a step of protocol 'seal' does one thing; 'text' is a second"},
        {"{ channel_sound = \"87\" }", "{ channel_sound = \"87\", when = \"sometimes\" }", "\"sometimes\"",
         "'when' must be one of rumours, no_rumours"},
        {"refusal = \"admin.amnesty.none_left\"\n", "", "[protocol.amnesty]",
         "protocol 'amnesty' needs 'require' and 'refusal' together"},
        {"require = \"amnesty_left\"", "require = \"mercy\"", "\"mercy\"",
         "'require' must be one of resources_cover_cost, marked_room_burning, emergency_resources, amnesty_left"},
        {"cost = 100", "cost = 1.5", "1.5", "'cost' of protocol 'strike' must be a whole number or a field name"},
        {"keyword = \"UNSEAL\"", "keyword = \"SEAL\"", "\"SEAL\"\ncaption = \"admin.button.unseal",
         "keyword 'SEAL' is also protocol 'seal'"},
        {"keyword = \"MEDIC\"", "keyword = \"MEDIC\"\nprice = 3", "price = 3",
         "unknown field 'price' in protocol 'medic'"},
        {"[protocol.medic]", "[protocol.dance]\nkeyword = \"TANZ\"\n[protocol.medic]", "dance]",
         "unknown protocol 'dance' (the console offers seal, unseal, amnesty, party, strike, fire, medic, resource)"},
        {"keyword = \"SEAL\"", "keyword = \"SEAL\"\nkeyword = \"SEAL\"", "\"SEAL\"\ncaption",
         "Error while parsing key-value pair: cannot redefine existing string 'keyword'"},
    };
    // Each case starts again from the shipped text, so exactly one mistake is present at a time.
    for (const Case& c : cases) {
        std::string text = sourceProtocols();
        // Only the first occurrence of from is replaced; the assertion stops the test if the
        // shipped file no longer contains it.
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        // The changed text is read from memory under kPath, so the problem places refer to this
        // text and not to the file on disk.
        MemoryDataFiles files;
        files.files[kPath] = text;
        ProtocolTable table;
        std::vector<DataProblem> problems;
        // The game's text table is passed in so that text keys, such as admin.medic.gone, can be
        // checked for existence.
        readProtocols(files, kPath, gameData().texts, table, problems);
        // placeOf runs on the changed text, because a replacement can move later markers;
        // streaming c.to names the failing case.
        EXPECT_EQ(problemLines(problems), std::vector<std::string>{placeOf(text, c.marker) + c.message}) << c.to;
    }
}

// With no file stored, the read reports a missing file at place 0:0.
TEST(ProtocolData, MissingRowsTextsAndFiles) {
    MemoryDataFiles files;
    // The same table is passed to both reads below.
    ProtocolTable table;
    std::vector<DataProblem> problems;
    readProtocols(files, kPath, gameData().texts, table, problems);
    EXPECT_EQ(problemLines(problems), std::vector<std::string>{kPath + ":0:0: file missing or unreadable"});

    // A row left out, and a text that asks for a value no protocol gives.
    std::string text = sourceProtocols();
    // Erases from the medic header up to the resource header, so the whole medic row is gone while
    // the rows after it stay.
    const std::size_t from = text.find("[protocol.medic]");
    text.erase(from, text.find("[protocol.resource]") - from);
    files.files[kPath] = text;
    // A copy of the game's texts, so giving admin.party.done a placeholder that protocol texts
    // cannot fill does not change the shared data.
    TextTable texts = gameData().texts;
    texts.set("admin.party.done", "Das Fest kostete {party_cost}.");
    // The problem list is cleared so that only the problems of the second read are compared.
    problems.clear();
    readProtocols(files, kPath, texts, table, problems);
    // Two problems in this order: the text problem, placed where its key stands in the file, then
    // the missing row at 0:0.
    EXPECT_EQ(problemLines(problems),
              (std::vector<std::string>{
                  placeOf(text, "\"admin.party.done\"") +
                      "text 'admin.party.done' uses {party_cost}, which a protocol's text cannot have (it may use "
                      "{br}, {medi_packs}, {emergency_resources}, {amnesties_left})",
                  kPath + ":0:0: protocol 'medic' is missing"}));
}
