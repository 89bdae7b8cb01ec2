/*
 * Loads the game's room records and texts from TOML data files, checks them against each other,
 * and serves the loaded data, texts and number formatting to the rest of the game. loadGameData
 * drives a Loader in a fixed order: the game's rooms, then the picture and sound names they use,
 * then the game's texts with German first, then each mod's rooms and texts on top, then the cross
 * checks. Every fault becomes a DataProblem with file, line and column, and the load carries on.
 * The Loader's Origins remember where each value came from, so later checks can point at the right
 * line. useGameData installs a finished GameData in one process-wide slot, which gameData, the
 * text lookups and the language choice all read from.
 */
#include "record/game_data.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "record/convert.h"
#include "record/data_file_reading.h"
#include "record/platform_io.h"

// The only placeholders a room's text keys may use; check reports any other placeholder found in
// those texts.
const std::array<const char*, 3> kRoomTextParameters = {"sick_residents", "medi_packs", "security_chief"};

namespace {

// A position for a DataProblem; line and column 0 mean the problem concerns a whole file or
// folder.
struct Place {
    std::string file;
    int line = 0, column = 0;
};

// Takes the start of the node's source region, so a problem points at the place where the key or
// value begins.
Place placeOf(const std::string& file, const toml::source_region& src) {
    return {file, static_cast<int>(src.begin.line), static_cast<int>(src.begin.column)};
}

// Where each field of each room was last set, and where each text came from: the checks after
// loading point there.
struct Origins {
    // Filled by readRoom as each field is set and again by readRooms for every field of a game
    // room; check looks here first and falls back to rooms.
    std::map<std::pair<int, std::string>, Place> roomFields;  // (type, field)
    // Where each game room's [room.ID] header is; this is the fallback place for a room field that
    // no file set.
    std::map<int, Place> rooms;
    std::map<std::string, Place> texts;                              // German
    // Filled for every translation read, from the game or a mod; checkTranslations uses it to
    // place keys that German lacks.
    std::map<std::string, std::map<std::string, Place>> translated;  // language -> key -> place
    // Recorded only from the game's own German files; mod German texts and all translations are
    // checked against it, and keys absent here get no placeholder check.
    std::map<std::string, std::vector<std::string>> baseParameters;  // text key -> placeholders of the base text
};

// Holds the state that one load builds up. Its read methods must run with the game's rooms before
// any mod's, and German texts before other languages, because mod rooms look up typeOfId_ and text
// checks look up baseParameters.
class Loader {
public:
    Loader(DataFiles& files, DataLoad& out) : files_(files), out_(out) {}

    // Records a fault and returns; nothing in the Loader aborts the load.
    void problem(const Place& at, std::string message) {
        out_.problems.push_back({at.file, at.line, at.column, std::move(message)});
    }

    // nullopt when the file is missing or broken (a broken one is reported).
    std::optional<toml::table> parse(const std::string& path, bool required) {
        return parseDataFile(files_, path, out_.problems, required);
    }

    void readRooms(const std::string& path, const toml::table& doc, bool mod);
    void readTexts(const std::string& path, const toml::table& doc, bool mod, const std::string& language);
    void check(const std::string& baseRooms);
    // The pictures and sounds the game's own rooms name: what a mod's room may name.
    void noteBaseLooks();
    void checkTranslations(const std::vector<std::string>& baseLanguages);

private:
    // Applies the fields of one [room.ID] table to r; unknown keys and wrongly typed values are
    // reported, and those fields keep their earlier values.
    void readRoom(const std::string& path, const std::string& id, const toml::table& fields, RoomRecord& r);

