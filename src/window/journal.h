#pragma once
// What the player can read again and look back on: every message of the game in a bounded
// journal, and one sample of the facility's figures per day. Both only watch the record; neither
// is part of the save file's 360 lines (the window keeps them in a file of their own).
#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "window/trust_ledger.h"

struct GameState;

enum class EntryKind { Mail, Ai, Ticker, Trust, Ending };
constexpr int kEntryKindCount = 5;
// The short name the console prints and the side file stores: "mail", "ai", "ticker", "trust", "ende".
const char* entryKindName(EntryKind k);
// False when the name is none of those.
bool entryKindFromName(const std::string& name, EntryKind& k);

struct JournalEntry {
    int day = 0;  // dayCount when it happened
    EntryKind kind = EntryKind::Ticker;
    int sender = 0;       // mails: the department head (0 for the AI)
    std::string subject;  // mails: the subject; trust: the cause
    std::string body;     // the whole text
    double amount = 0;    // trust: the change
};

// "Vertrauen -1: cause", the text of a trust entry.
std::string trustText(double amount, const std::string& cause);

// The newest kLimit entries, oldest first.
class Journal {
public:
    static constexpr std::size_t kLimit = 5000;
    bool recording = true;  // off only to show that recording changes nothing

    void add(JournalEntry e);
    // A change of trust. Small steps of one cause on one day (the panel's morale bonus comes
    // many times a day) add up in one entry instead of crowding out the mails.
    void addTrust(int day, double amount, const std::string& cause);
    const std::deque<JournalEntry>& entries() const { return entries_; }
    void clear();
    // Every trust change summed per cause and year, for the whole game (the entries are bounded).
    TrustLedger ledger;

    // Ticker lines: newsText is filled in many places and eaten from the front; whatever was
    // added since the last look becomes an entry. Called just before the ticker takes a character.
    void watchNews(const std::string& newsText, int day);
    // The ticker took the first n bytes.
    void newsTaken(const std::string& newsTextAfter) { lastNews_ = newsTextAfter; }

    // The text the message screen shows now ("" while it is closed or asks a question): one not
    // kept yet becomes an AI entry, and one that grows while the screen stays open (the boot lines)
    // stays one entry.
    void watchScreen(const std::string& text, int day);
    // The screen shows a text its maker has kept already (a mail, with sender and subject).
    void screenKept(const std::string& text) { lastScreen_ = text; }

private:
    std::deque<JournalEntry> entries_;
    std::string lastNews_;
    std::string lastScreen_;
};

constexpr int kSeriesCount = 19;

// The facility's figures at the end of one day.
struct HistorySample {
    int day = 0;
    std::array<double, kSeriesCount> v{};  // by series, in the order of historySeries()
};

struct SeriesInfo {
    const char* name;   // the console's name
    std::string label;  // the label of the charts, from the text table once the data is loaded
};
// The recorded series: trust, resources, headcount, moralePlus, moraleMinus, sick, prisoners,
// strikers, then produced and used of energy, water, food and air, running and idle rooms, aiLevel.
const std::vector<SeriesInfo>& historySeries();
// The series' index, or -1.
int historySeriesIndex(const std::string& name);

class History {
public:
    bool recording = true;
    void sample(const GameState& s);
    void add(const HistorySample& x) { samples_.push_back(x); }
    const std::vector<HistorySample>& samples() const { return samples_; }
    void clear() { samples_.clear(); }

private:
    std::vector<HistorySample> samples_;  // 30 years are about 11,000 samples of 160 bytes
};

// A short fingerprint of a save file's lines. The side file keeps it, so that one left by another
// game (a save copied in, an older backup restored) is not shown as the history of this one.
std::string saveIdentity(const std::vector<std::string>& saveLines);

// Where journal and history are kept between sessions: a file of its own for every save, named
// with the save's identity and written before the save itself, so that a save and its journal stay
// a pair through a crash between the two, and a backup or a restored save finds its own. The
// window supplies it.
class JournalStore {
public:
    virtual ~JournalStore() = default;
    // Before the save file is written; `identity` is saveIdentity() of the lines about to be
    // written. False (with the reason in `said`) leaves every journal as it was; true may still
    // leave in `said` what the player should know (the save folder had to be made again).
    virtual bool save(const std::string& saveFile, const std::string& identity, const Journal& j, const History& h,
                      std::string* said) = 0;
    // Fills both when there is a journal of the save whose lines have this identity, or leaves
    // them empty and returns what the start screen should say about it.
    virtual std::string load(const std::string& saveFile, const std::string& identity, Journal& j, History& h) = 0;
    // Removes the journals that belong neither to the save file in place nor to a backup of it
    // (after the game has ended, the ended game's).
    virtual void prune(const std::string& saveFile) = 0;
};
