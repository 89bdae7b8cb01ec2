/*
 * Turns the [[event]], [[rat]] and [[advice]] rows of an events file into EventRow values and
 * evaluates them against a GameState. Each row's texts are split into blank-separated words and
 * parsed into values, conditions and effects. Every state name is resolved once, to an index into
 * a fixed table of getters and setters, and evaluation later only follows that index. Reader walks
 * each row's keys, collects every mistake as a DataProblem and keeps going. At play time,
 * EventTable::pick selects a row by number and conditions, and EventEffect::change applies its
 * changes.
 */
#include "record/event_data.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "record/convert.h"
#include "record/data_file_reading.h"
#include "record/game_data.h"
#include "record/game_state.h"
#include "record/identities.h"
#include "record/platform_io.h"

namespace {

// The loader may run before this file's globals are made (tests load the data while starting up),
// so it reads the list from here.
const std::vector<std::string>& textParameters() {
    static const std::vector<std::string> names = {"sick_residents", "cared_for", "strikers", "open_projects"};
    return names;
}

// The state values a row may read; those with a setter it may change.
struct EventField {
    const char* name;
    double (*get)(const GameState&);
    // Null for a read-only entry; parseEffect refuses to let an effect target such a name.
    void (*set)(GameState&, double);
};

// The getter converts the member to double; the setter assigns the double back, so the member's
// own type decides any conversion on the way in.
#define RW(n, m)                                                                                   \
    {                                                                                              \
        n, [](const GameState& s) { return double(s.m); }, [](GameState& s, double v) { s.m = v; } \
    }
#define RO(n, expr)                                                 \
    {                                                               \
        n, [](const GameState& s) { return double(expr); }, nullptr \
    }

// The position of each entry is the index that EventValue::field and EventEffect::field store, so
// the table must keep its order once rows have been parsed. "morale" is derived as morale_plus
// minus morale_minus, and "lab_working" reads as 1 or 0.
const std::vector<EventField>& fields() {
    static const std::vector<EventField> table = {
        RW("morale_minus", moraleMinus),
        RW("morale_plus", moralePlus),
        RO("morale", s.moralePlus - s.moraleMinus),
        RW("resources", resources),
        RW("emergency_resources", emergencyResources),
        RW("food_bonus", foodBonus),
        RW("extra_water_demand", extraWaterDemand),
        RW("sick_residents", sickResidents),
        RW("medi_packs", mediPacks),
        RW("strikers", strikers),
        RW("prisoners", prisoners),
        RW("energy_loss_per_room", energyLossPerRoom),
        RW("random_event_days", randomEventDays),
        RW("fever_outbreaks", feverOutbreaks),
        RW("disaster_count", disasterCount),
        RO("day", s.dayCount),
        RO("trust", s.trust),
        RO("medical_care", s.medicalCare),
        RO("energy_surplus", s.energySurplus),
        RO("water_surplus", s.waterSurplus),
        RO("security_points", s.securityPoints),
        RO("open_projects", s.openProjects),
        RO("lab_working", s.labWorking ? 1 : 0),
    };
    return table;
}

#undef RW
#undef RO

// Linear search by name; -1 when the name is absent, which callers treat as "not a state value".
int fieldIndex(const std::string& name) {
    const auto& f = fields();
    auto it = std::find_if(f.begin(), f.end(), [&](const EventField& x) { return name == x.name; });
    return it == f.end() ? -1 : static_cast<int>(it - f.begin());
}

// The sender names a row may give, each mapped to its sender constant; the error text in
// Reader::row lists the same names and must change with this list.
const std::pair<const char*, int> kSenders[] = {
    {"ai", kAiSender},          {"ilka_dorn", kIlkaDorn}, {"rik_palmer", kRikPalmer},
    {"olaf_steen", kOlafSteen}, {"mei_soto", kDrMeiSoto},
};

// Splits on any run of whitespace, so operators must stand apart from their operands:
// "morale_plus+10" is one word and fails as an unknown value.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Succeeds only when strtod consumes the whole word, so "3x" fails here and is then tried as a
// field name; an empty word is refused before strtod sees it.
bool parseNumber(const std::string& w, double& out) {
    if (w.empty()) return false;
    char* end = nullptr;
    out = std::strtod(w.c_str(), &end);
    return end == w.c_str() + w.size();
}

// The words [from, to) as a value; an empty string on success, else what is wrong.
std::string parseValue(const std::vector<std::string>& w, std::size_t from, std::size_t to, EventValue& v) {
    // "whole" is an optional prefix; it makes EventValue::of floor the result.
    if (from < to && w[from] == "whole") {
        v.whole = true;
        ++from;
    }
    if (from >= to) return "a value is missing";
    // A word that is not a number must be a field name; the field index then takes the place of
    // `number`.
    if (!parseNumber(w[from], v.number)) {
        v.field = fieldIndex(w[from]);
        if (v.field < 0) return "unknown value '" + w[from] + "'";
    }
    // After the base there is either nothing or exactly an operator word and a number, so
    // "resources + 5 + 5" (five words) is refused.
    if (to - from == 1) return "";
    if (to - from != 3 || w[from + 1].size() != 1 || std::string("+-*/").find(w[from + 1][0]) == std::string::npos)
        return "a value is a number or a name, optionally followed by + - * / and a number";
    v.op = w[from + 1][0];
    if (!parseNumber(w[from + 2], v.operand)) return "'" + w[from + 2] + "' is not a number";
    return "";
}

const char* const kComparisons[] = {"<", ">", "<=", ">=", "==", "!="};

// The first comparison word splits the range: for "sick_residents >= 3" the left value is word 0
// and the right value is word 2; the right side is parsed only if the left one succeeded.
std::string parseCondition(const std::vector<std::string>& w, std::size_t from, std::size_t to, EventCondition& c) {
    for (std::size_t i = from; i < to; ++i) {
        if (std::find(std::begin(kComparisons), std::end(kComparisons), w[i]) == std::end(kComparisons)) continue;
        c.op = w[i];
        std::string e = parseValue(w, from, i, c.left);
        if (e.empty()) e = parseValue(w, i + 1, to, c.right);
        return e;
    }
    return "a condition compares two values with < > <= >= == !=";
}

// "A and B and C" between from and to.
std::string parseConditions(const std::vector<std::string>& w, std::size_t from, std::size_t to,
                            std::vector<EventCondition>& out) {
    // Each part up to the next "and" becomes one condition, and the first error stops the loop.
    // For "day > 10 and trust < 5" the parts are words 0..2 and 4..6.
    while (from < to) {
        std::size_t end = from;
        while (end < to && w[end] != "and") ++end;
        EventCondition c;
        if (std::string e = parseCondition(w, from, end, c); !e.empty()) return e;
        out.push_back(c);
        from = end + 1;
    }
    return "";
}

// Trace for "resources -= 20 if resources > 50": the field is resources, op '-', the value comes
// from words [2,3) = 20, and the guard comes from words 4..6. The two named effects must match
// their exact word counts.
std::string parseEffect(const std::string& text, EventEffect& e) {
    const std::vector<std::string> w = words(text);
    if (w.size() == 1 && w[0] == "lose_resident") {
        e.kind = EventEffect::LoseResident;
        return "";
    }
    if (w.size() == 2 && w[0] == "cue") {
        e.kind = EventEffect::Cue;
        e.cue = w[1];
        return "";
    }
    if (w.size() < 3) return "unknown effect '" + text + "'";
    e.field = fieldIndex(w[0]);
    if (e.field < 0) return "unknown effect '" + text + "': '" + w[0] + "' is no value a row may change";
    if (!fields()[e.field].set) return "'" + w[0] + "' can be read but not changed";
    if (w[1] == "+=" || w[1] == "-=")
        e.op = w[1][0];
    else if (w[1] == "=")
        e.op = '=';
    else
        return "unknown effect '" + text + "': a change is '+=', '-=' or '='";
    // The first "if" ends the value; without one, `guard` equals the word count and the value runs
    // to the end.
    const std::size_t guard = std::find(w.begin(), w.end(), "if") - w.begin();
    if (std::string err = parseValue(w, 2, guard, e.value); !err.empty()) return err;
    if (guard < w.size()) {
        if (guard + 1 == w.size()) return "'if' needs a condition";
        return parseConditions(w, guard + 1, w.size(), e.guard);
    }
    return "";
}

// Holds references to the caller's path, text table and problem list, so it must not outlive
// readEventData's call.
struct Reader {
    const std::string& path;
    const TextTable& texts;
    std::vector<DataProblem>& problems;