    DataFiles& files_;
    DataLoad& out_;
    Origins origins_;
    // Maps the id of each room the game's own rooms.toml defines to its type; only non-mod reading
    // fills it, so a mod can change only these rooms.
    std::map<std::string, int> typeOfId_;
};

using Setter = std::function<bool(RoomRecord&, const toml::node&)>;

// Rejects non-integers and values outside ±1e9 and leaves field untouched; e.g. 3000000000 returns
// false, and the caller reports that it must be a whole number.
bool setInt(int& field, const toml::node& v) {
    if (!v.is_integer()) return false;
    const std::int64_t n = *v.value<std::int64_t>();
    if (n < -1000000000 || n > 1000000000) return false;  // what the save file keeps
    field = static_cast<int>(n);
    return true;
}
// Accepts integers as well as floats, since is_number covers both; 5 is stored as 5.0.
bool setNumber(double& field, const toml::node& v) {
    if (!v.is_number()) return false;
    field = *v.value<double>();
    return true;
}
bool setBool(bool& field, const toml::node& v) {
    if (!v.is_boolean()) return false;
    field = *v.value<bool>();
    return true;
}
// Any string is taken, even an empty one; whether the key names an existing text is checked later,
// in check.
bool setKey(std::string& field, const toml::node& v) {
    if (!v.is_string()) return false;
    field = v.as_string()->get();
    return true;
}

// The words a data file writes for each enum value; setNamed matches them exactly, and namesOf
// lists them in this order in messages.
const std::pair<const char*, PictureShade> kShades[] = {
    {"normal", PictureShade::Normal}, {"disabled", PictureShade::Disabled}, {"pressed", PictureShade::Pressed}};
const std::pair<const char*, RoomAnimation> kAnimations[] = {
    {"none", RoomAnimation::None},
    {"fast", RoomAnimation::Fast},
    {"random", RoomAnimation::Random},
    {"slot_counter", RoomAnimation::SlotCounter},
    {"tile_counter", RoomAnimation::TileCounter},
    {"single", RoomAnimation::Single},
    {"by_rules", RoomAnimation::ByRules},
};
const std::pair<const char*, RoomEffects> kEffects[] = {
    {"none", RoomEffects::None},
    {"power_plant", RoomEffects::PowerPlant},
    {"water_works", RoomEffects::WaterWorks},
    {"field", RoomEffects::Field},
    {"garden", RoomEffects::Garden},
    {"tent_camp", RoomEffects::TentCamp},
    {"mine", RoomEffects::Mine},
    {"air_filter", RoomEffects::AirFilter},
    {"workshop", RoomEffects::Workshop},
    {"bathhouse", RoomEffects::Bathhouse},
    {"laboratory", RoomEffects::Laboratory},
    {"power_plant_2", RoomEffects::PowerPlant2},
    {"water_works_2", RoomEffects::WaterWorks2},
    {"air_filter_2", RoomEffects::AirFilter2},
    {"guardhouse", RoomEffects::Guardhouse},
    {"medical_station", RoomEffects::MedicalStation},
    {"rat_catcher", RoomEffects::RatCatcher},
    {"greenhouse", RoomEffects::Greenhouse},
    {"ecto_shield", RoomEffects::EctoShield},
    {"barracks", RoomEffects::Barracks},
};

// A case-sensitive linear match. On a hit it sets field and returns true through the comma
// expression; on a miss field keeps its old value.
template <class E, std::size_t N>
bool setNamed(E& field, const std::pair<const char*, E> (&names)[N], const toml::node& v) {
    if (!v.is_string()) return false;
    for (const auto& [name, value] : names)
        if (v.as_string()->get() == name) return field = value, true;
    return false;
}
// Joins the first members with commas, e.g. kShades gives "normal, disabled, pressed".
template <class E, std::size_t N>
std::string namesOf(const std::pair<const char*, E> (&names)[N]) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + std::string(n.first);
    return out;
}
// "HOLDER:SHADE"
bool setPicture(RoomPicture& field, const toml::node& v) {
    // Splits at the last colon, so a holder may itself contain colons: "a:b:pressed" gives holder
    // "a:b" and shade Pressed. ":normal" (empty holder), "a:" and "a:Normal" (no exact shade
    // match) all fail.
    if (!v.is_string()) return false;
    const std::string& text = v.as_string()->get();
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (const auto& [name, shade] : kShades)
        if (text.compare(colon + 1, std::string::npos, name) == 0) {
            field = {text.substr(0, colon), shade};
            return true;
        }
    return false;
}
// Takes one or two non-empty strings; an empty list, three names or any non-string leaves field as
// it was.
bool setPictureList(std::vector<std::string>& field, const toml::node& v) {
    const toml::array* a = v.as_array();
    if (!a || a->empty() || a->size() > 2) return false;
    std::vector<std::string> holders;
    for (const toml::node& n : *a) {
        if (!n.is_string() || n.as_string()->get().empty()) return false;
        holders.push_back(n.as_string()->get());
    }
    field = std::move(holders);
    return true;
}
// All or nothing: the four pictures are parsed into a local vector and moved into field only after
// every entry has parsed.
bool setFrames(std::vector<RoomPicture>& field, const toml::node& v) {
    const toml::array* a = v.as_array();
    if (!a || a->size() != 4) return false;
    std::vector<RoomPicture> frames(4);
    for (std::size_t k = 0; k < 4; ++k)
        if (!setPicture(frames[k], *a->get(k))) return false;
    field = std::move(frames);
    return true;
}

// One settable key of a room table: set returns false when the value has the wrong kind, and
// expected fills the message. A null expected makes readRoom list enum names instead.
struct Field {
    const char* name;
    const char* expected;  // what the value must be, for the message
    Setter set;
};

// Each of these macros builds a Field whose setter writes member m of RoomRecord; they are
// undefined again after the tables.
#define INT_FIELD(n, m)                                                                        \
    {                                                                                          \
        n, "a whole number", [](RoomRecord& r, const toml::node& v) { return setInt(r.m, v); } \
    }
#define KEY_FIELD(n, m)                                                                              \
    {                                                                                                \
        n, "a text key in quotes", [](RoomRecord& r, const toml::node& v) { return setKey(r.m, v); } \
    }
#define BOOL_FIELD(n, m)                                                                       \
    {                                                                                          \
        n, "true or false", [](RoomRecord& r, const toml::node& v) { return setBool(r.m, v); } \
    }
#define NUM_FIELD(n, m)                                                                     \
    {                                                                                       \
        n, "a number", [](RoomRecord& r, const toml::node& v) { return setNumber(r.m, v); } \
    }

