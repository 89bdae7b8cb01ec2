/*
 * Reads protocols.toml into a ProtocolTable, checking every record and naming each problem with
 * file, line and column instead of stopping at the first. readProtocols parses the file and hands
 * the document to Reader::read, which finds each [protocol.ID] record and lets readRow read its
 * fields; readRow hands each entry of 'effects' to readStep, and numberField and checkText check
 * names against the game record's fields and the German text table. Every finding goes into the
 * caller's problem list, which Reader keeps by reference.
 */
#include "record/protocol_data.h"

#include <toml++/toml.h>

#include <algorithm>
#include <map>

#include "record/data_file_reading.h"
#include "record/field_registry.h"
#include "record/game_data.h"
#include "record/platform_io.h"
#include "record/text_table.h"

// The values a protocol's texts are filled with; checkText accepts these names and {br}, nothing
// else.
const std::array<const char*, 3> kProtocolTextParameters = {"medi_packs", "emergency_resources", "amnesties_left"};

namespace {

// The protocols the console offers: a record's place in this list is its index in table.rows, and
// an id not listed is refused.
constexpr std::array<const char*, kProtocolCount> kProtocolIds = {"seal",   "unseal", "amnesty", "party",
                                                                  "strike", "fire",   "medic",   "resource"};

template <typename E>
struct Name {
    const char* text;
    E value;
};

constexpr Name<ProtocolCondition> kConditions[] = {
    {"resources_cover_cost", ProtocolCondition::ResourcesCoverCost},
    {"marked_room_burning", ProtocolCondition::MarkedRoomBurning},
    {"emergency_resources", ProtocolCondition::EmergencyResources},
    {"amnesty_left", ProtocolCondition::AmnestyLeft},
};
constexpr Name<NamedEffect> kEffects[] = {
    {"pay", NamedEffect::Pay},
    {"treat_sick", NamedEffect::TreatSick},
    {"extinguish_marked_room", NamedEffect::ExtinguishMarkedRoom},
    {"show_answer_screen", NamedEffect::ShowAnswerScreen},
    {"draw_rumours", NamedEffect::DrawRumours},
};
constexpr Name<StepWhen> kWhens[] = {
    {"rumours", StepWhen::Rumours},
    {"no_rumours", StepWhen::NoRumours},
};

// Exact, case-sensitive match; nullopt for any other word, which callers turn into a problem that
// lists choices().
template <typename E, std::size_t N>
std::optional<E> lookUp(const Name<E> (&names)[N], const std::string& text) {
    for (const Name<E>& n : names)
        if (text == n.text) return n.value;
    return std::nullopt;
}

template <typename E, std::size_t N>
std::string choices(const Name<E> (&names)[N]) {
    std::string out;
    for (const Name<E>& n : names) out += std::string(out.empty() ? "" : ", ") + n.text;
    return out;
}

// Collects the problems of one file: path_ names the file in each, texts_ is the German table text
// keys are checked against, and problems_ is the caller's list, appended to and never cleared.
class Reader {
public:
    Reader(const std::string& path, const TextTable& texts, std::vector<DataProblem>& problems)
        : path_(path), texts_(texts), problems_(problems) {}

    // Only the start of the region is kept, so a problem points where the offending key or value
    // begins.
    void problem(const toml::source_region& at, std::string message) {
        problems_.push_back(
            {path_, static_cast<int>(at.begin.line), static_cast<int>(at.begin.column), std::move(message)});
    }

    void read(const toml::table& doc, ProtocolTable& table);

private:
    bool readRow(const std::string& id, const toml::table& fields, ProtocolRecord& row);
    std::optional<ProtocolStep> readStep(const std::string& id, const toml::table& step);
    // A text key that must be defined and use only the values a protocol text is given.
    void checkText(const toml::node& at, const std::string& key);
    // A field of the game record that holds a plain number.
    bool numberField(const toml::node& at, const std::string& name, bool flagToo);