    void problem(const toml::source_region& at, std::string message) {
        problems.push_back(
            {path, static_cast<int>(at.begin.line), static_cast<int>(at.begin.column), std::move(message)});
    }

    // Each string of an array through `parse`.
    template <typename T, typename Parse>
    void strings(const toml::node& value, const std::string& what, std::vector<T>& out, Parse parse) {
        const toml::array* a = value.as_array();
        if (!a) {
            problem(value.source(), "'" + what + "' must be a list of texts in quotes");
            return;
        }
        for (const toml::node& item : *a) {
            const auto* s = item.as_string();
            if (!s) {
                problem(item.source(), "each entry of '" + what + "' must be a text in quotes");
                continue;
            }
            T parsed;
            if (std::string e = parse(s->get(), parsed); !e.empty())
                problem(item.source(), e);
            else
                out.push_back(parsed);
        }
    }

    // `numbered` rows ([[event]], [[rat]]) need a "roll". For [[advice]] the key is not accepted
    // and falls through to "unknown field".
    void row(const std::string& table, const toml::table& t, bool numbered, std::vector<EventRow>& out) {
        EventRow r;
        bool hasText = false, hasSender = false, hasRoll = false;
        for (auto&& [key, value] : t) {
            const std::string name(key.str());
            if (name == "roll" && numbered) {
                hasRoll = true;
                const auto n = value.value<std::int64_t>();
                // The roll must be an integer from 0 to 1000; a bad roll leaves r.number at 0 and
                // records a problem.
                if (!value.is_integer() || *n < 0 || *n > 1000)
                    problem(value.source(), "'roll' must be a whole number of 0 to 1000");
                else
                    r.number = static_cast<int>(*n);
            } else if (name == "when") {
                strings(value, name, r.when, [](const std::string& text, EventCondition& c) {
                    const std::vector<std::string> w = words(text);
                    std::vector<EventCondition> one;
                    std::string e = parseConditions(w, 0, w.size(), one);
                    // One condition per entry, so a "when" text containing "and" is refused here;
                    // several conditions go into separate entries, which must all hold.
                    if (e.empty() && one.size() != 1) e = "one condition per entry of 'when'";
                    if (e.empty()) c = one[0];
                    return e;
                });
            } else if (name == "effects") {
                strings(value, name, r.effects, parseEffect);
            } else if (name == "sender") {
                hasSender = true;
                const auto* s = value.as_string();
                auto it = s ? std::find_if(std::begin(kSenders), std::end(kSenders),
                                           [&](const auto& x) { return s->get() == x.first; })
                            : std::end(kSenders);
                if (it == std::end(kSenders))
                    problem(value.source(),
                            "'sender' must be one of \"ai\", \"ilka_dorn\", \"rik_palmer\", \"olaf_steen\", "
                            "\"mei_soto\"");
                else
                    r.sender = it->second;
            } else if (name == "text") {
                hasText = true;
                const auto* s = value.as_string();
                if (!s) {
                    problem(value.source(), "'text' must be a text key in quotes");
                    continue;
                }
                r.text = s->get();
                // Both key.subject and key.body must exist, and each may only use placeholders
                // from the event text parameters.
                for (const char* part : {".subject", ".body"}) {
                    const std::string key = r.text + part;
                    if (!texts.has(key)) {
                        problem(value.source(), "text key '" + key + "' is not defined");
                        continue;
                    }
                    for (const std::string& p : TextTable::placeholders(texts.text(key)))
                        if (std::find(textParameters().begin(), textParameters().end(), p) == textParameters().end())
                            problem(value.source(), "text '" + key + "' uses {" + p +
                                                        "}, which an event's text cannot have (it may use "
                                                        "{sick_residents}, {cared_for}, {strikers}, {open_projects})");
                }
            } else {
                problem(key.source(), "unknown field '" + name + "' in [[" + table + "]]");
            }
        }
        // Missing keys are reported at the table's own position, after all of its keys have been
        // read.
        if (numbered && !hasRoll) problem(t.source(), "[[" + table + "]] has no 'roll'");
        if (!hasSender) problem(t.source(), "[[" + table + "]] has no 'sender'");
        if (!hasText) problem(t.source(), "[[" + table + "]] has no 'text'");
        // The row is appended even when problems were recorded, so callers go by the problem list
        // and not by the row count.
        out.push_back(std::move(r));
    }
};

}  // namespace

