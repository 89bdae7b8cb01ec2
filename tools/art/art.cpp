/*
 * Turns a button kind into the word used in file names and keeps each name and kind pair unique in
 * the album, so every picture saves to a file of its own.
 */
#include "art.h"

#include <stdexcept>

namespace art {

QString kindName(Kind kind) {
    switch (kind) {
        case Kind::Normal:
            return QStringLiteral("normal");
        case Kind::Disabled:
            return QStringLiteral("disabled");
        case Kind::Pressed:
            return QStringLiteral("pressed");
    }
    // Reached only for a value outside the three enumerators.
    return QStringLiteral("normal");
}

void Album::add(const QString& name, Kind kind, const QImage& image, const QString& group, const QString& note) {
    for (const Picture& p : pictures_) {
        // Two painters claiming one file name would silently lose a picture.
        if (p.name == name && p.kind == kindName(kind))
            throw std::logic_error(("picture painted twice: " + name + "_" + kindName(kind)).toStdString());
    }
    // Every stored picture is converted to ARGB32.
    pictures_.push_back({name, kindName(kind), group, note, image.convertToFormat(QImage::Format_ARGB32)});
}

}  // namespace art