    std::string path_;
    const TextTable& texts_;
    std::vector<DataProblem>& problems_;
};

// Only a TOML string counts; a number or boolean gives nullopt, so 1 and "1" are told apart.
std::optional<std::string> stringOf(const toml::node& v) {
    if (const auto* s = v.as_string()) return s->get();
    return std::nullopt;
}

// An undefined key gives one problem and no placeholder check, since there is no text to look at.
// checkText adds problems but returns nothing, so the caller still stores the key; the problem
// list alone carries the outcome.
void Reader::checkText(const toml::node& at, const std::string& key) {
    if (!texts_.has(key)) {
        problem(at.source(), "text key '" + key + "' is not defined");
        return;
    }
    for (const std::string& p : TextTable::placeholders(texts_.text(key)))
        if (p != "br" && std::find(kProtocolTextParameters.begin(), kProtocolTextParameters.end(), p) ==
                             kProtocolTextParameters.end())
            problem(at.source(), "text '" + key + "' uses {" + p +
                                     "}, which a protocol's text cannot have (it may use {br}, {medi_packs}, "
                                     "{emergency_resources}, {amnesties_left})");
}

// Arrays never pass, nor does a name findField does not know; flags pass only with flagToo, which
// set uses because it may write true or false, while add and cost need a real or whole number.
bool Reader::numberField(const toml::node& at, const std::string& name, bool flagToo) {
    const FieldInfo* f = findField(name);
    const bool ok =
        f && !f->isArray &&
        (f->kind == FieldKind::Real || f->kind == FieldKind::Int || (flagToo && f->kind == FieldKind::Flag));
    if (!ok)
        problem(at.source(),
                "'" + name + "' is no number field of the game record" + std::string(flagToo ? " (nor a flag)" : ""));
    return ok;
}

// The first key naming a kind becomes the head, the value the step acts on; 'when' is read here,
// while amount, value and cause are only let through and checked per kind below. A problem with
// any key clears ok, but the walk goes on so one pass reports them all.
std::optional<ProtocolStep> Reader::readStep(const std::string& id, const toml::table& step) {
    static const std::pair<const char*, ProtocolStep::Kind> kinds[] = {
        {"do", ProtocolStep::Kind::Named},    {"add", ProtocolStep::Kind::Add},
        {"set", ProtocolStep::Kind::Set},     {"trust", ProtocolStep::Kind::Trust},
        {"sound", ProtocolStep::Kind::Sound}, {"channel_sound", ProtocolStep::Kind::ChannelSound},
        {"text", ProtocolStep::Kind::Text},
    };
    ProtocolStep out;
    const toml::node* head = nullptr;
    bool ok = true;
    for (auto&& [key, value] : step) {
        const std::string name(key.str());
        auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return name == k.first; });
        if (kind != std::end(kinds)) {
            if (head) {
                problem(key.source(), "a step of protocol '" + id + "' does one thing; '" + name + "' is a second");
                ok = false;
                continue;
            }
            head = &value;
            out.kind = kind->second;
            continue;
        }
        if (name == "when") {
            const auto w = stringOf(value);
            const auto when = w ? lookUp(kWhens, *w) : std::nullopt;
            if (!when) {
                problem(value.source(), "'when' must be one of " + choices(kWhens));
                ok = false;
            } else {
                out.when = *when;
            }
        } else if (name != "amount" && name != "value" && name != "cause") {
            problem(key.source(), "unknown field '" + name + "' in a step of protocol '" + id + "'");
            ok = false;
        }
    }
    // Without a head the kind is unknown, so no extra field can be checked and the step is dropped
    // at once.
    if (!head) {
        problem(step.source(), "a step of protocol '" + id +
                                   "' needs one of do, add, set, trust, sound, "
                                   "channel_sound, text");
        return std::nullopt;
    }
    // The extra fields each kind of step takes.
    auto allowOnly = [&](std::initializer_list<const char*> allowed) {
        for (const char* extra : {"amount", "value", "cause"})
            if (step.contains(extra) && std::find_if(allowed.begin(), allowed.end(), [&](const char* a) {
                                            return std::string(a) == extra;
                                        }) == allowed.end()) {
                problem(step[extra].node()->source(), std::string("this step takes no '") + extra + "'");
                ok = false;
            }
    };
    const auto text = stringOf(*head);
    switch (out.kind) {
        case ProtocolStep::Kind::Named: {
            allowOnly({});
            const auto effect = text ? lookUp(kEffects, *text) : std::nullopt;
            if (!effect) {
                problem(head->source(), "'do' must be one of " + choices(kEffects));
                return std::nullopt;
            }
            out.effect = *effect;
            break;
        }
        // The head names the field to add to; amount = 5 sets out.amount, while an amount naming
        // another number field sets out.amountField instead.
        case ProtocolStep::Kind::Add: {
            allowOnly({"amount"});
            if (!text || !numberField(*head, *text, false)) return std::nullopt;
            out.field = *text;
            const toml::node* amount = step["amount"].node();
            if (!amount) {
                problem(step.source(), "'add' needs an 'amount'");
                return std::nullopt;
            }
            if (amount->is_number()) {
                out.amount = *amount->value<double>();
            } else if (const auto name = stringOf(*amount)) {
                if (!numberField(*amount, *name, false)) return std::nullopt;
                out.amountField = *name;
            } else {
                problem(amount->source(), "'amount' must be a number or the name of a number field");
                return std::nullopt;
            }
            break;
        }
        // true is stored as 1 and false as 0, so a flag field is set through the same number as a
        // real one.
        case ProtocolStep::Kind::Set: {
            allowOnly({"value"});
            if (!text || !numberField(*head, *text, true)) return std::nullopt;
            out.field = *text;
            const toml::node* value = step["value"].node();
            if (value && value->is_number())
                out.amount = *value->value<double>();
            else if (value && value->is_boolean())
                out.amount = *value->value<bool>() ? 1 : 0;
            else {
                problem(value ? value->source() : step.source(),
                        "'set' needs a 'value' that is a number or true/false");
                return std::nullopt;
            }
            break;
        }
        // Here the head itself is the number, and 'cause' must be a quoted text key, checked like
        // any protocol text.
        case ProtocolStep::Kind::Trust: {
            allowOnly({"cause"});
            if (!head->is_number()) {
                problem(head->source(), "'trust' must be a number");
                return std::nullopt;
            }
            out.amount = *head->value<double>();
            const toml::node* cause = step["cause"].node();
            const auto causeKey = cause ? stringOf(*cause) : std::nullopt;
            if (!causeKey) {
                problem(cause ? cause->source() : step.source(), "'trust' needs a 'cause': a text key in quotes");
                return std::nullopt;
            }
            checkText(*cause, *causeKey);
            out.key = *causeKey;
            break;
        }
        // All three take only a non-empty quoted name in the head; only Text checks its name
        // against the text table, while sound names are taken as written.
        case ProtocolStep::Kind::Sound:
        case ProtocolStep::Kind::ChannelSound:
        case ProtocolStep::Kind::Text:
            allowOnly({});
            if (!text || text->empty()) {
                problem(head->source(), "this step needs a name in quotes");
                return std::nullopt;
            }
            if (out.kind == ProtocolStep::Kind::Text) checkText(*head, *text);
            out.key = *text;
            break;
    }
    // A problem found before the switch, such as a second kind key, a bad 'when' or a field the
    // kind does not take, drops the step even though the switch completed.
    if (!ok) return std::nullopt;
    return out;
}

