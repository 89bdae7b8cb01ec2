/*
 * Reads story.toml into GameData's story lists: four row sections plus the lonely_line rows.
 * StoryReader walks each top-level key and hands every row to readRow. readRow parses each field,
 * then calls complete to check the fields that the row's timing and effects require. A row is kept
 * only if neither step added a problem. Each problem is recorded with its line and column and
 * reading carries on, so one pass reports every fault. Text keys and room ids are checked against
 * the texts and rooms already held in GameData.
 */
#include "record/story_data.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "record/data_file_reading.h"
#include "record/game_data.h"
#include "record/identities.h"
#include "record/platform_io.h"

namespace {

// A 'page' value must lie from 0 to this.
constexpr int kLastPage = 7;  // the introduction's pages

// Maps the file's effect words to StoryEffect. std::map keeps them sorted, so listOf names them
// alphabetically in messages.
const std::map<std::string, StoryEffect>& effectNames() {
    static const std::map<std::string, StoryEffect> names = {
        {"mail", StoryEffect::Mail},
        {"skip_day", StoryEffect::SkipDay},
        {"ai_page", StoryEffect::AiPage},
        {"screen_text", StoryEffect::ScreenText},
        {"screen_append", StoryEffect::ScreenAppend},
        {"frame", StoryEffect::Frame},
        {"clear_drawings", StoryEffect::ClearDrawings},
        {"pause", StoryEffect::Pause},
        {"logo_on", StoryEffect::LogoOn},
        {"logo_off", StoryEffect::LogoOff},
        {"ai_button_on", StoryEffect::AiButtonOn},
        {"close_button_on", StoryEffect::CloseButtonOn},
        {"boot_screen_on", StoryEffect::BootScreenOn},
        {"boot_screen_ready", StoryEffect::BootScreenReady},
        {"open_room_list", StoryEffect::OpenRoomList},
        {"end_rebellion", StoryEffect::EndRebellion},
        {"open_research", StoryEffect::OpenResearch},
        {"withdraw_research", StoryEffect::WithdrawResearch},
        {"chain_explosion_mail", StoryEffect::ChainExplosionMail},
    };
    return names;
}

// Asked for while other files' statics start (the tests load the data then): built on first use.
const std::map<std::string, StoryAnchor>& anchorNames() {
    static const std::map<std::string, StoryAnchor> names = {
        {"ai_killed_day", StoryAnchor::AiKilledDay},
        {"chain_explosion_day", StoryAnchor::ChainExplosionDay},
        {"research_day", StoryAnchor::ResearchDay},
    };
    return names;
}

// Maps the file's sender words to the sender numbers stored in StoryRow::sender.
const std::map<std::string, int>& senderNames() {
    static const std::map<std::string, int> names = {
        {"ai", kAiSender},      {"spokeswoman", kIlkaDorn}, {"technician", kRikPalmer}, {"security_chief", kOlafSteen},
        {"doctor", kDrMeiSoto},
    };
    return names;
}

// The four lists and whether their rows are counted by day or by attack.
struct Section {
    const char* name;
    // The StoryData member that the section's rows are appended to, so one loop serves all four
    // lists.
    std::vector<StoryRow> StoryData::*rows;
    // When true, rows take 'attack' and refuse 'day', 'from_day' and 'after'.
    bool byAttack;
};
const std::array<Section, 4> kSections = {{
    {"introduction", &StoryData::introduction, false},
    {"research", &StoryData::research, false},
    {"day", &StoryData::days, false},
    {"ecto_attack", &StoryData::ectoAttacks, true},
}};

template <typename Names>
std::string listOf(const Names& names) {
    std::string out;
    // Joins the keys with ", ": keys a and b give "a, b", and an empty map gives an empty string.
    for (const auto& [name, value] : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

class StoryReader {
public:
    StoryReader(const std::string& path, GameData& data, std::vector<DataProblem>& problems)
        : path_(path), data_(data), problems_(problems) {}

    // The position is the start of the source region toml++ records for the node.
    void problem(const toml::source_region& at, std::string message) {
        problems_.push_back(
            {path_, static_cast<int>(at.begin.line), static_cast<int>(at.begin.column), std::move(message)});
    }

    void read(const toml::table& doc) {
        for (auto&& [key, value] : doc) {
            const std::string name(key.str());
            // lonely_line rows have their own fields, so they bypass the section table.
            if (name == "lonely_line") {
                readLonelyLines(value);
                continue;
            }
            auto section =
                std::find_if(kSections.begin(), kSections.end(), [&](const Section& s) { return name == s.name; });
            if (section == kSections.end()) {
                problem(key.source(), "unknown section '" + name +
                                          "' (story.toml holds [[introduction]], [[research]], [[day]], "
                                          "[[ecto_attack]] and [[lonely_line]] rows)");
                continue;
            }
            const toml::array* rows = value.as_array();
            // An array holding anything but tables is refused whole, and none of its rows are
            // read.
            if (!rows || !rows->is_array_of_tables()) {
                problem(value.source(), "'" + name + "' must be a list of rows [[" + name + "]]");
                continue;
            }
            for (const toml::node& row : *rows) {
                StoryRow r;
                // as_table cannot be null here, because the array was checked to hold only tables.
                // Only rows whose reading added no problem are appended.
                if (readRow(*row.as_table(), *section, r)) (data_.story.*(section->rows)).push_back(std::move(r));
            }
        }
    }

private:
    void readLonelyLines(const toml::node& value) {
        const toml::array* rows = value.as_array();
        if (!rows || !rows->is_array_of_tables()) {
            problem(value.source(), "'lonely_line' must be a list of rows [[lonely_line]]");
            return;
        }
        for (const toml::node& row : *rows) {
            const toml::table& fields = *row.as_table();
            LonelyLine line;
            // A missing field is reported once for the row, but the present fields are still read
            // so their own faults show too.
            bool good = fields.contains("text") && fields.contains("width");
            if (!good) problem(fields.source(), "a lonely_line row needs 'text' and 'width'");
            for (auto&& [key, v] : fields) {
                const std::string name(key.str());
                if (name == "text") {
                    // good stands to the right of &&, so the field is read and checked even after
                    // an earlier fault.
                    good = readName(v, name, line.text) && good;
                    // An empty text is accepted as read, but it is not looked up among the text
                    // keys.
                    if (!line.text.empty()) needText(v, line.text);
                } else if (name == "width") {
                    good = readInt(v, name, line.width, 0, 1000) && good;
                } else {
                    problem(key.source(), "unknown field '" + name + "' in a lonely_line row");
                    good = false;
                }
            }
            if (good) data_.story.lonelyLines.push_back(line);
        }
    }

    bool readInt(const toml::node& v, const std::string& field, int& out, int low, int high) {
        // Non-integers and out-of-range values get the same message. On refusal, out keeps its
        // previous value.
        if (!v.is_integer() || *v.value<std::int64_t>() < low || *v.value<std::int64_t>() > high) {
            problem(v.source(), "'" + field + "' must be a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high));
            return false;
        }
        out = static_cast<int>(*v.value<std::int64_t>());
        return true;
    }
    bool readName(const toml::node& v, const std::string& field, std::string& out) {
        if (!v.is_string()) {
            problem(v.source(), "'" + field + "' must be a name in quotes");
            return false;
        }
        out = v.as_string()->get();
        return true;
    }
    // A text key the texts must define; a mail's key names its subject and body.
    void needText(const toml::node& v, const std::string& key) {
        if (!data_.texts.has(key)) problem(v.source(), "text key '" + key + "' is not defined");
    }

    bool readRow(const toml::table& fields, const Section& section, StoryRow& r) {
        // Problems are counted from here, so the row's fate depends only on faults found in this
        // row.
        const std::size_t before = problems_.size();
        for (auto&& [key, value] : fields) {
            const std::string name(key.str());
            std::string word;
            if (name == "day" || name == "from_day") {
                if (section.byAttack) {
                    problem(key.source(), "an ecto_attack row counts attacks, not days: use 'attack'");
                } else if (readInt(value, name, r.day, -100000, 100000)) {
                    // Both keys fill r.day. If a row has both, the one read last decides day and
                    // fromDay.
                    r.fromDay = name == "from_day";
                }
            } else if (name == "attack" && section.byAttack) {
                // 'attack' outside ecto_attack rows is not matched here and ends as an unknown
                // field, as does 'after' inside them.
                readInt(value, name, r.attack, 1, 1000000);
            } else if (name == "after" && !section.byAttack) {
                // readName has already recorded the problem, so the lookup is skipped.
                if (!readName(value, name, word)) continue;
                auto it = anchorNames().find(word);
                if (it == anchorNames().end())
                    problem(value.source(), "unknown day '" + word + "' (known: " + listOf(anchorNames()) + ")");
                else
                    r.after = it->second;
            } else if (name == "room") {
                if (!readName(value, name, word)) continue;
                // Rooms are matched by their id, and the row stores that room's type number.
                auto it = std::find_if(data_.rooms.begin(), data_.rooms.end(),
                                       [&](const RoomRecord& room) { return room.id == word; });
                if (it == data_.rooms.end())
                    problem(value.source(), "room '" + word + "' is not defined in rooms.toml");
                else
                    r.room = it->type;
            } else if (name == "condition") {
                if (!readName(value, name, word)) continue;
                if (word == "research_open")
                    r.onlyIfResearchOpen = true;
                else
                    problem(value.source(), "unknown condition '" + word + "' (known: research_open)");
            } else if (name == "sender") {
                if (!readName(value, name, word)) continue;
                auto it = senderNames().find(word);
                if (it == senderNames().end())
                    problem(value.source(), "unknown sender '" + word + "' (known: " + listOf(senderNames()) + ")");
                else
                    r.sender = it->second;
            } else if (name == "mail") {
                if (!readName(value, name, r.mail)) continue;
                // Both keys are looked up so the message names only what is missing. With just
                // 'x.subject' defined, the problem names 'x.body'.
                const bool subject = data_.texts.has(r.mail + ".subject"), body = data_.texts.has(r.mail + ".body");
                if (!subject && !body)
                    problem(value.source(),
                            "text keys '" + r.mail + ".subject' and '" + r.mail + ".body' are not defined");
                else if (!subject || !body)
                    problem(value.source(),
                            "text key '" + r.mail + (subject ? ".body" : ".subject") + "' is not defined");
            } else if (name == "text") {
                if (readName(value, name, r.text)) needText(value, r.text);
            } else if (name == "page") {
                readInt(value, name, r.page, 0, kLastPage);
            } else if (name == "days") {
                readInt(value, name, r.days, 0, 100000);
            } else if (name == "frame_around") {
                readName(value, name, r.frameAround);
            } else if (name == "frame") {
                const toml::array* a = value.as_array();
                // All eight entries must be integers. A float or a shorter list refuses the whole
                // frame and leaves r.frame as it was.
                if (!a || a->size() != 8 || !a->is_homogeneous(toml::node_type::integer)) {
                    problem(value.source(),
                            "'frame' must be eight whole numbers: two rectangles' left, top, "
                            "right, bottom");
                    continue;
                }
                for (std::size_t k = 0; k < 8; ++k) r.frame[k] = static_cast<int>(*a->get(k)->value<std::int64_t>());
            } else if (name == "effects") {
                readEffects(value, r);
            } else {
                problem(key.source(), "unknown field '" + name + "' in a row of [[" + section.name + "]]");
            }
        }
        // complete is skipped after field faults, so its "needs" messages never pile onto a
        // misread field.
        if (problems_.size() != before) return false;
        return complete(fields, section, r);
    }

    void readEffects(const toml::node& value, StoryRow& r) {
        const toml::array* a = value.as_array();
        if (!a) {
            problem(value.source(), "'effects' must be a list of names in quotes");
            return;
        }
        for (const toml::node& e : *a) {
            // A non-string entry is treated like an unknown name, and its message then leaves out
            // the quoted word.
            auto it = e.is_string() ? effectNames().find(e.as_string()->get()) : effectNames().end();
            if (it == effectNames().end())
                problem(e.source(), "unknown effect " + (e.is_string() ? "'" + e.as_string()->get() + "'" : "") +
                                        " (known: " + listOf(effectNames()) + ")");
            else
                r.effects.push_back(it->second);
        }
    }

    // What the row's day and effects need besides themselves.
    bool complete(const toml::table& fields, const Section& section, const StoryRow& r) {
        const std::size_t before = problems_.size();
        const toml::source_region& at = fields.source();
        // A row counts as timed when it has 'day', 'from_day' or a known 'after'.
        const bool timed = fields.contains("day") || fields.contains("from_day") || r.after != StoryAnchor::None;
        if (section.byAttack ? !fields.contains("attack") : !timed)
            problem(at, section.byAttack ? "the row has no 'attack'"
                                         : "the row has no 'day' (nor 'from_day', nor 'after')");
        if (!fields.contains("effects")) problem(at, "the row has no 'effects'");
        // A row tied to research needs the room whose research it concerns. r.room below 0 means
        // no room was read.
        const bool needsRoom = r.after == StoryAnchor::ResearchDay || r.onlyIfResearchOpen ||
                               std::count(r.effects.begin(), r.effects.end(), StoryEffect::OpenResearch) ||
                               std::count(r.effects.begin(), r.effects.end(), StoryEffect::WithdrawResearch);
        if (needsRoom && r.room < 0) problem(at, "the row needs a 'room'");
        for (StoryEffect e : r.effects) {
            const char* missing = nullptr;
            // When several checks apply to one effect, the last one's message wins, so each effect
            // reports at most once.
            if (e == StoryEffect::Mail && (r.sender < 0 || r.mail.empty())) missing = "'sender' and 'mail'";
            if ((e == StoryEffect::ScreenText || e == StoryEffect::ScreenAppend) && r.text.empty()) missing = "'text'";
            if (e == StoryEffect::AiPage && !fields.contains("page")) missing = "'page'";
            if (e == StoryEffect::Frame && !fields.contains("frame")) missing = "'frame'";
            if (e == StoryEffect::OpenResearch && !fields.contains("days")) missing = "'days'";
            if (missing) problem(at, std::string("the row's effects need ") + missing);
        }
        return problems_.size() == before;
    }

    const std::string& path_;
    GameData& data_;
    std::vector<DataProblem>& problems_;
};

}  // namespace

// A file that yields no document adds no rows.
void loadStoryData(DataFiles& files, const std::string& path, GameData& data, std::vector<DataProblem>& problems) {
    if (const std::optional<toml::table> doc = parseDataFile(files, path, problems))
        StoryReader(path, data, problems).read(*doc);
}