// The keys a [room.ID] table may have apart from use and output, which readRoom handles as
// sub-tables. The vector is built once on the first call, and readRoom finds entries in it by
// linear search.
const std::vector<Field>& roomFields() {
    static const std::vector<Field> fields = {
        INT_FIELD("type", type),
        KEY_FIELD("name", nameKey),
        KEY_FIELD("title", titleKey),
        KEY_FIELD("list_text", listTextKey),
        KEY_FIELD("description", descriptionKey),
        KEY_FIELD("comment", commentKey),
        BOOL_FIELD("researched", researched),
        INT_FIELD("research_day", researchDay),
        INT_FIELD("research_days", researchDays),
        INT_FIELD("research_cost", researchCost),
        INT_FIELD("build_cost", buildCost),
        INT_FIELD("build_days", buildDays),
        INT_FIELD("workers", workers),
        INT_FIELD("iq_needed", iqNeeded),
        INT_FIELD("list_position", listPosition),
        BOOL_FIELD("ai_machine", aiMachine),
        {"animation", nullptr,
         [](RoomRecord& r, const toml::node& v) { return setNamed(r.look.animation, kAnimations, v); }},
        {"pictures", "a list of one or two picture names in quotes",
         [](RoomRecord& r, const toml::node& v) { return setPictureList(r.look.pictures, v); }},
        {"frames", "a list of four pictures \"NAME:normal\", \"NAME:disabled\" or \"NAME:pressed\"",
         [](RoomRecord& r, const toml::node& v) { return setFrames(r.look.frames, v); }},
        {"asleep_picture", "a picture \"NAME:normal\", \"NAME:disabled\" or \"NAME:pressed\"",
         [](RoomRecord& r, const toml::node& v) { return setPicture(r.look.asleep, v); }},
        {"ruin_picture", "a picture \"NAME:normal\", \"NAME:disabled\" or \"NAME:pressed\"",
         [](RoomRecord& r, const toml::node& v) { return setPicture(r.look.ruin, v); }},
        {"effects", nullptr, [](RoomRecord& r, const toml::node& v) { return setNamed(r.look.effects, kEffects, v); }},
        KEY_FIELD("sound", sound),
    };
    return fields;
}
// Keys of the use sub-table; each takes an integer or a float.
const std::vector<Field>& useFields() {
    static const std::vector<Field> fields = {
        NUM_FIELD("energy", use.energy),     NUM_FIELD("water", use.water), NUM_FIELD("food", use.food),
        NUM_FIELD("resource", use.resource), NUM_FIELD("air", use.air),
    };
    return fields;
}
// Keys of the output sub-table, read the same way as use.
const std::vector<Field>& outputFields() {
    static const std::vector<Field> fields = {
        NUM_FIELD("energy", output.energy),
        NUM_FIELD("water", output.water),
        NUM_FIELD("food", output.food),
        NUM_FIELD("air", output.air),
        NUM_FIELD("resource", output.resource),
        NUM_FIELD("morale", output.morale),
        NUM_FIELD("housing", output.housing),
        NUM_FIELD("iq", output.iq),
        NUM_FIELD("health", output.health),
        NUM_FIELD("maintenance", output.maintenance),
        NUM_FIELD("ai", output.ai),
        NUM_FIELD("security", output.security),
    };
    return fields;
}

#undef INT_FIELD
#undef KEY_FIELD
#undef BOOL_FIELD
#undef NUM_FIELD

// Linear search by exact name; nullptr means the key is unknown.
const Field* findField(const std::vector<Field>& fields, const std::string& name) {
    auto it = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return name == f.name; });
    return it != fields.end() ? &*it : nullptr;
}

// Walks every key of the table. A bad key or value is reported and skipped, so the remaining
// fields still apply.
void Loader::readRoom(const std::string& path, const std::string& id, const toml::table& fields, RoomRecord& r) {
    for (auto&& [key, value] : fields) {
        const std::string name(key.str());
        // use and output are nested tables whose keys go through their own field lists; the places
        // of these keys are not recorded in origins_.
        if (name == "use" || name == "output") {
            const auto& sub = name == "use" ? useFields() : outputFields();
            const toml::table* t = value.as_table();
            if (!t) {
                problem(placeOf(path, value.source()),
                        "'" + name + "' of room '" + id + "' must be a table of numbers");
                continue;
            }
            for (auto&& [subKey, subValue] : *t) {
                const std::string subName(subKey.str());
                const Field* f = findField(sub, subName);
                if (!f)
                    problem(placeOf(path, subKey.source()),
                            "unknown field '" + name + "." + subName + "' in room '" + id + "'");
                else if (!f->set(r, subValue))
                    problem(placeOf(path, subValue.source()),
                            "'" + name + "." + subName + "' of room '" + id + "' must be " + f->expected);
            }
            continue;
        }
        // Any key other than use and output goes to roomFields, including type itself, which sets
        // r.type like any other integer.
        const Field* f = findField(roomFields(), name);
        if (!f) {
            problem(placeOf(path, key.source()), "unknown field '" + name + "' in room '" + id + "'");
            continue;
        }
        if (!f->set(r, value)) {
            // Fields with a null expected are the two enum fields: effects lists its names, and
            // any other field lists the animation names.
            const std::string expected = f->expected         ? f->expected
                                         : name == "effects" ? "one of " + namesOf(kEffects)
                                                             : "one of " + namesOf(kAnimations);
            problem(placeOf(path, value.source()), "'" + name + "' of room '" + id + "' must be " + expected);
            continue;
        }
        // A place is recorded only once the record has a type; for a game room, readRooms records
        // every field's place again after the type is known.
        if (r.type >= 0) origins_.roomFields[{r.type, name}] = placeOf(path, value.source());
    }
}

