#include "platform/player_settings.h"

#include <QSettings>

namespace {

std::optional<int> wholeNumber(const QSettings& f, const QString& key) {
    bool ok = false;
    const int v = f.value(key).toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Only what QSettings itself writes counts; "ja", "1" or a list are nonsense here.
std::optional<bool> flag(const QSettings& f, const QString& key) {
    const QString v = f.value(key).toString().trimmed().toLower();
    if (v == QLatin1String("true")) return true;
    if (v == QLatin1String("false")) return false;
    return std::nullopt;
}

}  // namespace

const std::array<const char*, 5> kKindVolumeKeys{"sound/musicVolume", "sound/alertVolume", "sound/messageVolume",
                                                 "sound/interfaceVolume", "sound/roomVolume"};

PlayerSettings readPlayerSettings(QSettings& f) {
    PlayerSettings s;
    if (auto v = wholeNumber(f, QStringLiteral("sound/volume")); v && *v >= 0 && *v <= 100) s.volume = *v;
    if (auto m = flag(f, QStringLiteral("sound/muted"))) s.muted = *m;
    for (std::size_t k = 0; k < kKindVolumeKeys.size(); ++k)
        if (auto v = wholeNumber(f, QLatin1String(kKindVolumeKeys[k])); v && *v >= 0 && *v <= 100)
            s.kindVolumes[k] = *v;
    if (auto v = wholeNumber(f, QStringLiteral("speed")); v && (*v == 1 || *v == 2 || *v == 4)) s.speed = *v;
    if (auto v = wholeNumber(f, QStringLiteral("autosaveDays")); v && *v >= 0) s.autosaveDays = *v;
    s.scaleMode = scaleModeFromName(f.value(QStringLiteral("window/scaleMode")).toString());
    s.introduction = flag(f, QStringLiteral("start/introduction"));
    return s;
}

void writePlayerSettings(QSettings& f, const PlayerSettings& s) {
    f.setValue(QStringLiteral("sound/volume"), s.volume);
    f.setValue(QStringLiteral("sound/muted"), s.muted);
    for (std::size_t k = 0; k < kKindVolumeKeys.size(); ++k)
        f.setValue(QLatin1String(kKindVolumeKeys[k]), s.kindVolumes[k]);
    f.setValue(QStringLiteral("speed"), s.speed);
    f.setValue(QStringLiteral("autosaveDays"), s.autosaveDays);
    f.setValue(QStringLiteral("window/scaleMode"), scaleModeName(s.scaleMode));
    if (s.introduction) f.setValue(QStringLiteral("start/introduction"), *s.introduction);
}
