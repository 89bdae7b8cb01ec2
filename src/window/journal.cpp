/*
 * Keeps the player's readable record of a game. Entries arrive through add(), addTrust(),
 * watchScreen() and watchNews(), and the deque never holds more than kLimit of them. watchScreen()
 * and watchNews() compare their text with the text they saw last, so only what is new becomes an
 * entry. Trust changes also go to the ledger, which keeps them after their entries are dropped.
 * History::sample() turns a GameState into one row in the order of historySeries(), and
 * saveIdentity() fingerprints the save lines a journal file belongs to.
 */
#include "window/journal.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "record/game_data.h"
#include "record/game_state.h"

namespace {

// Indexed by the EntryKind value, so the order must follow the enum.
constexpr const char* kKindNames[kEntryKindCount] = {"mail", "ai", "ticker", "trust", "ende"};

// Strips spaces only; a text of nothing but spaces gives "".
std::string trimmed(const std::string& t) {
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const auto b = t.find_last_not_of(' ');
    return t.substr(a, b - a + 1);
}

}  // namespace

const char* entryKindName(EntryKind k) { return kKindNames[static_cast<int>(k)]; }

// Leaves k untouched when no name matches.
bool entryKindFromName(const std::string& name, EntryKind& k) {
    for (int i = 0; i < kEntryKindCount; ++i)
        if (name == kKindNames[i]) {
            k = static_cast<EntryKind>(i);
            return true;
        }
    return false;
}

// Past kLimit the oldest entries go first, so the deque stays oldest first.
void Journal::add(JournalEntry e) {
    if (!recording) return;
    entries_.push_back(std::move(e));
    while (entries_.size() > kLimit) entries_.pop_front();
}

// "%+.3f" then trailing zeros and a bare point are cut: -1.25 gives "-1.250", then "-1.25"; 3
// gives "+3.000", then "+3".
std::string trustText(double amount, const std::string& cause) {
    char n[32];
    std::snprintf(n, sizeof n, "%+.3f", amount);
    std::string t = n;
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return "Vertrauen " + t + ": " + cause;
}

// The ledger gets every step, and a matching entry of the same day absorbs the step in place. The
// search walks back only through today's entries: two +0.5 for one cause on day 12 become one
// entry reading "Vertrauen +1".
void Journal::addTrust(int day, double amount, const std::string& cause) {
    if (!recording) return;
    ledger.add(day, amount, cause);
    for (auto it = entries_.rbegin(); it != entries_.rend() && it->day == day; ++it) {
        if (it->kind != EntryKind::Trust || it->subject != cause) continue;
        it->amount += amount;
        it->body = trustText(it->amount, cause);
        return;
    }
    add({day, EntryKind::Trust, 0, cause, trustText(amount, cause), amount});
}

void Journal::clear() {
    entries_.clear();
    ledger.clear();
    lastNews_.clear();
    lastScreen_.clear();
}

// lastScreen_ is updated even when recording is off or the screen closes, so the same text shown
// again after a close is recorded again.
void Journal::watchScreen(const std::string& text, int day) {
    if (text == lastScreen_) return;
    const std::string before = std::exchange(lastScreen_, text);
    if (!recording || text.empty()) return;
    // A text that extends the previous one rewrites the newest AI entry holding the previous text:
    // "Boot" then "Boot OK" stay one entry.
    if (!before.empty() && text.size() > before.size() && text.compare(0, before.size(), before) == 0)
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->kind == EntryKind::Ai && it->body == before) {
                it->body = text;
                return;
            }
    add({day, EntryKind::Ai, 0, "", text});
}