// Only [room.ID] tables are allowed at the top level. A game room is built fresh and stored under
// its type; a mod room must match an id the game defined and is edited in place.
void Loader::readRooms(const std::string& path, const toml::table& doc, bool mod) {
    for (auto&& [key, value] : doc) {
        if (key.str() != "room") {
            problem(placeOf(path, key.source()),
                    "unknown table '" + std::string(key.str()) + "' (rooms.toml holds [room.ID] records)");
            continue;
        }
        const toml::table* rooms = value.as_table();
        if (!rooms) {
            problem(placeOf(path, value.source()), "'room' must hold tables [room.ID]");
            continue;
        }
        for (auto&& [idKey, record] : *rooms) {
            const std::string id(idKey.str());
            // Problems about the whole room, such as a missing type or text key, point at its
            // [room.ID] header.
            const Place at = placeOf(path, idKey.source());
            const toml::table* fields = record.as_table();
            if (!fields) {
                problem(at, "room '" + id + "' must be a table");
                continue;
            }
            if (mod) {
                auto known = typeOfId_.find(id);
                if (known == typeOfId_.end()) {
                    problem(at, "room '" + id +
                                    "' is not defined in the game's data; a mod changes room types but adds none");
                    continue;
                }
                // The mod edits a copy of the game's record, so fields it leaves out keep the
                // game's values.
                RoomRecord changed = out_.data.rooms[known->second];
                readRoom(path, id, *fields, changed);
                // If the mod set type, the copy's type is put back and the mod's value is
                // reported; the record still takes the mod's other fields.
                if (changed.type != known->second) {
                    problem(placeOf(path, (*fields)["type"].node()->source()),
                            "a mod cannot change the type number of room '" + id + "' (" +
                                std::to_string(known->second) + ")");
                    changed.type = known->second;
                }
                out_.data.rooms[known->second] = changed;
                continue;
            }
            RoomRecord r;
            r.id = id;
            readRoom(path, id, *fields, r);
            // The type check comes after readRoom, so faults in the other fields are still
            // reported for a room that lacks a type.
            if (!fields->contains("type")) {
                problem(at, "room '" + id + "' has no 'type'");
                continue;
            }
            if (r.type < 0 || r.type > kLastType) {
                problem(placeOf(path, (*fields)["type"].node()->source()),
                        "'type' of room '" + id + "' must be 0 to " + std::to_string(kLastType));
                continue;
            }
            // A type already taken keeps its first room; e.g. of two rooms with type 3, only the
            // one read first is stored.
            if (!out_.data.rooms[r.type].id.empty()) {
                problem(placeOf(path, (*fields)["type"].node()->source()),
                        "type " + std::to_string(r.type) + " is already room '" + out_.data.rooms[r.type].id + "'");
                continue;
            }
            // A missing text key is reported, but the room is still stored with that key empty;
            // check then skips it.
            for (const char* required : {"name", "title", "list_text", "description", "comment"})
                if (!fields->contains(required)) problem(at, "room '" + id + "' has no '" + required + "'");
            out_.data.rooms[r.type] = r;
            typeOfId_[id] = r.type;
            origins_.rooms[r.type] = at;
            for (auto&& [fieldKey, fieldValue] : *fields)
                origins_.roomFields[{r.type, std::string(fieldKey.str())}] = placeOf(path, fieldValue.source());
        }
    }
}

// Writes placeholders as they appear in a text, e.g. {a, b} gives "{a}, {b}"; an empty list gives
// "none".
std::string namesText(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "{" : ", {") + n + "}";
    return out.empty() ? "none" : out;
}

