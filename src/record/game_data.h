#pragma once
// The game's content as loaded from its data files (rooms.toml, texts/LANG/*.toml) and from mods that
// change it record by record, field by field. Loading checks everything and names each problem
// with file, line and column; a game starts only from data without problems.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "record/event_data.h"
#include "record/identities.h"
#include "record/protocol_data.h"
#include "record/story_data.h"
#include "record/text_table.h"

class DataFiles;

// How a room's picture is shaded: the three pictures a holder keeps (as the window's PicKind).
enum class PictureShade : std::uint8_t { None, Normal, Disabled, Pressed };
struct RoomPicture {
    std::string holder;
    PictureShade shade = PictureShade::None;
};
// How a working room's picture moves: which frame counter picks its four frames.
enum class RoomAnimation : std::uint8_t { None, Fast, Random, SlotCounter, TileCounter, Single, ByRules };
// What is drawn over a room's picture (smoke, trails, lights); each set is named after the room
// that first had it.
enum class RoomEffects : std::uint8_t {
    None,
    PowerPlant,
    WaterWorks,
    Field,
    Garden,
    TentCamp,
    Mine,
    AirFilter,
    Workshop,
    Bathhouse,
    Laboratory,
    PowerPlant2,
    WaterWorks2,
    AirFilter2,
    Guardhouse,
    MedicalStation,
    RatCatcher,
    Greenhouse,
    EctoShield,
    Barracks,
};

// Data files that can also name the folders in a folder: the languages of the texts. A DataFiles
// without this gives the German texts only.
class DataFolders {
public:
    virtual ~DataFolders() = default;
    // The names (not paths) of the folders directly in `folder`, sorted; none when it is missing.
    virtual std::vector<std::string> foldersIn(const std::string& folder) = 0;
};

// One room type. The text fields hold keys into the text table.
struct RoomRecord {
    std::string id;  // stable name for mods ("power_plant")
    int type = -1;   // its number in the save file and the slot arrays
    std::string nameKey, titleKey, listTextKey, descriptionKey, commentKey;
    bool researched = false;  // ready to build from the start; else it waits for research
    int researchDay = 0, researchDays = 0, researchCost = 0;
    int buildCost = 0, buildDays = 0, workers = 0, iqNeeded = 0;
    int listPosition = 0;    // place in the room list from the top, 1..34; 0: not in the list
    bool aiMachine = false;  // runs on the facility AI: it orders, wakes and repairs these itself
    // Per day of a running room.
    struct Use {
        double energy = 0, water = 0, food = 0, resource = 0, air = 0;
    } use;
    struct Output {
        double energy = 0, water = 0, food = 0, air = 0, resource = 0, morale = 0, housing = 0, iq = 0, health = 0,
               maintenance = 0, ai = 0, security = 0;
    } output;
    // Looks. `pictures` names one or two holders; the frames and the asleep and ruined pictures
    // follow from them unless the record names them itself.
    struct Look {
        RoomAnimation animation = RoomAnimation::None;
        std::vector<std::string> pictures;
        std::vector<RoomPicture> frames;  // four, or none: from `pictures`
        RoomPicture asleep, ruin;         // holder empty: from `pictures`
        RoomEffects effects = RoomEffects::None;
    } look;
    std::string sound;  // the room's numbered sound cue: heard when it runs and when it starts

    // The picture of each of the four frames of a working room, asleep or idle, destroyed.
    std::array<RoomPicture, 4> framePictures() const;
    RoomPicture asleepPicture() const;
    RoomPicture ruinPicture() const;
};

struct GameData {
    std::array<RoomRecord, kTypeCount> rooms;  // by type number
    // The room pictures and sounds the game's own rooms.toml names, each once, in type order: the
    // window keeps a picture holder for each, and a mod's room may name only these.
    std::vector<std::string> roomPictures, roomSounds;
    TextTable texts;                                // German, the original: every key the game has
    std::map<std::string, TextTable> translations;  // by language ("en"): the same keys in that language
    EventTable events;
    StoryData story;
    ProtocolTable protocols;
};

// German is the original; every other language is a translation of its keys.
inline const std::string kOriginalLanguage = "de";
// A language for tests only: every German text in brackets and 40 % longer, so a text that does not
// come from the table stands out.
inline const std::string kPseudoLanguage = "pseudo";

struct DataProblem {
    std::string file;
    int line = 0, column = 0;  // 0 when the problem concerns the file as a whole
    std::string message;
    // "FILE:LINE:COLUMN: message"
    std::string text() const;
};

struct DataLoad {
    GameData data;
    std::vector<DataProblem> problems;  // in the order the files were read
};

// Reads baseFolder/rooms.toml and every baseFolder/texts/LANG/*.toml for each language folder, then
// each mod folder's files of the same names (and single files texts/LANG.toml) over them, and checks
// the result: a translation must have every German key, no other, with the same {names}.
DataLoad loadGameData(DataFiles& files, const std::string& baseFolder, const std::vector<std::string>& modFolders);

// The parameters every room text may use.
extern const std::array<const char*, 3> kRoomTextParameters;

// The data the running program plays with: set once at start, before any game is made.
void useGameData(GameData data);
bool gameDataLoaded();
// Counts the calls of useGameData: what is worked out from the data once knows when to redo it.
int gameDataGeneration();
const GameData& gameData();  // throws std::logic_error before useGameData

// The language gameText speaks: "de" (the start), a loaded translation, or kPseudoLanguage. Any
// other language is refused (false) and the language stays as it was.
bool useLanguage(const std::string& language);
const std::string& activeLanguage();
// "de" first, then the loaded translations by name.
std::vector<std::string> textLanguages();
// The language of the first of these locale names ("en_GB.UTF-8", "de-AT") that the game has a
// table for; German when none has.
std::string languageForLocales(const std::vector<std::string>& locales);
// The text in 40 % more room, in brackets, its {names} intact.
std::string pseudoText(const std::string& text);

// The text of a key in a given language, German where that language lacks the key.
std::string languageText(const std::string& language, const std::string& key, const TextTable::Parameters& values);

// The text of a key as the player reads it, in the active language, with each {name} of `values` filled in. Every
// sentence the game shows comes from here; the key names its topic ("mail.shortage.body").
std::string gameText(const std::string& key);
std::string gameText(const std::string& key, const TextTable::Parameters& values);
// The same text kept by pointer (the trust journal's causes): it lives as long as the loaded data.
const char* lastingGameText(const std::string& key);
// A text that names a count: the key's ".one" text for 1, else its ".other" text, with {n} the count
// in the active language's figures ("1 Tag", "2 Tage"; "1 day", "2 days").
std::string gameCountText(const std::string& key, long long count, const TextTable::Parameters& values = {});
// Figures as the active language writes them: a decimal comma in German, a point in English; whole
// numbers grouped by thousands with "." in German and "," in English.
std::string gameNumber(double value, int decimals);
std::string gameWholeNumber(long long value);
