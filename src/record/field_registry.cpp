/*
 * Builds a table of field accessors once, by expanding fields.def with one macro per field kind.
 * Each entry carries four function pointers: a numeric getter and setter, and a text getter and
 * setter. It also carries the array bounds and the current group. findField looks names up through
 * a hash map built lazily over that table. resolveField adds index syntax and range checks on top
 * of findField. fieldText, setFieldFromText and fieldNumber then dispatch through the entry's
 * pointers, so every caller reads and writes state the same way.
 */
#include "record/field_registry.h"

#include <algorithm>
#include <unordered_map>

#include "record/convert.h"

namespace {

// Spaces are dropped and case is ignored: "True", " false " and "" are read directly. Any other
// text is read as a lenient number, so "-1" or "2abc" is true and "abc" is false.
bool parseFlag(const std::string& v) {
    std::string t;
    for (char c : v)
        if (c != ' ') t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") return true;
    if (t == "false" || t.empty()) return false;
    return readNumber(v) != 0;
}

// Each of the three parts skips to the next digit or '-', reads a number, rounds it and clamps it
// to 0..255, then skips past its digits. "12, 300,-4" gives 12, 255, 0. Missing parts read from an
// empty rest and become 0.
Rgb parseColour(const std::string& v) {
    Rgb c;
    int* parts[3] = {&c.r, &c.g, &c.b};
    std::size_t pos = 0;
    for (int k = 0; k < 3; ++k) {
        while (pos < v.size() && !(std::isdigit(static_cast<unsigned char>(v[pos])) || v[pos] == '-')) ++pos;
        *parts[k] = std::clamp(roundToInt(readNumber(std::string_view(v).substr(std::min(pos, v.size())))), 0, 255);
        while (pos < v.size() && (std::isdigit(static_cast<unsigned char>(v[pos])) || v[pos] == '-')) ++pos;
    }
    return c;
}

// Written with no blanks, in the same "r,g,b" form that parseColour reads back.
std::string colourText(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// Every line of fields.def expands to one push_back, so the registry keeps the file's order. Each
// FIELD_GROUP line sets the group for the fields that follow it.
std::vector<FieldInfo> buildRegistry() {
    std::vector<FieldInfo> r;
    FieldGroup group = FieldGroup::Rule;  // set by the group lines of fields.def
#define FIELD_GROUP(g) group = FieldGroup::g;
// Real fields keep the double as it is and read text leniently through readNumber.
#define REAL(n, v)                                                                                                   \
    r.push_back({#n, FieldKind::Real, false, 0, 0, [](const GameState& s, int) { return s.n; },                      \
                 [](GameState& s, int, double x) { s.n = x; }, [](const GameState& s, int) { return numText(s.n); }, \
                 [](GameState& s, int, const std::string& x) { s.n = readNumber(x); }, group});
// Integer fields round both numeric and text input with roundToInt (halves to even, so 2.5 becomes
// 2).
#define INT(n, v)                                                                                      \
    r.push_back({#n, FieldKind::Int, false, 0, 0, [](const GameState& s, int) { return double(s.n); }, \
                 [](GameState& s, int, double x) { s.n = roundToInt(x); },                             \
                 [](const GameState& s, int) { return numText(s.n); },                                 \
                 [](GameState& s, int, const std::string& x) { s.n = roundToInt(readNumber(x)); }, group});
// Text fields convert on the numeric path: they read their text as a lenient number and store
// numbers through numText.
#define TEXT(n, v)                                                                                                   \
    r.push_back({#n, FieldKind::Text, false, 0, 0, [](const GameState& s, int) { return readNumber(s.n); },          \
                 [](GameState& s, int, double x) { s.n = numText(x); }, [](const GameState& s, int) { return s.n; }, \
                 [](GameState& s, int, const std::string& x) { s.n = x; }, group});
// Flags read as -1 when true and 0 when false; any nonzero number sets them.
#define FLAG(n, v)                                                                                           \
    r.push_back({#n, FieldKind::Flag, false, 0, 0, [](const GameState& s, int) { return s.n ? -1.0 : 0.0; }, \
                 [](GameState& s, int, double x) { s.n = x != 0; },                                          \
                 [](const GameState& s, int) { return std::string(flagText(s.n)); },                         \
                 [](GameState& s, int, const std::string& x) { s.n = parseFlag(x); }, group});
// Packs the colour as r + 256g + 65536b: Rgb{10,20,30} gives 1971210, and the setter splits that
// value back into its low three bytes.
#define COLOUR(n, R, G, B)                                                                            \
    r.push_back({#n, FieldKind::Colour, false, 0, 0,                                                  \
                 [](const GameState& s, int) { return double(s.n.r + 256 * s.n.g + 65536 * s.n.b); }, \
                 [](GameState& s, int, double x) {                                                    \
                     int v = roundToInt(x);                                                           \
                     s.n = Rgb{v & 255, (v >> 8) & 255, (v >> 16) & 255};                             \
                 },                                                                                   \
                 [](const GameState& s, int) { return colourText(s.n); },                             \
                 [](GameState& s, int, const std::string& x) { s.n = parseColour(x); }, group});
#define REAL_ARR(n, lo, hi, v)                                                                        \
    r.push_back({#n, FieldKind::Real, true, lo, hi, [](const GameState& s, int i) { return s.n[i]; }, \
                 [](GameState& s, int i, double x) { s.n[i] = x; },                                   \
                 [](const GameState& s, int i) { return numText(s.n[i]); },                           \
                 [](GameState& s, int i, const std::string& x) { s.n[i] = readNumber(x); }, group});
#define INT_ARR(n, lo, hi, v)                                                                                \
    r.push_back({#n, FieldKind::Int, true, lo, hi, [](const GameState& s, int i) { return double(s.n[i]); }, \
                 [](GameState& s, int i, double x) { s.n[i] = roundToInt(x); },                              \
                 [](const GameState& s, int i) { return numText(s.n[i]); },                                  \
                 [](GameState& s, int i, const std::string& x) { s.n[i] = roundToInt(readNumber(x)); }, group});
#define TEXT_ARR(n, lo, hi, v)                                                                                    \
    r.push_back({#n, FieldKind::Text, true, lo, hi, [](const GameState& s, int i) { return readNumber(s.n[i]); }, \
                 [](GameState& s, int i, double x) { s.n[i] = numText(x); },                                      \
                 [](const GameState& s, int i) { return s.n[i]; },                                                \
                 [](GameState& s, int i, const std::string& x) { s.n[i] = x; }, group});
// Slot states go by number 0..9 or by keyword; any other number, or an unknown keyword reaching
// setText, becomes Empty.
#define STATE_ARR(n, lo, hi)                                                                      \
    r.push_back({#n, FieldKind::SlotState, true, lo, hi,                                          \
                 [](const GameState& s, int i) { return double(static_cast<int>(s.n[i])); },      \
                 [](GameState& s, int i, double x) {                                              \
                     int v = roundToInt(x);                                                       \
                     s.n[i] = (v >= 0 && v <= 9) ? static_cast<SlotState>(v) : SlotState::Empty;  \
                 },                                                                               \
                 [](const GameState& s, int i) { return std::string(slotStateKeyword(s.n[i])); }, \
                 [](GameState& s, int i, const std::string& x) {                                  \
                     s.n[i] = slotStateFromKeyword(x).value_or(SlotState::Empty);                 \
                 },                                                                               \
                 group});
#include "record/fields.def"
#include "record/fields_end.h"
    return r;
}

}  // namespace

// Built on the first call and kept for the whole program, so the FieldInfo addresses and names
// held elsewhere stay valid.
const std::vector<FieldInfo>& fieldRegistry() {
    static const std::vector<FieldInfo> registry = buildRegistry();
    return registry;
}

const FieldInfo* findField(std::string_view name) {
    // Keys are views of the registry's own name strings. The map is built once, after the
    // registry, on the first lookup.
    static const std::unordered_map<std::string_view, const FieldInfo*> index = [] {
        std::unordered_map<std::string_view, const FieldInfo*> m;
        for (const auto& f : fieldRegistry()) m.emplace(f.name, &f);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

// Trace for "slotType(3)": the name ends at '(', the closer must be ')', and the inner "3" must be
// a whole number inside the array's lo..hi. A scalar given an index, or an array given none, fails
// with a message in `error`.
std::optional<FieldRef> resolveField(std::string_view text, std::string* error) {
    auto fail = [&](std::string msg) -> std::optional<FieldRef> {
        if (error) *error = std::move(msg);
        return std::nullopt;
    };
    std::size_t open = text.find_first_of("[(");
    std::string_view name = text.substr(0, open);
    const FieldInfo* info = findField(name);
    if (!info) return fail("unknown field '" + std::string(name) + "'");
    if (open == std::string_view::npos) {
        if (info->isArray) return fail("field '" + std::string(name) + "' needs an index");
        return FieldRef{info, 0};
    }
    char close = text[open] == '[' ? ']' : ')';
    // The last character must close the bracket that was opened, so "slotType[3)" is refused.
    if (text.back() != close) return fail("bad index in '" + std::string(text) + "'");
    if (!info->isArray) return fail("field '" + std::string(name) + "' is not an array");
    std::string_view idx = text.substr(open + 1, text.size() - open - 2);
    if (!isWholeNumberText(idx)) return fail("bad index in '" + std::string(text) + "'");
    double v = readNumber(idx);
    // Inner text such as "3.0" is accepted and read as 3; a fractional value such as "2.5" fails
    // with the out-of-range message.
    if (v != intPart(v) || v < info->lo || v > info->hi)
        return fail("index out of range " + std::to_string(info->lo) + ".." + std::to_string(info->hi) + " in '" +
                    std::string(text) + "'");
    return FieldRef{info, static_cast<int>(v)};
}

std::string fieldText(const GameState& s, FieldRef f) { return f.info->getText(s, f.index); }

// Only slot states are checked, because their text setter would quietly turn an unknown keyword
// into Empty. Every other kind accepts any text leniently and returns true without touching
// `error`.
bool setFieldFromText(GameState& s, FieldRef f, const std::string& value, std::string* error) {
    if (f.info->kind == FieldKind::SlotState && !slotStateFromKeyword(value)) {
        if (error) *error = "unknown slot state '" + value + "'";
        return false;
    }
    f.info->setText(s, f.index, value);
    return true;
}

double fieldNumber(const GameState& s, FieldRef f) { return f.info->getNumber(s, f.index); }