// Copies the same four names that textParameters holds.
const std::vector<std::string> kEventTextParameters = textParameters();

// The base is the field's current value or the literal number, then the optional operator applies.
// For "whole sick_residents / 2" with 5 sick residents: 5 / 2 = 2.5, floored to 2.
double EventValue::of(const GameState& s) const {
    const double base = field >= 0 ? fields()[field].get(s) : number;
    double v = base;
    switch (op) {
        case '+':
            v = base + operand;
            break;
        case '-':
            v = base - operand;
            break;
        case '*':
            v = base * operand;
            break;
        case '/':
            v = base / operand;
            break;
        default:
            break;
    }
    return whole ? intPart(v) : v;
}

bool EventCondition::holds(const GameState& s) const {
    const double a = left.of(s), b = right.of(s);
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "==") return a == b;
    // Any other operator string compares as "!="; the parser only ever stores one of the six
    // comparisons.
    return a != b;
}

// Named effects do nothing here. A Change whose guard conditions do not all hold is skipped. The
// value is evaluated against the state as it is now, so with resources 100, "resources -= 20" sets
// 80, and earlier effects of the same row are already visible.
void EventEffect::change(GameState& s) const {
    if (kind != Change) return;
    for (const EventCondition& c : guard)
        if (!c.holds(s)) return;
    const EventField& f = fields()[field];
    const double v = value.of(s);
    if (op == '+')
        f.set(s, f.get(s) + v);
    else if (op == '-')
        f.set(s, f.get(s) - v);
    else
        f.set(s, v);
}

