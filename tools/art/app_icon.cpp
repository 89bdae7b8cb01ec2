// The application icon: a cut through the ground under a burning sky, the shaft down to the
// shelter and its lit rooms in the colours of the four supplies. The icon is a short list of
// rectangles and circles, so the same list gives the PNGs of every size and the SVG.
#include <QDir>
#include <QFile>
#include <QPainterPath>
#include <QTextStream>

#include "art.h"
#include "draw.h"

namespace art {

namespace {

constexpr double kUnits = 256;  // the icon is designed on a 256 x 256 grid
const QRectF kFrame{8, 8, 240, 240};
constexpr double kCorner = 40;

struct Shape {
    bool circle;  // else a rectangle
    QRectF box;
    QColor colour;
};

std::vector<Shape> iconShapes() {
    const QColor sky = mix(pal::alarm, pal::rust, 0.45);
    std::vector<Shape> s = {
        {false, {0, 0, 256, 100}, sky},
        {false, {0, 60, 256, 40}, mix(sky, pal::energy, 0.25)},  // the glow along the horizon
        {true, {158, 50, 64, 64}, pal::energy},                  // a low sun, half behind the ridge
        {false, {0, 92, 256, 12}, pal::rockDark},                // the surface
        {false, {0, 104, 256, 152}, pal::rock},
        {false, {36, 120, 184, 120}, pal::concrete},  // the shelter's shell
        {false, {44, 128, 168, 104}, pal::steelDark},
        {false, {116, 84, 24, 44}, pal::steelDark},  // the shaft, with its hatch on the surface
        {false, {104, 80, 48, 10}, pal::steelLight},
    };
    // Three levels of four rooms, each lit in a supply's colour.
    const QColor lights[] = {pal::energy, pal::water, pal::food, pal::air};
    for (int level = 0; level < 3; ++level)
        for (int room = 0; room < 4; ++room)
            s.push_back({false, {52.0 + room * 40, 136.0 + level * 32, 32, 24}, lights[(room + level) % 4]});
    return s;
}

QString svgColour(const QColor& c) { return c.name(QColor::HexRgb); }

}  // namespace

QImage paintAppIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kUnits, size / kUnits);
    QPainterPath frame;
    frame.addRoundedRect(kFrame, kCorner, kCorner);
    p.setClipPath(frame);
    p.setPen(Qt::NoPen);
    for (const Shape& s : iconShapes()) {
        p.setBrush(s.colour);
        if (s.circle)
            p.drawEllipse(s.box);
        else
            p.drawRect(s.box);
    }
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

QString appIconSvg() {
    QString out;
    QTextStream svg(&out);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        << "  <defs><clipPath id=\"frame\"><rect x=\"" << kFrame.x() << "\" y=\"" << kFrame.y() << "\" width=\""
        << kFrame.width() << "\" height=\"" << kFrame.height() << "\" rx=\"" << kCorner << "\"/></clipPath></defs>\n"
        << "  <g clip-path=\"url(#frame)\">\n";
    for (const Shape& s : iconShapes()) {
        const QRectF& b = s.box;
        if (s.circle)
            svg << "    <circle cx=\"" << b.center().x() << "\" cy=\"" << b.center().y() << "\" r=\"" << b.width() / 2;
        else
            svg << "    <rect x=\"" << b.x() << "\" y=\"" << b.y() << "\" width=\"" << b.width() << "\" height=\""
                << b.height();
        svg << "\" fill=\"" << svgColour(s.colour) << "\"/>\n";
    }
    svg << "  </g>\n</svg>\n";
    return out;
}

bool writeAppIcons(const QString& themeDir, QString& error) {
    for (int size : kAppIconSizes) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(themeDir).arg(size);
        const QString path = dir + QStringLiteral("/kavrek31.png");
        if (!QDir().mkpath(dir) || !paintAppIcon(size).save(path, "PNG")) {
            error = path;
            return false;
        }
    }
    const QString dir = themeDir + QStringLiteral("/hicolor/scalable/apps");
    QFile file(dir + QStringLiteral("/kavrek31.svg"));
    if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(appIconSvg().toUtf8()) < 0) {
        error = file.fileName();
        return false;
    }
    return true;
}

}  // namespace art
