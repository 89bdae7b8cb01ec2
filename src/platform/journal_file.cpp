/*
 * Writes a save's journal entries, history samples and trust ledger as one compact JSON file named
 * after the save and its identity, and reads it back. Reading checks the format, version, identity
 * and the shape of every row. QtJournalStore uses these for the game: save, load and prune each
 * call settle_ first and then work through files_. Save and prune delete this save's journals
 * whose identity is neither the save in place nor one of its backups. Load falls back to the older
 * shared file when nothing exists under the identity and no refusal was reported.
 */
#include "platform/journal_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "game/save_file.h"
#include "platform/save_backups.h"

namespace {

// The tag every file carries and every read requires.
constexpr const char* kFormat = "kavrek31-journal";
// 2: with the identity of its save.
constexpr int kVersion = 2;
// 5,000 long mails and a century of samples stay well below this.
constexpr std::size_t kMaxBytes = 64 * 1024 * 1024;

QString q(const std::string& t) { return QString::fromStdString(t); }

}  // namespace

// Cuts the save name at its last dot, so "slot.a.dat" gives the stem "slot.a"; a name without a
// dot is used whole.
std::string journalFileName(const std::string& saveFile, const std::string& identity) {
    const auto dot = saveFile.rfind('.');
    const std::string stem = dot == std::string::npos ? saveFile : saveFile.substr(0, dot);
    return identity.empty() ? stem + ".journal.json" : stem + ".journal." + identity + ".json";
}

std::string journalToJson(const Journal& j, const History& h, const std::string& identity) {
    QJsonArray entries;
    for (const JournalEntry& e : j.entries()) {
        // Sender is stored only for mail and amount only for trust entries; reading gives 0 for
        // either when it is absent.
        QJsonObject o{{"day", e.day}, {"kind", entryKindName(e.kind)}, {"subject", q(e.subject)}, {"body", q(e.body)}};
        if (e.kind == EntryKind::Mail) o["sender"] = e.sender;
        if (e.kind == EntryKind::Trust) o["amount"] = e.amount;
        entries.append(o);
    }
    QJsonArray names;
    // The names in historySeries order head the file, and every sample row follows that order
    // after its day.
    for (const SeriesInfo& s : historySeries()) names.append(s.name);
    QJsonArray samples;
    for (const HistorySample& x : h.samples()) {
        // One row per sample: the day first, then every value of v in order.
        QJsonArray row{x.day};
        for (double v : x.v) row.append(v);
        samples.append(row);
    }
    // The trust ledger: [year, cause, sum] for every cause of every year.
    QJsonArray ledger;
    for (const auto& [year, causes] : j.ledger.years())
        for (const auto& [cause, sum] : causes) ledger.append(QJsonArray{year, q(cause), sum});
    const QJsonObject root{{"format", kFormat}, {"version", kVersion}, {"save", q(identity)}, {"entries", entries},
                           {"series", names},   {"samples", samples},  {"ledger", ledger}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString();
}

// Clears j and h at the start and again on any failure, so a caller never keeps half a file.
// Checks run format, version, identity, then entries, samples and ledger, and the first bad item
// stops the read.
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
    // A missing version reads as −1 and fails.
    if (root["version"].toInt(-1) != kVersion) return fail("stammt aus einer anderen Version des Spiels");
    if (root["save"].toString().toStdString() != identity) return fail("gehört zu einem anderen Spielstand");

    // Samples are stored with the names of their series, so a reordered list still reads right.
    const QJsonArray names = root["series"].toArray();
    std::vector<int> column;
    // column[c] is the slot in v that receives the file's c-th value.
    for (const QJsonValue& n : names) column.push_back(historySeriesIndex(n.toString().toStdString()));

    for (const QJsonValue& v : root["entries"].toArray()) {
        const QJsonObject o = v.toObject();
        EntryKind kind;
        // Day must be a number, body a string and kind a known name; subject, sender and amount
        // are not checked.
        if (!o["day"].isDouble() || !o["body"].isString() ||
            !entryKindFromName(o["kind"].toString().toStdString(), kind))
            return fail("ist beschädigt");
        j.add({o["day"].toInt(), kind, o["sender"].toInt(), o["subject"].toString().toStdString(),
               o["body"].toString().toStdString(), o["amount"].toDouble()});
    }
    for (const QJsonValue& v : root["samples"].toArray()) {
        const QJsonArray row = v.toArray();
        // Each row holds the day plus exactly one value per stored name, so three names need four
        // elements.
        if (row.size() != static_cast<qsizetype>(column.size()) + 1 || !row[0].isDouble())
            return fail("ist beschädigt");
        HistorySample x;
        x.day = row[0].toInt();
        for (std::size_t c = 0; c < column.size(); ++c) {
            if (!row[c + 1].isDouble()) return fail("ist beschädigt");
            // A value whose column is negative is checked but not stored; series the file lacks
            // keep the sample's own defaults.
            if (column[c] >= 0) x.v[column[c]] = row[c + 1].toDouble();
        }
        h.add(x);
    }
    if (root.contains("ledger")) {
        for (const QJsonValue& v : root["ledger"].toArray()) {
            const QJsonArray row = v.toArray();
            if (row.size() != 3 || !row[0].isDouble() || !row[1].isString() || !row[2].isDouble())
                return fail("ist beschädigt");
            // set, not add, so the stored yearly sums are taken as they are.
            j.ledger.set(row[0].toInt(), row[1].toString().toStdString(), row[2].toDouble());
        }
    } else {
        // A side file from before the ledger: what its journal still holds.
        for (const JournalEntry& e : j.entries())
            if (e.kind == EntryKind::Trust) j.ledger.add(e.day, e.amount, e.subject);
    }
    return true;
}