// Compares without regard to order but still counts repeats: {a, b} matches {b, a}, while {a} does
// not match {a, a}. The parameters are copies, so sorting leaves the caller's lists alone.
bool sameNames(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// Reads one text file into the German table or into the translation table of language, and records
// each key's place.
void Loader::readTexts(const std::string& path, const toml::table& doc, bool mod, const std::string& language) {
    const bool original = language == kOriginalLanguage;
    TextTable& table = original ? out_.data.texts : out_.data.translations[language];
    std::map<std::string, Place>& origins = original ? origins_.texts : origins_.translated[language];
    // Nested tables give dotted keys: [room.power_plant] name = "..." is "room.power_plant.name".
    std::function<void(const toml::table&, const std::string&)> walk = [&](const toml::table& t,
                                                                           const std::string& prefix) {
        for (auto&& [key, value] : t) {
            const std::string name = prefix + std::string(key.str());
            // A sub-table is walked with its name and a dot as the new prefix, so nesting can go
            // to any depth.
            if (const toml::table* sub = value.as_table()) {
                walk(*sub, name + ".");
            } else if (const toml::value<std::string>* text = value.as_string()) {
                const Place at = placeOf(path, key.source());
                // Within the game's own files, a key may be defined once per language. A mod may
                // redefine any key, and the text read last wins.
                if (!mod && origins.count(name)) {
                    const Place& first = origins[name];
                    problem(at, "text '" + name + "' is already defined at " + first.file + ":" +
                                    std::to_string(first.line));
                    continue;
                }
                // The game's German texts set the placeholder list for each key. A mod's German
                // text must keep every placeholder of the game's text and may add more; a
                // translation must use exactly the same set. Keys the game's German texts lack are
                // not compared.
                if (!mod && original)
                    origins_.baseParameters[name] = TextTable::placeholders(text->get());
                else if (auto base = origins_.baseParameters.find(name); base != origins_.baseParameters.end()) {
                    const auto mine = TextTable::placeholders(text->get());
                    if (original) {
                        for (const std::string& p : base->second)
                            if (std::find(mine.begin(), mine.end(), p) == mine.end())
                                problem(at, "text '" + name + "' lacks {" + p + "}, which the game's text has");
                    } else if (!sameNames(mine, base->second)) {
                        problem(at, "text '" + name + "' in '" + language + "' uses " + namesText(mine) +
                                        ", the German text " + namesText(base->second));
                    }
                }
                // The text is stored even when a placeholder problem was reported.
                table.set(name, text->get());
                origins[name] = at;
            } else {
                // Numbers, booleans, arrays and other values are reported and not stored.
                problem(placeOf(path, value.source()), "text '" + name + "' must be a text in quotes");
            }
        }
    };
    walk(doc, "");
}

// Must run after the game's rooms are read and before any mod's, so the lists hold only names the
// game itself uses.
void Loader::noteBaseLooks() {
    GameData& d = out_.data;
    // Adds name unless it is empty or already listed, keeping first-seen order.
    auto once = [](std::vector<std::string>& list, const std::string& name) {
        if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    };
    for (const RoomRecord& r : d.rooms) {
        for (const std::string& p : r.look.pictures) once(d.roomPictures, p);
        for (const RoomPicture& p : r.look.frames) once(d.roomPictures, p.holder);
        once(d.roomPictures, r.look.asleep.holder);
        once(d.roomPictures, r.look.ruin.holder);
        once(d.roomSounds, r.sound);
    }
}

// Every language of the game has the keys of its German texts and no others; a key a mod adds, or a
// language only a mod brings, may stay German in places.
void Loader::checkTranslations(const std::vector<std::string>& baseLanguages) {
    // mine holds every key of the translation table, because readTexts sets the table and the
    // origins together; this lets mine.at find the place of each reported key.
    for (const auto& [language, table] : out_.data.translations) {
        const auto& mine = origins_.translated[language];
        const bool ofTheGame = std::find(baseLanguages.begin(), baseLanguages.end(), language) != baseLanguages.end();
        for (const auto& [key, params] : origins_.baseParameters)
            if (ofTheGame && !table.has(key))
                problem(origins_.texts[key], "text '" + key + "' has no translation in '" + language + "'");
        for (const auto& [key, text] : table.all())
            if (!out_.data.texts.has(key))
                problem(mine.at(key), "text '" + key + "' in '" + language + "' is not a key of the German texts");
    }
}

// Runs after all rooms and texts are read, so it sees the mods' final values. Each type from 0 to
// kLastType must have a room. For each room, text keys must exist and use only
// kRoomTextParameters, pictures and sounds must be ones the game names, the animation must have
// enough pictures, and list positions must be unique.
void Loader::check(const std::string& baseRooms) {
    const GameData& d = out_.data;
    std::map<int, int> typeAtPosition;
    for (int t = 0; t <= kLastType; ++t) {
        const RoomRecord& r = d.rooms[t];
        if (r.id.empty()) {
            problem({baseRooms, 0, 0}, "no room has type " + std::to_string(t));
            continue;
        }
        // Gives the place where this room's field was last set, or the room's header when no file
        // set it.
        auto where = [&](const std::string& field) {
            auto it = origins_.roomFields.find({t, field});
            return it != origins_.roomFields.end() ? it->second : origins_.rooms[t];
        };
        const std::pair<const char*, const std::string*> keys[] = {{"name", &r.nameKey},
                                                                   {"title", &r.titleKey},
                                                                   {"list_text", &r.listTextKey},
                                                                   {"description", &r.descriptionKey},
                                                                   {"comment", &r.commentKey}};
        for (const auto& [field, key] : keys) {
            if (key->empty() && !origins_.roomFields.count({t, field})) continue;  // reported as missing already
            if (!d.texts.has(*key)) {
                problem(where(field), "text key '" + *key + "' of room '" + r.id + "' is not defined");
                continue;
            }
            // The placeholders are taken from the German text, which by now includes any change a
            // mod made.
            for (const std::string& p : TextTable::placeholders(d.texts.text(*key)))
                if (std::find(kRoomTextParameters.begin(), kRoomTextParameters.end(), p) == kRoomTextParameters.end())
                    problem(origins_.texts[*key],
                            "text '" + *key + "' uses {" + p +
                                "}, which a room's text cannot have (it may use {sick_residents}, "
                                "{medi_packs}, {security_chief})");
        }
        // An empty holder means no picture was given and is not checked.
        auto knownPicture = [&](const std::string& field, const std::string& holder) {
            if (!holder.empty() &&
                std::find(d.roomPictures.begin(), d.roomPictures.end(), holder) == d.roomPictures.end())
                problem(where(field), "picture '" + holder + "' of room '" + r.id +
                                          "' is none of the room pictures the game's rooms.toml names");
        };
        for (const std::string& p : r.look.pictures) knownPicture("pictures", p);
        for (const RoomPicture& p : r.look.frames) knownPicture("frames", p.holder);
        knownPicture("asleep_picture", r.look.asleep.holder);
        knownPicture("ruin_picture", r.look.ruin.holder);
        const RoomAnimation anim = r.look.animation;
        // Single shows one picture; None and ByRules need none; every other animation uses two.
        // E.g. Fast with pictures ["a"] is reported as needing 2.
        const std::size_t needed = anim == RoomAnimation::Single                                   ? 1
                                   : anim == RoomAnimation::None || anim == RoomAnimation::ByRules ? 0
                                                                                                   : 2;
        if (r.look.pictures.size() < needed)
            problem(where("animation"), "room '" + r.id + "' needs " + std::to_string(needed) +
                                            " picture(s) in 'pictures' for its animation");
        // noteBaseLooks skipped empty names, so a room whose sound is empty is always reported
        // here.
        if (std::find(d.roomSounds.begin(), d.roomSounds.end(), r.sound) == d.roomSounds.end())
            problem(where("sound"), "sound '" + r.sound + "' of room '" + r.id +
                                        "' is none of the room sounds the game's rooms.toml names");
        // kLeer's room is kept out of the room list: its position must be 0, and it takes no part
        // in the uniqueness check.
        if (t == kLeer) {
            if (r.listPosition != 0) problem(where("list_position"), "the empty room takes no place in the room list");
            continue;
        }
        // A position out of range is reported and the room is left out of the uniqueness check, so
        // no second report follows for it.
        if (r.listPosition < 1 || r.listPosition > kLastType) {
            problem(where("list_position"),
                    "room '" + r.id + "' needs a 'list_position' of 1 to " + std::to_string(kLastType));
            continue;
        }
        // typeAtPosition maps each position to the first type, in type order, that took it; a
        // later type on the same position is reported.
        auto [it, fresh] = typeAtPosition.emplace(r.listPosition, t);
        if (fresh) continue;
        // Named where a mod set it, if one did: the game's own file is the one left alone.
        const int other = it->second;
        const Place mine = where("list_position");
        auto theirs = origins_.roomFields.find({other, "list_position"});
        // E.g. type 2 takes position 5 in a mod, and type 7 has position 5 in the game's file: the
        // problem goes to the mod's line and names room 7.
        const bool blameOther =
            mine.file == baseRooms && theirs != origins_.roomFields.end() && theirs->second.file != baseRooms;
        problem(blameOther ? theirs->second : mine, "list position " + std::to_string(r.listPosition) +
                                                        " is also room '" + d.rooms[blameOther ? t : other].id + "'");
    }
}

// The installed GameData, held in a function-local static; it is null until useGameData first
// runs.
std::unique_ptr<GameData>& loaded() {
    static std::unique_ptr<GameData> data;
    return data;
}

}  // namespace