void Journal::watchNews(const std::string& newsText, int day) {
    if (!recording || newsText == lastNews_) return;
    // Appended to what was there, or replaced altogether (the AI, the ending, a fire).
    std::string added = newsText.compare(0, lastNews_.size(), lastNews_) == 0 && newsText.size() >= lastNews_.size()
                            ? newsText.substr(lastNews_.size())
                            : newsText;
    lastNews_ = newsText;
    // Lines queued together ("* a ** b *") become entries of their own.
    std::size_t from = 0;
    // With added = "* a ** b *", the first cut is at 4, so the end is 5 and the line is "* a *".
    // The rest yields "* b *", and each line keeps one star of the pair.
    while (from < added.size()) {
        std::size_t cut = added.find("**", from + 1);
        // " ** Moral …" opens a line with two stars: a cut needs words before it.
        while (cut != std::string::npos && trimmed(added.substr(from, cut - from)).size() < 2)
            cut = added.find("**", cut + 2);
        const std::size_t end = cut == std::string::npos ? added.size() : cut + 1;
        const std::string line = trimmed(added.substr(from, end - from));
        if (!line.empty()) add({day, EntryKind::Ticker, 0, line, line});
        from = end;
    }
}

// The names' order must match the values written in History::sample().
const std::vector<SeriesInfo>& historySeries() {
    static std::vector<SeriesInfo> series = {
        {"trust", ""},         {"resources", ""},    {"population", ""},   {"moralePlus", ""},     {"moraleMinus", ""},
        {"sick", ""},          {"prisoners", ""},    {"strikers", ""},     {"energyProduced", ""}, {"energyUsed", ""},
        {"waterProduced", ""}, {"waterUsed", ""},    {"foodProduced", ""}, {"foodUsed", ""},       {"airProduced", ""},
        {"airUsed", ""},       {"roomsRunning", ""}, {"roomsIdle", ""},    {"aiLevel", ""},
    };
    // The names serve the console and the journal file before any data is read; the labels wait
    // for the text table.
    static bool labelled = false;
    // The labels are looked up once, on the first call after the data is loaded.
    if (!labelled && gameDataLoaded()) {
        for (SeriesInfo& s : series) s.label = gameText(std::string("journal.series.") + s.name);
        labelled = true;
    }
    return series;
}

int historySeriesIndex(const std::string& name) {
    const auto& all = historySeries();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (name == all[i].name) return static_cast<int>(i);
    return -1;
}

void History::sample(const GameState& s) {
    if (!recording) return;
    // What the running rooms take; residents eat and breathe besides.
    double energyUse = 0, waterUse = 0, foodUse = 0, airUse = 0;
    int running = 0, idle = 0;
    // Idle rooms are counted whatever their type. Only active rooms of a valid type add to the use
    // figures.
    for (int i = 0; i <= kLastSlot; ++i) {
        const int t = s.slotType[i];
        if (s.slotState[i] == SlotState::Idle) ++idle;
        if (s.slotState[i] != SlotState::Aktiv || t < 0 || t > kLastType) continue;
        ++running;
        energyUse += s.typeEnergyUse[t];
        waterUse += s.typeWaterUse[t] + s.extraWaterDemand;
        foodUse += s.typeFoodUse[t];
        airUse += s.typeAirUse[t];
    }
    // Residents count one unit each in food and air used. With 3 running rooms taking 2 food each,
    // 40 residents and foodProduced 10, the row holds 16 produced and 46 used.
    HistorySample x;
    x.day = s.dayCount;
    // foodProduced is what is left after the rooms took theirs; the rooms' share is added back.
    x.v = {s.trust,
           s.resources,
           s.population,
           s.moralePlus,
           s.moraleMinus,
           s.sickResidents,
           s.prisoners,
           s.strikers,
           s.energyProduced,
           energyUse,
           s.waterProduced,
           waterUse,
           s.foodProduced + foodUse,
           foodUse + s.population,
           s.airProducedDay,
           airUse + s.population,
           double(running),
           double(idle),
           s.aiLevel};
    samples_.push_back(x);
}

std::string saveIdentity(const std::vector<std::string>& saveLines) {
    // FNV-1a over the lines and their ends: cheap, and any changed character changes it.
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 1099511628211ull;
    };
    for (const std::string& line : saveLines) {
        for (unsigned char c : line) mix(c);
        // The line end is mixed in too, so the lines "ab","c" and "a","bc" differ.
        mix('\n');
    }
    char text[17];
    // Always 16 hex digits with leading zeros; the buffer leaves room for the terminator.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}