// Reads each field into row as it checks it, so a row with problems still holds every value that
// was valid; the result is false when any problem was found.
bool Reader::readRow(const std::string& id, const toml::table& fields, ProtocolRecord& row) {
    bool ok = true;
    // The string comes back even when it is empty, after the problem is recorded; only a value
    // that is no string at all gives nullopt.
    auto requireString = [&](const toml::node& v, const char* what) -> std::optional<std::string> {
        auto s = stringOf(v);
        if (!s || s->empty()) {
            problem(v.source(), std::string("'") + what + "' of protocol '" + id + "' must be " +
                                    (std::string(what) == "keyword" ? "a word in quotes" : "a text key in quotes"));
            ok = false;
        }
        return s;
    };
    for (auto&& [key, value] : fields) {
        const std::string name(key.str());
        if (name == "keyword") {
            if (auto s = requireString(value, "keyword")) row.keyword = *s;
        } else if (name == "caption") {
            if (auto s = requireString(value, "caption")) {
                checkText(value, *s);
                row.captionKey = *s;
            }
        } else if (name == "refusal") {
            if (auto s = requireString(value, "refusal")) {
                checkText(value, *s);
                row.refusalKey = *s;
            }
        } else if (name == "cost") {
            // A whole number is the fixed cost; a quoted number-field name is kept in costField
            // instead. A decimal such as 2.5 fits neither and is a problem.
            if (value.is_integer()) {
                row.cost = static_cast<int>(*value.value<std::int64_t>());
            } else if (auto field = stringOf(value)) {
                if (numberField(value, *field, false))
                    row.costField = *field;
                else
                    ok = false;
            } else {
                problem(value.source(), "'cost' of protocol '" + id + "' must be a whole number or a field name");
                ok = false;
            }
        } else if (name == "require") {
            const auto s = stringOf(value);
            // nullopt both for a value that is no string and for an unknown word, so one message
            // covers both.
            row.require = s ? lookUp(kConditions, *s) : std::nullopt;
            if (!row.require) {
                problem(value.source(), "'require' must be one of " + choices(kConditions));
                ok = false;
            }
        } else if (name == "refusal_keeps_buttons") {
            if (!value.is_boolean()) {
                problem(value.source(), "'refusal_keeps_buttons' of protocol '" + id + "' must be true or false");
                ok = false;
            } else {
                row.refusalKeepsButtons = *value.value<bool>();
            }
        } else if (name == "effects") {
            const toml::array* steps = value.as_array();
            if (!steps) {
                problem(value.source(), "'effects' of protocol '" + id + "' must be a list of steps { ... }");
                ok = false;
                continue;
            }
            for (const toml::node& step : *steps) {
                const toml::table* t = step.as_table();
                if (!t) {
                    problem(step.source(), "a step of protocol '" + id + "' must be a table { ... }");
                    ok = false;
                } else if (auto s = readStep(id, *t)) {
                    row.effects.push_back(*s);
                } else {
                    ok = false;
                }
            }
        } else {
            problem(key.source(), "unknown field '" + name + "' in protocol '" + id + "'");
            ok = false;
        }
    }
    // Checked after the walk, so each missing field is reported at the record's table rather than
    // at any key.
    for (const char* required : {"keyword", "caption", "effects"})
        if (!fields.contains(required)) {
            problem(fields.source(), "protocol '" + id + "' has no '" + required + "'");
            ok = false;
        }
    if (fields.contains("require") != fields.contains("refusal")) {
        problem(fields.source(), "protocol '" + id + "' needs 'require' and 'refusal' together");
        ok = false;
    }
    return ok;
}