// Formats the problem as file:line:column: message; problems about a whole file or folder show
// 0:0.
std::string DataProblem::text() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

// Returns the data along with every problem found; installing it is left to useGameData. A missing
// rooms.toml, text folder or mod folder is recorded as a problem, not thrown.
DataLoad loadGameData(DataFiles& files, const std::string& baseFolder, const std::vector<std::string>& modFolders) {
    DataLoad out;
    Loader loader(files, out);
    const std::string baseRooms = baseFolder + "/rooms.toml";
    if (auto doc = loader.parse(baseRooms, true)) loader.readRooms(baseRooms, *doc, false);
    // This runs right after the game's rooms and before any mod, so mods are held to the game's
    // own picture and sound names.
    loader.noteBaseLooks();
    // German first: the other languages are checked against its keys.
    std::vector<std::string> languages = {kOriginalLanguage};
    // Listing subfolders needs DataFolders; with any other DataFiles no translation folders are
    // found, and only German is read.
    DataFolders* folders = dynamic_cast<DataFolders*>(&files);
    for (const std::string& folder : folders ? folders->foldersIn(baseFolder + "/texts") : std::vector<std::string>{})
        if (folder != kOriginalLanguage && folder != kPseudoLanguage) languages.push_back(folder);
    for (const std::string& language : languages) {
        const std::string baseTexts = baseFolder + "/texts/" + language;
        const std::vector<std::string> textFiles = files.filesIn(baseTexts, ".toml");
        if (textFiles.empty()) loader.problem({baseTexts, 0, 0}, "no text files (*.toml) in the folder");
        for (const std::string& file : textFiles)
            if (auto doc = loader.parse(file, true)) loader.readTexts(file, *doc, false, language);
    }
    for (const std::string& mod : modFolders) {
        if (!files.isFolder(mod)) {
            loader.problem({mod, 0, 0}, "mod folder not found");
            continue;
        }
        const std::string rooms = mod + "/rooms.toml";
        // A mod's texts: one file texts/LANG.toml, or a folder texts/LANG/ of files as the game has;
        // German first, so that a key it adds is known to its translations.
        std::vector<std::pair<std::string, std::string>> texts;  // (language, file)
        std::vector<std::string> modLanguages = {kOriginalLanguage};
        for (const std::string& file : files.filesIn(mod + "/texts", ".toml")) {
            // The language is the part between "/texts/" (7 characters) and ".toml" (5): for mod
            // "m", "m/texts/en.toml" has 15 characters, so substr(8, 2) gives "en".
            const std::string language = file.substr(mod.size() + 7, file.size() - mod.size() - 12);
            if (std::find(modLanguages.begin(), modLanguages.end(), language) == modLanguages.end())
                modLanguages.push_back(language);
        }
        for (const std::string& folder : folders ? folders->foldersIn(mod + "/texts") : std::vector<std::string>{})
            if (std::find(modLanguages.begin(), modLanguages.end(), folder) == modLanguages.end())
                modLanguages.push_back(folder);
        for (const std::string& language : modLanguages) {
            const std::string single = mod + "/texts/" + language + ".toml";
            // readText serves as an existence check here: a texts/LANG.toml is used when it can be
            // read.
            if (files.readText(single, kMaxDataFileBytes)) texts.emplace_back(language, single);
            for (const std::string& file : files.filesIn(mod + "/texts/" + language, ".toml"))
                texts.emplace_back(language, file);
        }
        // A mod needs rooms.toml or at least one text file; with neither, it is reported and
        // skipped.
        if (!files.readText(rooms, kMaxDataFileBytes) && texts.empty()) {
            loader.problem({mod, 0, 0}, "mod folder holds neither rooms.toml nor texts/de.toml nor texts/de/*.toml");
            continue;
        }
        // parse is called with required false, so a mod without rooms.toml gets no problem for it.
        if (auto roomDoc = loader.parse(rooms, false)) loader.readRooms(rooms, *roomDoc, true);
        for (const auto& [language, file] : texts)
            if (language == kPseudoLanguage)
                loader.problem({file, 0, 0}, "'" + kPseudoLanguage + "' is made by the game, not read");
            else if (auto textDoc = loader.parse(file, false))
                loader.readTexts(file, *textDoc, true, language);
    }
    // Events and story are read before check, and protocols after it. checkTranslations runs last
    // and is given the game's own languages, so it can tell them from languages that only a mod
    // brings.
    readEventData(files, baseFolder + "/events.toml", out.data.texts, out.data.events, out.problems);
    loadStoryData(files, baseFolder + "/story.toml", out.data, out.problems);
    loader.check(baseRooms);
    readProtocols(files, baseFolder + "/protocols.toml", out.data.texts, out.data.protocols, out.problems);
    loader.checkTranslations(languages);
    return out;
}

