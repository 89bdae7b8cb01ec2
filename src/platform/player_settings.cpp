/*
 * Reads the settings file once into a map of keys and values, records a change only when setValue
 * really alters one, and writes the whole map back as INI text through QtFileStore::writeBytes,
 * which replaces the file by way of a temporary. settingsText groups the keys and leaves out any
 * key or value kind it cannot write in a form QSettings reads back. readPlayerSettings checks each
 * value's text and range and keeps the default where it fails. writePlayerSettings sets every
 * value first and then writes once, so one write covers all changes.
 */
#include "platform/player_settings.h"

#include <QFileInfo>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <algorithm>

#include "platform/qt_files.h"

namespace {

// Larger than any settings file the game writes; a larger one is not read.
constexpr qint64 kMaxBytes = 1 << 20;

// Each part of a key may hold only letters, digits, "_", "." and "-", and must not be empty.
// "General" is refused in either place because settingsText writes the keys without a group under
// "[General]".
bool plainName(const QString& part) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return plain.match(part).hasMatch() && part != QLatin1String("General");
}

// A text as QSettings reads it back: plain where it can be, else in quotes with its escapes.
QString valueText(const QString& text) {
    // A leading @ marks a typed value ("@Rect(...)"); a text that starts with one doubles it.
    const QString v = text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    // Plain text has no space at either end and no comma, quote, "=" or ";". The empty text also
    // matches, so it is written as nothing. "de" stays plain, "a, b" becomes "a, b" in quotes, and
    // "@x" becomes "@@x" in quotes, since "@" is outside the set.
    static const QRegularExpression plain(
        QStringLiteral("^([A-Za-z0-9._:+/()-]([A-Za-z0-9 ._:+/()-]*[A-Za-z0-9._:+/()-])?)?$"));
    if (plain.match(v).hasMatch()) return v;
    QString out = QStringLiteral("\"");
    for (const QChar c : v) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QString(QLatin1Char('\\')) + c;
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c.unicode() < 0x20)
            continue;
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// The value's text, or nothing for a kind of value the game never keeps there.
std::optional<QString> valueText(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return v.toString();
        case QMetaType::QRect: {
            const QRect r = v.toRect();
            // This is Qt's own "@Rect" form, which QSettings reads back as a QRect.
            return QStringLiteral("@Rect(%1 %2 %3 %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        case QMetaType::QString:
            return valueText(v.toString());
        case QMetaType::QStringList: {
            QStringList parts;
            // Each entry is quoted on its own where it needs it, so a comma inside an entry cannot
            // split it when the comma-separated list is read back.
            for (const QString& p : v.toStringList()) parts << valueText(p);
            return parts.join(QStringLiteral(", "));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

// QMap keeps keys sorted, so the empty group comes first and is written as "[General]", with the
// groups after it in name order. {"speed": 1, "sound/volume": 80} gives
// "[General]\nspeed=1\n\n[sound]\nvolume=80\n".
std::string settingsText(const QMap<QString, QVariant>& values) {
    QMap<QString, QStringList> groups;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char('/'));
        // A key with more than one "/" or an unfit part, such as "a/b/c" or "sound/", is not
        // written at all.
        if (parts.size() > 2 || !std::all_of(parts.begin(), parts.end(), plainName)) continue;
        const std::optional<QString> text = valueText(it.value());
        if (!text) continue;
        groups[parts.size() == 2 ? parts[0] : QString()] << parts.back() + QLatin1Char('=') + *text;
    }
    QString out;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (!out.isEmpty()) out += QLatin1Char('\n');
        out += QLatin1Char('[') + (it.key().isEmpty() ? QStringLiteral("General") : it.key()) + QStringLiteral("]\n");
        for (const QString& line : it.value()) out += line + QLatin1Char('\n');
    }
    return out.toStdString();
}

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {
    // Reading only: QSettings never writes a file it changed nothing in. A pipe or a huge file in
    // its place is not opened.
    const QFileInfo info(path_);
    // With no such file, or one above 1 MiB, values_ stays empty and every reader below gets its
    // default.
    if (!info.isFile() || info.size() > kMaxBytes) return;
    const QSettings file(path_, QSettings::IniFormat);
    for (const QString& key : file.allKeys()) values_[key] = file.value(key);
}

void SettingsFile::setValue(const QString& key, const QVariant& value) {
    auto it = values_.find(key);
    // The kind must match as well. A value read from the file as text is then replaced by the
    // typed one even where the two compare equal, and the file is rewritten once in the writer's
    // form.
    if (it != values_.end() && it.value() == value && it.value().typeId() == value.typeId()) return;
    values_[key] = value;
    changed_ = true;
}

bool SettingsFile::write(std::string* error) {
    // Nothing changed, so the disk is not touched.
    if (!changed_) return true;
    const QFileInfo info(path_);
    QtFileStore files(info.absolutePath());
    if (!files.writeBytes(info.fileName().toStdString(), settingsText(values_), error)) return false;
    // The flag is cleared only on success, so a failed write is tried again on the next call.
    changed_ = false;
    return true;
}

namespace {

std::optional<int> wholeNumber(const SettingsFile& f, const QString& key) {
    bool ok = false;
    // A missing key gives empty text, which fails toInt. " 80 " gives 80.
    const int v = f.value(key).toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Only what QSettings itself writes counts; "ja", "1" or a list are nonsense here.
std::optional<bool> flag(const SettingsFile& f, const QString& key) {
    // Case does not matter: "TRUE" counts as true.
    const QString v = f.value(key).toString().trimmed().toLower();
    if (v == QLatin1String("true")) return true;
    if (v == QLatin1String("false")) return false;
    return std::nullopt;
}

}  // namespace

const std::array<const char*, 5> kKindVolumeKeys{"sound/musicVolume", "sound/alertVolume", "sound/messageVolume",
                                                 "sound/interfaceVolume", "sound/roomVolume"};

PlayerSettings readPlayerSettings(const SettingsFile& f) {
    PlayerSettings s;
    // Out of range, such as 150, keeps the default of 100.
    if (auto v = wholeNumber(f, QStringLiteral("sound/volume")); v && *v >= 0 && *v <= 100) s.volume = *v;
    if (auto m = flag(f, QStringLiteral("sound/muted"))) s.muted = *m;
    for (std::size_t k = 0; k < kKindVolumeKeys.size(); ++k)
        if (auto v = wholeNumber(f, QLatin1String(kKindVolumeKeys[k])); v && *v >= 0 && *v <= 100)
            s.kindVolumes[k] = *v;
    // Any other speed, such as 3, keeps 1.
    if (auto v = wholeNumber(f, QStringLiteral("speed")); v && (*v == 1 || *v == 2 || *v == 4)) s.speed = *v;
    if (auto v = wholeNumber(f, QStringLiteral("autosaveDays")); v && *v >= 0) s.autosaveDays = *v;
    s.scaleMode = scaleModeFromName(f.value(QStringLiteral("window/scaleMode")).toString());
    // The option stays empty when the key is missing or is not true/false.
    s.introduction = flag(f, QStringLiteral("start/introduction"));
    if (auto c = flag(f, QStringLiteral("access/soundCaptions"))) s.soundCaptions = *c;
    s.language = f.value(QStringLiteral("language")).toString();
    return s;
}

bool writePlayerSettings(SettingsFile& f, const PlayerSettings& s, std::string* error) {
    f.setValue(QStringLiteral("sound/volume"), s.volume);
    f.setValue(QStringLiteral("sound/muted"), s.muted);
    for (std::size_t k = 0; k < kKindVolumeKeys.size(); ++k)
        f.setValue(QLatin1String(kKindVolumeKeys[k]), s.kindVolumes[k]);
    f.setValue(QStringLiteral("speed"), s.speed);
    f.setValue(QStringLiteral("autosaveDays"), s.autosaveDays);
    f.setValue(QStringLiteral("window/scaleMode"), scaleModeName(s.scaleMode));
    // Left unset, an introduction key already in the file is kept as it is.
    if (s.introduction) f.setValue(QStringLiteral("start/introduction"), *s.introduction);
    // Written once chosen, so that a settings file of before stays as it was.
    if (s.soundCaptions || f.contains(QStringLiteral("access/soundCaptions")))
        f.setValue(QStringLiteral("access/soundCaptions"), s.soundCaptions);
    // An empty language does not remove a language key already in the file.
    if (!s.language.isEmpty()) f.setValue(QStringLiteral("language"), s.language);
    return f.write(error);
}
