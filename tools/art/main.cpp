// kavrek_art OUTDIR                         paint every picture of the game into OUTDIR
// kavrek_art --contact-sheet FILE [OUTDIR]  paint one labelled sheet of all pictures
// kavrek_art --icons THEMEDIR               paint the application icon into an icon theme folder
// Either form accepts --hand-made DIR: a PNG there with the name of a generated picture
// (and the same size) is used instead of the painted one.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "art.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: kavrek_art [--hand-made DIR] OUTDIR\n"
                 "       kavrek_art [--hand-made DIR] --contact-sheet FILE [OUTDIR]\n"
                 "       kavrek_art --icons THEMEDIR\n");
    return 2;
}

void applyHandMade(art::Album& album, const QString& dir) {
    if (dir.isEmpty() || !QDir(dir).exists()) return;
    for (art::Picture& pic : album.pictures()) {
        const QString path = QDir(dir).filePath(pic.fileName());
        if (!QFile::exists(path)) continue;
        QImage hand(path);
        if (hand.isNull() || hand.size() != pic.image.size()) {
            // A wrong size would shift every effect the game draws on it; keep the painted one.
            std::fprintf(stderr, "kavrek_art: ignoring %s (unreadable or not %dx%d)\n", qPrintable(path),
                         pic.image.width(), pic.image.height());
            continue;
        }
        pic.image = hand.convertToFormat(QImage::Format_ARGB32);
        pic.note += QStringLiteral(" (von Hand)");
    }
}

bool writeAll(const art::Album& album, const QString& outDir) {
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "kavrek_art: cannot create %s\n", qPrintable(outDir));
        return false;
    }
    QFile manifest(QDir(outDir).filePath(QStringLiteral("manifest.txt")));
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "kavrek_art: cannot write %s\n", qPrintable(manifest.fileName()));
        return false;
    }
    QTextStream list(&manifest);
    list.setEncoding(QStringConverter::Utf8);
    for (const art::Picture& pic : album.pictures()) {
        const QString path = QDir(outDir).filePath(pic.fileName());
        if (!pic.image.save(path, "PNG")) {
            std::fprintf(stderr, "kavrek_art: cannot write %s\n", qPrintable(path));
            return false;
        }
        list << pic.name << ' ' << pic.kind << ' ' << pic.image.width() << ' ' << pic.image.height() << '\n';
    }
    list.flush();
    return manifest.error() == QFile::NoError;
}

}  // namespace

int main(int argc, char** argv) {
    // Painting text needs a GUI application; no display is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString outDir, sheetFile, handMade, iconDir;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--contact-sheet")) {
            if (++i >= args.size()) return usage();
            sheetFile = args[i];
        } else if (args[i] == QLatin1String("--icons")) {
            if (++i >= args.size()) return usage();
            iconDir = args[i];
        } else if (args[i] == QLatin1String("--hand-made")) {
            if (++i >= args.size()) return usage();
            handMade = args[i];
        } else if (args[i].startsWith(QLatin1String("--")) || !outDir.isEmpty()) {
            return usage();
        } else {
            outDir = args[i];
        }
    }
    if (outDir.isEmpty() && sheetFile.isEmpty() && iconDir.isEmpty()) return usage();
    if (!iconDir.isEmpty()) {
        QString failed;
        if (!art::writeAppIcons(iconDir, failed)) {
            std::fprintf(stderr, "kavrek_art: cannot write %s\n", qPrintable(failed));
            return 1;
        }
        if (outDir.isEmpty() && sheetFile.isEmpty()) return 0;
    }

    try {
        art::Album album;
        art::paintRooms(album);
        art::paintPanels(album);
        art::paintConsole(album);
        art::paintPortraits(album);
        art::paintStartScreen(album);
        art::paintWindowBackground(album);
        applyHandMade(album, handMade);

        if (!outDir.isEmpty() && !writeAll(album, outDir)) return 1;
        if (!sheetFile.isEmpty()) {
            const QImage sheet = art::contactSheet(album);
            if (!sheet.save(sheetFile, "PNG")) {
                std::fprintf(stderr, "kavrek_art: cannot write %s\n", qPrintable(sheetFile));
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kavrek_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