// Four explicit frames win. Otherwise the frames come from pictures: Fast with ["a", "b"] gives
// a:disabled, a:pressed, a:normal, b:normal, and with only "a" the fourth is a:normal too, since
// back() is front(). Single repeats the first picture at Normal; None, ByRules or an empty list
// give four empty pictures.
std::array<RoomPicture, 4> RoomRecord::framePictures() const {
    std::array<RoomPicture, 4> out{};
    if (look.frames.size() == 4) {
        std::copy(look.frames.begin(), look.frames.end(), out.begin());
        return out;
    }
    if (look.pictures.empty() || look.animation == RoomAnimation::None || look.animation == RoomAnimation::ByRules)
        return out;
    const std::string& first = look.pictures.front();
    if (look.animation == RoomAnimation::Single) {
        out.fill({first, PictureShade::Normal});
        return out;
    }
    const std::string& second = look.pictures.back();
    return {RoomPicture{first, PictureShade::Disabled}, RoomPicture{first, PictureShade::Pressed},
            RoomPicture{first, PictureShade::Normal}, RoomPicture{second, PictureShade::Normal}};
}

// An explicit asleep picture wins. Otherwise it is the last of pictures at Disabled, or an empty
// picture when the animation shows none.
RoomPicture RoomRecord::asleepPicture() const {
    if (!look.asleep.holder.empty()) return look.asleep;
    if (look.pictures.empty() || look.animation == RoomAnimation::None || look.animation == RoomAnimation::ByRules)
        return {};
    return {look.pictures.back(), PictureShade::Disabled};
}

// Works like asleepPicture, but the fallback shade is Pressed.
RoomPicture RoomRecord::ruinPicture() const {
    if (!look.ruin.holder.empty()) return look.ruin;
    if (look.pictures.empty() || look.animation == RoomAnimation::None || look.animation == RoomAnimation::ByRules)
        return {};
    return {look.pictures.back(), PictureShade::Pressed};
}

namespace {
// Counts installs by useGameData; a caller that keeps the value it saw can compare it with
// gameDataGeneration to tell the data was replaced.
int generation = 0;
}

// Replaces any earlier data; pointers that lastingGameText returned into the old data end with it.
void useGameData(GameData data) {
    loaded() = std::make_unique<GameData>(std::move(data));
    ++generation;
}

int gameDataGeneration() { return generation; }

bool gameDataLoaded() { return loaded() != nullptr; }

// Throws std::logic_error when called before useGameData.
const GameData& gameData() {
    if (!loaded()) throw std::logic_error("the game's data files were not loaded before the game was made");
    return *loaded();
}

namespace {

// German until useLanguage picks another; it is kept apart from GameData, so replacing the data
// keeps the choice.
std::string& currentLanguage() {
    static std::string language = kOriginalLanguage;
    return language;
}

// The raw text of a key in a language, before its values are filled in.
std::string rawText(const std::string& language, const std::string& key) {
    // The pseudo language wraps the German text with pseudoText only when the key exists; any
    // other language falls back to German for keys it lacks.
    const GameData& data = gameData();
    if (language == kPseudoLanguage)
        return data.texts.has(key) ? pseudoText(data.texts.text(key)) : data.texts.text(key);
    if (language != kOriginalLanguage) {
        auto table = data.translations.find(language);
        if (table != data.translations.end() && table->second.has(key)) return table->second.text(key);
    }
    return data.texts.text(key);
}

}  // namespace

