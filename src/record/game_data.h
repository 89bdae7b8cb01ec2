#pragma once
// The game's content as loaded from its data files (rooms.toml, texts/de/*.toml) and from mods that
// change it record by record, field by field. Loading checks everything and names each problem
// with file, line and column; a game starts only from data without problems.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "record/event_data.h"
#include "record/identities.h"
#include "record/story_data.h"
#include "record/protocol_data.h"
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
    TextTable texts;
    EventTable events;
    StoryData story;
    ProtocolTable protocols;
};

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

// Reads baseFolder/rooms.toml and every baseFolder/texts/de/*.toml, then each mod folder's files of
// the same names (and a single texts/de.toml) over them, and checks the result.
DataLoad loadGameData(DataFiles& files, const std::string& baseFolder, const std::vector<std::string>& modFolders);

// The parameters every room text may use.
extern const std::array<const char*, 3> kRoomTextParameters;

// The data the running program plays with: set once at start, before any game is made.
void useGameData(GameData data);
bool gameDataLoaded();
// Counts the calls of useGameData: what is worked out from the data once knows when to redo it.
int gameDataGeneration();
const GameData& gameData();  // throws std::logic_error before useGameData

// The text of a key as the player reads it, with each {name} of `values` filled in. Every sentence
// the game shows comes from here; the key names its topic ("mail.shortage.body").
std::string gameText(const std::string& key);
std::string gameText(const std::string& key, const TextTable::Parameters& values);
// The same text kept by pointer (the trust journal's causes): it lives as long as the loaded data.
const char* lastingGameText(const std::string& key);
