// The picture album: every generator adds its pictures here under the names the game loads.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace art {

// The three pictures a holder button carries; the game picks one by name.
enum class Kind { Normal, Disabled, Pressed };

QString kindName(Kind kind);

struct Picture {
    QString name;   // holder or control name, e.g. "PicStore_PWR" or "Raum_0"
    QString kind;   // "normal", "disabled" or "pressed"
    QString group;  // heading on the contact sheet
    QString note;   // what the game uses the picture for (contact sheet label)
    QImage image;
    QString fileName() const { return name + "_" + kind + ".png"; }
};

class Album {
public:
    void add(const QString& name, Kind kind, const QImage& image, const QString& group, const QString& note = {});
    const std::vector<Picture>& pictures() const { return pictures_; }
    std::vector<Picture>& pictures() { return pictures_; }

private:
    std::vector<Picture> pictures_;
};

void paintRooms(Album& album);
void paintPanels(Album& album);
void paintConsole(Album& album);
void paintPortraits(Album& album);
void paintStartScreen(Album& album);
void paintWindowBackground(Album& album);

QImage contactSheet(const Album& album);

// The application icon, for the desktop's menus and the window's title bar.
inline constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};
QImage paintAppIcon(int size);
QString appIconSvg();
// Writes THEMEDIR/hicolor/NxN/apps/kavrek31.png for every size and .../scalable/apps/kavrek31.svg;
// on failure `error` names the file that could not be written.
bool writeAppIcons(const QString& themeDir, QString& error);

}  // namespace art