// seen marks which protocols were found, for the missing-protocol check at the end; idOfKeyword
// remembers the first protocol that used each keyword.
void Reader::read(const toml::table& doc, ProtocolTable& table) {
    std::array<bool, kProtocolCount> seen{};
    std::map<std::string, std::string> idOfKeyword;
    for (auto&& [key, value] : doc) {
        const toml::table* rows = value.as_table();
        // Only the top-level table 'protocol' is read; any other key, or a 'protocol' that is no
        // table, is reported and skipped.
        if (key.str() != "protocol" || !rows) {
            problem(key.source(),
                    "unknown table '" + std::string(key.str()) + "' (protocols.toml holds [protocol.ID] records)");
            continue;
        }
        for (auto&& [idKey, record] : *rows) {
            const std::string id(idKey.str());
            auto known = std::find(kProtocolIds.begin(), kProtocolIds.end(), id);
            if (known == kProtocolIds.end()) {
                std::string ids;
                for (const char* k : kProtocolIds) ids += std::string(ids.empty() ? "" : ", ") + k;
                problem(idKey.source(), "unknown protocol '" + id + "' (the console offers " + ids + ")");
                continue;
            }
            const toml::table* fields = record.as_table();
            if (!fields) {
                problem(idKey.source(), "protocol '" + id + "' must be a table");
                continue;
            }
            ProtocolRecord row;
            row.id = id;
            readRow(id, *fields, row);
            // Empty keywords are left out of the check. emplace keeps the first protocol's entry,
            // so the second user of a keyword is reported at its own keyword and names the first.
            if (!row.keyword.empty()) {
                auto [it, fresh] = idOfKeyword.emplace(row.keyword, id);
                if (!fresh)
                    problem((*fields)["keyword"].node()->source(),
                            "keyword '" + row.keyword + "' is also protocol '" + it->second + "'");
            }
            const auto index = static_cast<std::size_t>(known - kProtocolIds.begin());
            table.rows[index] = std::move(row);
            seen[index] = true;
        }
    }
    // Line and column 0: the missing protocol concerns the file as a whole.
    for (std::size_t k = 0; k < kProtocolCount; ++k)
        if (!seen[k]) problems_.push_back({path_, 0, 0, std::string("protocol '") + kProtocolIds[k] + "' is missing"});
}

}  // namespace

// An empty keyword matches nothing, even a row whose keyword was never set; otherwise the first
// row in kProtocolIds order with that keyword wins.
const ProtocolRecord* ProtocolTable::byKeyword(const std::string& keyword) const {
    if (keyword.empty()) return nullptr;
    for (const ProtocolRecord& r : rows)
        if (r.keyword == keyword) return &r;
    return nullptr;
}

void readProtocols(DataFiles& files, const std::string& path, const TextTable& texts, ProtocolTable& table,
                   std::vector<DataProblem>& problems) {
    // When parsing gives no document nothing is read and the table keeps the rows it had.
    const std::optional<toml::table> doc = parseDataFile(files, path, problems);
    if (!doc) return;
    Reader(path, texts, problems).read(*doc, table);
}