// Rows are tried in file order, so several rows with the same number act as fallbacks: the first
// one whose "when" conditions all hold wins. A row with no conditions always matches.
const EventRow* EventTable::pick(const std::vector<EventRow>& rows, int number, const GameState& s) {
    for (const EventRow& r : rows) {
        if (r.number != number) continue;
        if (std::all_of(r.when.begin(), r.when.end(), [&](const EventCondition& c) { return c.holds(s); })) return &r;
    }
    return nullptr;
}

std::vector<std::string> eventFieldNames() {
    std::vector<std::string> names;
    for (const EventField& f : fields()) names.push_back(f.name);
    return names;
}

// Appends to `out` without clearing it. A missing or unparsable file is reported by parseDataFile
// and leaves `out` unchanged.
void readEventData(DataFiles& files, const std::string& path, const TextTable& texts, EventTable& out,
                   std::vector<DataProblem>& problems) {
    const std::optional<toml::table> parsed = parseDataFile(files, path, problems);
    if (!parsed) return;
    const toml::table& doc = *parsed;
    Reader reader{path, texts, problems};
    const std::pair<const char*, std::vector<EventRow>*> tables[] = {
        {"event", &out.events}, {"rat", &out.rats}, {"advice", &out.advice}};
    // Each top-level key must be one of the three row tables; any other key is reported and
    // skipped.
    for (auto&& [key, value] : doc) {
        auto it =
            std::find_if(std::begin(tables), std::end(tables), [&](const auto& t) { return key.str() == t.first; });
        if (it == std::end(tables)) {
            reader.problem(key.source(), "unknown table '" + std::string(key.str()) +
                                             "' (events.toml holds [[event]], [[rat]] and [[advice]] rows)");
            continue;
        }
        const toml::array* rows = value.as_array();
        if (!rows || !rows->is_array_of_tables()) {
            reader.problem(value.source(),
                           "'" + std::string(key.str()) + "' must be rows [[" + std::string(key.str()) + "]]");
            continue;
        }
        for (const toml::node& row : *rows)
            reader.row(it->first, *row.as_table(), std::string(it->first) != "advice", *it->second);
    }
}