// Accepts German, the pseudo language, or a translation in the installed data; anything else
// returns false and leaves the language as it was.
bool useLanguage(const std::string& language) {
    const std::vector<std::string> known = textLanguages();
    if (language != kPseudoLanguage && std::find(known.begin(), known.end(), language) == known.end()) return false;
    currentLanguage() = language;
    return true;
}

const std::string& activeLanguage() { return currentLanguage(); }

// German first, then the language of each translation; before any data is loaded, only German.
std::vector<std::string> textLanguages() {
    std::vector<std::string> out = {kOriginalLanguage};
    if (gameDataLoaded())
        for (const auto& [language, table] : gameData().translations) out.push_back(language);
    return out;
}

// Returns the first locale whose prefix of lowercase letters is a known language. E.g. ["C",
// "fr_FR", "en_GB.UTF-8"] with en known and fr not: "C" gives an empty prefix and is skipped, "fr"
// is unknown, and "en" is returned. With no match, the result is German.
std::string languageForLocales(const std::vector<std::string>& locales) {
    const std::vector<std::string> known = textLanguages();
    for (const std::string& locale : locales) {
        // "en_GB.UTF-8", "en-US", "en": the letters before the region
        std::size_t end = 0;
        while (end < locale.size() && locale[end] >= 'a' && locale[end] <= 'z') ++end;
        const std::string language = locale.substr(0, end);
        if (language.empty()) continue;
        if (std::find(known.begin(), known.end(), language) != known.end()) return language;
    }
    return kOriginalLanguage;
}

// Lengthens a text by about 40 % of its character count, counting UTF-8 characters rather than
// bytes. E.g. for 50 characters, wanted = (100 + 4) / 5 = 20, which gives 11 tildes; with "[!! ",
// the space and " !!]" that adds 20 characters.
std::string pseudoText(const std::string& text) {
    std::size_t chars = 0;
    for (char c : text)
        if (!isContinuationByte(c)) ++chars;
    // "[!! " and " !!]" are 8 of the 40 %; tildes make up the rest, at least one.
    const std::size_t wanted = (chars * 2 + 4) / 5;
    return "[!! " + text + " " + std::string(wanted > 9 ? wanted - 9 : 1, '~') + " !!]";
}

// German is formatted straight from the loaded table. Any other language puts its raw text, after
// fallback and pseudo handling, into a one-entry table, so it is formatted the same way.
std::string languageText(const std::string& language, const std::string& key, const TextTable::Parameters& values) {
    if (language == kOriginalLanguage) return gameData().texts.format(key, values);
    TextTable one;
    one.set(key, rawText(language, key));
    return one.format(key, values);
}

std::string gameText(const std::string& key) { return rawText(currentLanguage(), key); }

// Returns a pointer into the installed data, valid until useGameData replaces it. The pseudo
// language has no translation table, so it gets the German text unchanged; an unknown key gives an
// empty string.
const char* lastingGameText(const std::string& key) {
    const GameData& data = gameData();
    auto table = data.translations.find(currentLanguage());
    if (table != data.translations.end()) {
        auto it = table->second.all().find(key);
        if (it != table->second.all().end()) return it->second.c_str();
    }
    auto it = data.texts.all().find(key);
    return it != data.texts.all().end() ? it->second.c_str() : "";
}

std::string gameText(const std::string& key, const TextTable::Parameters& values) {
    return languageText(currentLanguage(), key, values);
}

// Adds the count as {n}, formatted for the current language. It picks key.one for exactly 1 and
// key.other for anything else, including 0 and negatives: count 3 with key "x" formats "x.other"
// with n = "3".
std::string gameCountText(const std::string& key, long long count, const TextTable::Parameters& values) {
    TextTable::Parameters all = values;
    all.emplace_back("n", gameWholeNumber(count));
    return gameText(key + (count == 1 ? ".one" : ".other"), all);
}

namespace {

// German marks decimals with a comma and thousands with a point; English (and the test language, so
// that its figures read as the original's) the other way round.
bool decimalComma() { return currentLanguage() == kOriginalLanguage || currentLanguage() == kPseudoLanguage; }

}  // namespace

// Non-finite values show as 0, and decimals is held to 0..9. E.g. 1234567.5 with 1 decimal gives
// "1.234.567,5" in German and "1,234,567.5" in English.
std::string gameNumber(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 9), value);
    std::string out = buf;
    // A value that rounds to zero loses its minus: -0.001 with 2 decimals prints "-0.00" and
    // becomes "0.00".
    if (out == "-0" || out.find_first_not_of("-0.") == std::string::npos) out.erase(0, out[0] == '-' ? 1 : 0);
    const std::size_t point = out.find('.');
    std::string whole = out.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : out.substr(point + 1);
    const bool negative = !whole.empty() && whole[0] == '-';
    if (negative) whole.erase(0, 1);
    const char group = decimalComma() ? '.' : ',';
    // Separators go in from the right every three digits; the sign was taken off first, so it is
    // not counted as a digit.
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<std::size_t>(at), 1, group);
    return (negative ? "-" : "") + whole +
           (fraction.empty() ? "" : std::string(1, decimalComma() ? ',' : '.') + fraction);
}

// Formats through gameNumber with no decimals, so whole numbers get the same grouping and minus
// handling.
std::string gameWholeNumber(long long value) { return gameNumber(static_cast<double>(value), 0); }
