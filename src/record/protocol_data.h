#pragma once
// The commander's emergency protocols behind the administration console, as read from
// data/protocols.toml: one row per protocol with its save keyword, price, condition, effects in
// order, and the keys of its texts. The game runs a row step by step; what cannot be a row is a
// named effect the game itself provides.
#include <array>
#include <optional>
#include <string>
#include <vector>

class DataFiles;
class TextTable;
struct DataProblem;

// The eight protocols the console's buttons offer; the save file keeps their keywords.
enum class Protocol { Seal, Unseal, Amnesty, Party, Strike, Fire, Medic, Resource };
constexpr std::size_t kProtocolCount = 8;

// What the game checks before a protocol runs.
enum class ProtocolCondition {
    ResourcesCoverCost,  // the resources reach the price
    MarkedRoomBurning,   // the marked room is on fire
    EmergencyResources,  // at least one emergency resource is stored
    AmnestyLeft,         // an amnesty is left
};

// Effects that are game code, not numbers.
enum class NamedEffect {
    Pay,                   // resources minus the price
    TreatSick,             // as many sick residents treated as there are Medi-Packs
    ExtinguishMarkedRoom,  // the marked room's fire is out
    ShowAnswerScreen,      // the screen opens afresh with only "Ok"
    DrawRumours,           // one random draw: does the bribe get about?
};

// Steps marked with a `when` run only if the draw of DrawRumours went that way.
enum class StepWhen { Always, Rumours, NoRumours };

struct ProtocolStep {
    enum class Kind { Named, Add, Set, Trust, Sound, ChannelSound, Text } kind = Kind::Named;
    StepWhen when = StepWhen::Always;
    NamedEffect effect = NamedEffect::Pay;
    std::string field;        // Add, Set: a field of the game record ("moraleMinus")
    double amount = 0;        // Add: the amount, Set: the value, Trust: the change of trust
    std::string amountField;  // Add: the amount is this field's value instead
    std::string key;          // Text: the text key; Trust: the cause's text key; sounds: the cue
};

struct ProtocolRecord {
    std::string id;          // the row's name in the file ("medic")
    std::string keyword;     // the save file's name for it ("MEDIC")
    std::string captionKey;  // the confirm button's caption
    int cost = 0;            // the price in resources
    std::string costField;   // the price is this field's value instead ("partyCost")
    std::optional<ProtocolCondition> require;
    std::string refusalKey;            // the text when the condition fails
    bool refusalKeepsButtons = false;  // the player may try again or cancel; else only "Ok" remains
    std::vector<ProtocolStep> effects;
};

struct ProtocolTable {
    std::array<ProtocolRecord, kProtocolCount> rows;  // by Protocol
    const ProtocolRecord& operator[](Protocol p) const { return rows[static_cast<std::size_t>(p)]; }
    // The row of a save keyword, or nullptr.
    const ProtocolRecord* byKeyword(const std::string& keyword) const;
};

// The values every protocol text may use, beside {br}.
extern const std::array<const char*, 3> kProtocolTextParameters;

// Reads the protocols from `path` into `table`; each problem is added with its place. `texts` must
// be complete (with mods): every text key of a row is checked against it.
void readProtocols(DataFiles& files, const std::string& path, const TextTable& texts, ProtocolTable& table,
                   std::vector<DataProblem>& problems);