// Order matters: settle, gather the kept identities plus this one, delete the other journals, then
// write. A failed write leaves its text in said; a successful one leaves writeNote there.
bool QtJournalStore::save(const std::string& saveFile, const std::string& identity, const Journal& j, const History& h,
                          std::string* said) {
    if (settle_) settle_(saveFile);
    std::set<std::string> keep = keptIdentities(saveFile);
    keep.insert(identity);
    dropAllBut(saveFile, keep);  // first, so that their room is free for this one
    const std::string name = journalFileName(saveFile, identity);
    if (!files_.writeBytes(name, journalToJson(j, h, identity), said)) return false;
    // Written first, the journal is what finds a save folder gone; the save that follows must not
    // keep that to itself.
    if (said) *said = files_.writeNote(name);
    return true;
}

// Returns empty on success, otherwise a message for the player ending in the consequence sentence;
// j and h are empty after any failure.
std::string QtJournalStore::load(const std::string& saveFile, const std::string& identity, Journal& j, History& h) {
    if (settle_) settle_(saveFile);
    std::string name = journalFileName(saveFile, identity);
    const std::string consequence = " Nachrichten und Verlauf beginnen leer; der Spielstand selbst ist unberührt.";
    j.clear();
    h.clear();
    files_.removeLeftovers(name);
    auto bytes = files_.readBytes(name, kMaxBytes);
    // Falls back only when the identity's file is absent; a refusal to read it is reported as it
    // is.
    if (!bytes && files_.readRefusal(name).empty()) {
        // Written by an earlier version, under one name for every save.
        const std::string shared = journalFileName(saveFile);
        files_.removeLeftovers(shared);
        bytes = files_.readBytes(shared, kMaxBytes);
        // The shared name appears in messages only if it was read or refused; otherwise they name
        // the identity's file.
        if (bytes || !files_.readRefusal(shared).empty()) name = shared;
    }
    if (!bytes) {
        const std::string refusal = files_.readRefusal(name);
        if (!refusal.empty()) return refusal + consequence;
        return "Zum Spielstand fehlt „" + name + "“." + consequence;
    }
    std::string why;
    if (!journalFromJson(*bytes, identity, j, h, &why)) return "„" + name + "“ " + why + "." + consequence;
    return {};
}

// Save without the write: keeps the journals of the save in place and its backups.
void QtJournalStore::prune(const std::string& saveFile) {
    if (settle_) settle_(saveFile);
    dropAllBut(saveFile, keptIdentities(saveFile));
}

// Reads the save and each backup; a file that is unreadable, empty or whose first line equals
// kSaveMarker adds no identity.
std::set<std::string> QtJournalStore::keptIdentities(const std::string& saveFile) {
    std::set<std::string> kept;
    auto add = [&](const std::string& name) {
        const auto lines = files_.readLines(name, kSaveFileMaxBytes);
        if (lines && !lines->empty() && (*lines)[0] != kSaveMarker) kept.insert(saveIdentity(*lines));
    };
    add(saveFile);
    const QString folder = files_.folder();
    // Backup paths are made relative to the folder, the form in which files_ takes names.
    for (const QString& path : backupPaths(folder, q(saveFile))) add(QDir(folder).relativeFilePath(path).toStdString());
    return kept;
}

// Deletes the identity journals of this save that are not kept and clears leftovers of their
// temporary writes. Then it renames the old shared file to its identity's name, or deletes it.
void QtJournalStore::dropAllBut(const std::string& saveFile, const std::set<std::string>& keep) {
    const std::string shared = journalFileName(saveFile);
    // "slot.journal.json" becomes "slot.journal", escaped so that dots in the save name match
    // literally.
    const QString stem = QRegularExpression::escape(q(shared.substr(0, shared.size() - 5)));  // without ".json"
    // Matches the stem, a 16-digit lower-case hex identity and ".json", capturing the identity.
    const QRegularExpression own(QStringLiteral("^%1\\.([0-9a-f]{16})\\.json$").arg(stem));
    // The same name plus a dot and six letters or digits; captures the journal name those
    // leftovers belong to.
    const QRegularExpression temporary(QStringLiteral("^(%1\\.[0-9a-f]{16}\\.json)\\.[A-Za-z0-9]{6}$").arg(stem));
    const QDir dir(files_.folder());
    for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (const auto m = own.match(file); m.hasMatch() && !keep.count(m.captured(1).toStdString()))
            files_.remove(file.toStdString());
        if (const auto m = temporary.match(file); m.hasMatch()) files_.removeLeftovers(m.captured(1).toStdString());
    }
    // The one file of an earlier version goes to the name of its save, or away when no save it
    // belongs to is kept.
    files_.removeLeftovers(shared);
    const auto bytes = files_.readBytes(shared, kMaxBytes);
    if (!bytes) return;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(*bytes));
    const std::string identity = doc.object()[QStringLiteral("save")].toString().toStdString();
    const std::string named = journalFileName(saveFile, identity);
    // The new name must match the identity pattern and must not exist yet; an identity that is not
    // 16 hex digits, or not kept, means removal.
    if (keep.count(identity) && own.match(q(named)).hasMatch() && !QFileInfo::exists(dir.filePath(q(named))))
        QFile::rename(dir.filePath(q(shared)), dir.filePath(q(named)));
    else
        files_.remove(shared);
}
