#include "platform/journal_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr const char* kFormat = "kavrek31-journal";
// 2: with the identity of its save.
constexpr int kVersion = 2;
// 5,000 long mails and a century of samples stay well below this.
constexpr std::size_t kMaxBytes = 64 * 1024 * 1024;

QString q(const std::string& t) { return QString::fromStdString(t); }

}  // namespace

std::string journalFileName(const std::string& saveFile) {
    const auto dot = saveFile.rfind('.');
    return (dot == std::string::npos ? saveFile : saveFile.substr(0, dot)) + ".journal.json";
}

std::string journalToJson(const Journal& j, const History& h, const std::string& identity) {
    QJsonArray entries;
    for (const JournalEntry& e : j.entries()) {
        QJsonObject o{{"day", e.day}, {"kind", entryKindName(e.kind)}, {"subject", q(e.subject)}, {"body", q(e.body)}};
        if (e.kind == EntryKind::Mail) o["sender"] = e.sender;
        if (e.kind == EntryKind::Trust) o["amount"] = e.amount;
        entries.append(o);
    }
    QJsonArray names;
    for (const SeriesInfo& s : historySeries()) names.append(s.name);
    QJsonArray samples;
    for (const HistorySample& x : h.samples()) {
        QJsonArray row{x.day};
        for (double v : x.v) row.append(v);
        samples.append(row);
    }
    const QJsonObject root{{"format", kFormat},  {"version", kVersion}, {"save", q(identity)},
                           {"entries", entries}, {"series", names},     {"samples", samples}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString();
}

bool journalFromJson(const std::string& bytes, const std::string& identity, Journal& j, History& h, std::string* why) {
    j.clear();
    h.clear();
    auto fail = [&](const char* reason) {
        j.clear();
        h.clear();
        if (why) *why = reason;
        return false;
    };
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return fail("ist beschädigt");
    const QJsonObject root = doc.object();
    if (root["format"].toString() != kFormat) return fail("gehört nicht zu Kavrek 31");
    if (root["version"].toInt(-1) != kVersion) return fail("stammt aus einer anderen Version des Spiels");
    if (root["save"].toString().toStdString() != identity) return fail("gehört zu einem anderen Spielstand");

    // Samples are stored with the names of their series, so a reordered list still reads right.
    const QJsonArray names = root["series"].toArray();
    std::vector<int> column;
    for (const QJsonValue& n : names) column.push_back(historySeriesIndex(n.toString().toStdString()));

    for (const QJsonValue& v : root["entries"].toArray()) {
        const QJsonObject o = v.toObject();
        EntryKind kind;
        if (!o["day"].isDouble() || !o["body"].isString() ||
            !entryKindFromName(o["kind"].toString().toStdString(), kind))
            return fail("ist beschädigt");
        j.add({o["day"].toInt(), kind, o["sender"].toInt(), o["subject"].toString().toStdString(),
               o["body"].toString().toStdString(), o["amount"].toDouble()});
    }
    for (const QJsonValue& v : root["samples"].toArray()) {
        const QJsonArray row = v.toArray();
        if (row.size() != static_cast<qsizetype>(column.size()) + 1 || !row[0].isDouble())
            return fail("ist beschädigt");
        HistorySample x;
        x.day = row[0].toInt();
        for (std::size_t c = 0; c < column.size(); ++c) {
            if (!row[c + 1].isDouble()) return fail("ist beschädigt");
            if (column[c] >= 0) x.v[column[c]] = row[c + 1].toDouble();
        }
        h.add(x);
    }
    return true;
}

bool QtJournalStore::save(const std::string& saveFile, const std::string& identity, const Journal& j, const History& h,
                          std::string* error) {
    return files_.writeBytes(journalFileName(saveFile), journalToJson(j, h, identity), error);
}

std::string QtJournalStore::load(const std::string& saveFile, const std::string& identity, Journal& j, History& h) {
    const std::string name = journalFileName(saveFile);
    const std::string consequence = " Nachrichten und Verlauf beginnen leer; der Spielstand selbst ist unberührt.";
    j.clear();
    h.clear();
    files_.removeLeftovers(name);
    const auto bytes = files_.readBytes(name, kMaxBytes);
    if (!bytes) {
        const std::string refusal = files_.readRefusal(name);
        if (!refusal.empty()) return refusal + consequence;
        return "Zum Spielstand fehlt „" + name + "“." + consequence;
    }
    std::string why;
    if (!journalFromJson(*bytes, identity, j, h, &why)) return "„" + name + "“ " + why + "." + consequence;
    return {};
}

void QtJournalStore::remove(const std::string& saveFile) { files_.remove(journalFileName(saveFile)); }
