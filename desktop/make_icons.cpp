// Draws the icons of one program from the sprite that its game's add_game() names. PNG icons at
// every size of icons::sizes and one scalable SVG, laid out as the hicolor icon theme below the
// directory given, and the window icons as raw pixels beside.
//
//   make_icons DIR APP_ID SPRITE          writes the icons
//   make_icons --check DIR APP_ID SPRITE  checks that the icons in DIR are there and show what it
//                                         would write
//
// The grey background around each drawing becomes transparent. Background that the drawing
// encloses stays opaque: it is the glass of the car's windows.
#include "icon_set.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPoint>
#include <QSaveFile>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Transparent black, with alpha 0. An opaque colour, even black, has alpha 255 and so never equals
// it, which lets pixelsOfSvg() use this value to mean "not painted yet".
constexpr QRgb transparent = 0;

struct Program {
    QString appId;
    sprites::IconPixels drawing; // the sprite, cut out
};

// Picks the sizes for which writeIcons() writes raw pixels beside the PNG.
bool isWindowIconSize(int size) {
    return std::ranges::find(form::qt::windowIconSizes, size) != form::qt::windowIconSizes.end();
}

// The image is not premultiplied, so colours and alpha arrive unchanged and checkIcons() can
// compare the result with == pixel by pixel.
QImage imageOf(const sprites::IconPixels& pixels) {
    QImage image(pixels.width, pixels.height, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const sprites::Rgba& pixel = pixels.at(x, y);
            image.setPixel(x, y, qRgba(pixel.red, pixel.green, pixel.blue, pixel.alpha));
        }
    return image;
}

// The drawing centred on a transparent square of size × size pixels. Enlarged by the largest
// whole factor that fits, if the drawing then spans at least three quarters of the square;
// otherwise (smaller sizes, and 128 for the car) enlarged by the next whole factor and then
// scaled smoothly to fit, so that the edges stay as sharp as the size allows.
QImage iconAt(const sprites::IconPixels& drawing, int size) {
    const int longSide = std::max(drawing.width, drawing.height);
    // For a car of 66 × 27 at size 256 the factor is 3, and 4 * 3 * 66 = 792 reaches 3 * 256 =
    // 768, so the whole enlargement is used. At 128 the factor is 1, and 264 falls short of 384,
    // so the drawing is doubled to 132 × 54 and shrunk to 128 × 52.
    const int factor = sprites::wholeFactorFor(drawing, size);
    if (factor >= 1 && 4 * factor * longSide >= 3 * size)
        return imageOf(sprites::centredOn(sprites::enlarged(drawing, factor), size));
    // One factor more than fits makes the drawing larger than the square, so the smooth scaling
    // shrinks it and never enlarges it. Premultiplied colours keep the black of transparent pixels
    // from darkening the edges when neighbours are averaged.
    const QImage fitted = imageOf(sprites::enlarged(drawing, factor + 1))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    QImage icon(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and the copy below covers only the fitted part.
    icon.fill(transparent);
    // The long side fills the square, so only the short side gets a margin: 52 rows in 128 start
    // at row 38.
    const QPoint offset((size - fitted.width()) / 2, (size - fitted.height()) / 2);
    for (int y = 0; y < fitted.height(); ++y)
        for (int x = 0; x < fitted.width(); ++x)
            icon.setPixel(offset + QPoint(x, y), fitted.pixel(x, y));
    return icon;
}

// Creates the directories on the way if needed. QSaveFile replaces the file at the path only in
// commit(), so after a failed or short write an earlier file there stays as it was.
bool writeFile(const QString& path, const QByteArray& contents) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() &&
           file.commit();
}

// Encodes in memory first, so that a failure to encode touches no file. The inner block ends the
// buffer's life before the bytes it wrote are passed on.
bool writePng(const QString& path, const QImage& image) {
    QByteArray contents;
    {
        QBuffer buffer(&contents);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return false;
    }
    return writeFile(path, contents);
}

bool writeRawPixels(const QString& path, const QImage& image) {
    // RGBA8888 fixes the byte order as red, green, blue, alpha on every machine, and it is the
    // format in which applicationIcon() reads its bytes. Four bytes a pixel leave no padding
    // between rows, so a 16 × 16 icon gives exactly 1024 bytes.
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    return writeFile(
        path, QByteArray(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()));
}

// Returns the program's exit status. The first file that cannot be written ends the run with 1,
// and the files written before it stay in place.
int writeIcons(const QDir& directory, const Program& program) {
    for (int size : icons::sizes) {
        const QImage icon = iconAt(program.drawing, size);
        const QString path = directory.filePath(icons::pngPath(program.appId, size));
        if (!writePng(path, icon)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
        if (!isWindowIconSize(size))
            continue;
        // The raw pixels come from the same image as the PNG of this size, so the window and the
        // icon theme show the same drawing.
        const QString raw = directory.filePath(form::qt::windowIconPath(program.appId, size));
        if (!writeRawPixels(raw, icon)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(raw));
            return 1;
        }
    }
    const QString path = directory.filePath(icons::svgPath(program.appId));
    // The SVG is made from the drawing at its own size, not from a scaled icon, which is why
    // checkIcons() can compare it with the sprite's pixels directly.
    const std::string svg = sprites::svgOf(program.drawing);
    if (!writeFile(path, QByteArray(svg.data(), static_cast<qsizetype>(svg.size())))) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

// Reads the scalable icon back into pixels, on its own terms: a square view box that centres the
// drawing, and rectangles one pixel high at whole positions, none overlapping another. An error
// message if the file is anything else.
std::optional<QImage> pixelsOfSvg(const QByteArray& svg, QSize drawingSize, QString& error) {
    QImage pixels(drawingSize, QImage::Format_ARGB32);
    pixels.fill(transparent);
    QXmlStreamReader reader(svg);
    int rects = 0;
    bool seenRoot = false;
    // Fails on a missing attribute, which reads as empty text, and on a fraction such as "1.5".
    const auto wholeNumber = [](QStringView text, int& value) {
        bool ok = false;
        value = text.toInt(&ok);
        return ok;
    };
    while (!reader.atEnd()) {
        // Only opening tags matter here; text, comments and closing tags are passed over.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (!seenRoot) {
            seenRoot = true;
            // A 66 × 27 drawing has side 66 and needs the view box "0 -19.5 66 66": the 39 rows it
            // lacks are shared equally above and below. Halves are exact in a double, so == is
            // enough.
            const int side = std::max(drawingSize.width(), drawingSize.height());
            const QList<QStringView> box =
                attributes.value(QLatin1StringView("viewBox")).split(u' ');
            const bool centred = box.size() == 4 &&
                                 box[0].toDouble() == (drawingSize.width() - side) / 2.0 &&
                                 box[1].toDouble() == (drawingSize.height() - side) / 2.0 &&
                                 box[2].toDouble() == side && box[3].toDouble() == side;
            if (reader.name() != u"svg" || !centred ||
                attributes.value(QLatin1StringView("width")) !=
                    attributes.value(QLatin1StringView("height")) ||
                attributes.value(QLatin1StringView("shape-rendering")) != u"crispEdges") {
                error = QStringLiteral("its root is not <svg> with a square viewBox of side %1 "
                                       "centred on the drawing, equal width and height and "
                                       "shape-rendering=\"crispEdges\"")
                            .arg(side);
                return std::nullopt;
            }
            continue;
        }
        if (reader.name() != u"rect") {
            error = QStringLiteral("it holds a <%1>, not only <rect>").arg(reader.name());
            return std::nullopt;
        }
        int x = 0, y = 0, width = 0, height = 0;
        // A missing or unreadable fill gives an invalid colour, which the test below rejects.
        const QColor colour(attributes.value(QLatin1StringView("fill")));
        // The bounds are checked before any pixel is touched, since the loop below reads and
        // writes at these coordinates. A rectangle may end exactly at the right edge, where x +
        // width equals the drawing's width.
        if (!wholeNumber(attributes.value(QLatin1StringView("x")), x) ||
            !wholeNumber(attributes.value(QLatin1StringView("y")), y) ||
            !wholeNumber(attributes.value(QLatin1StringView("width")), width) ||
            !wholeNumber(attributes.value(QLatin1StringView("height")), height) || height != 1 ||
            width < 1 || !colour.isValid() || x < 0 || y < 0 || x + width > drawingSize.width() ||
            y >= drawingSize.height()) {
            error = QStringLiteral("rect %1 is not one row of whole pixels inside the drawing")
                        .arg(rects + 1);
            return std::nullopt;
        }
        for (int column = x; column < x + width; ++column) {
            if (pixels.pixel(column, y) != transparent) {
                error = QStringLiteral("rect %1 overlaps another").arg(rects + 1);
                return std::nullopt;
            }
            // rgb() has full alpha, so a painted pixel always differs from transparent and a
            // second rectangle on it is noticed.
            pixels.setPixel(column, y, colour.rgb());
        }
        ++rects;
    }
    // atEnd() is also true after a parse error, so the loop ends on broken XML just as on a
    // complete file, and only this test tells them apart.
    if (reader.hasError()) {
        error = QStringLiteral("it is not well-formed XML: %1").arg(reader.errorString());
        return std::nullopt;
    }
    if (!seenRoot) {
        error = QStringLiteral("it holds no <svg>");
        return std::nullopt;
    }
    // One rectangle per run: as many rectangles as there are runs of one opaque colour.
    int runs = 0;
    // A run starts at an opaque pixel whose left neighbour differs or is missing. A row of red,
    // red, blue, transparent, red has three runs; drawing the two reds as separate rectangles
    // would make four rectangles and be refused.
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            runs += qAlpha(pixels.pixel(x, y)) != 0 &&
                    (x == 0 || pixels.pixel(x - 1, y) != pixels.pixel(x, y));
    if (runs != rects) {
        error = QStringLiteral("it draws %1 runs of one colour with %2 rects").arg(runs).arg(rects);
        return std::nullopt;
    }
    return pixels;
}

// Gathers the problems of all the files before it reports, so one run names each icon at fault.
// The expected pixels are computed anew by iconAt(), the function that writeIcons() draws with, so
// a change there makes icons written earlier fail until they are rebuilt.
int checkIcons(const QDir& directory, const Program& program) {
    QStringList problems;
    const QImage drawing = imageOf(program.drawing);
    for (int size : icons::sizes) {
        const QString path = directory.filePath(icons::pngPath(program.appId, size));
        QImageReader reader(path);
        // Judges the file by its bytes and not by its suffix, so that another image format named
        // .png is reported as what it is.
        reader.setDecideFormatFromContent(true);
        // Compares the pixels as stored, without turning them by any orientation noted in the
        // file.
        reader.setAutoTransform(false);
        // Asked before read(), because afterwards the reader may find no further image whose
        // format it could name.
        const QByteArray format = reader.format(); // detected from the contents
        const QImage png = reader.read();
        // The tests build on one another, so a file adds at most one problem, the first that
        // applies. The last one converts to ARGB32 because QImage's comparison also looks at the
        // format, and the PNG reader may choose a different one from iconAt().
        if (png.isNull()) {
            problems += QStringLiteral("%1: cannot read it as an image: %2")
                            .arg(path, reader.errorString());
        } else if (format != "png") {
            problems += QStringLiteral("%1: is %2, not PNG").arg(path, QString::fromLatin1(format));
        } else if (png.size() != QSize(size, size)) {
            problems += QStringLiteral("%1: is %2x%3 pixels, not %4x%4")
                            .arg(path)
                            .arg(png.width())
                            .arg(png.height())
                            .arg(size);
        } else if (!png.hasAlphaChannel()) {
            problems += QStringLiteral("%1: has no alpha channel").arg(path);
        } else if (png.convertToFormat(QImage::Format_ARGB32) != iconAt(program.drawing, size)) {
            problems += QStringLiteral("%1: does not show the icon drawn from the sprite; "
                                       "rebuild it")
                            .arg(path);
        }
    }
    const QString path = directory.filePath(icons::svgPath(program.appId));
    QFile file(path);
    QString error;
    std::optional<QImage> pixels;
    // The second condition also stores the pixels, so the third can dereference them: it is
    // reached only if the file was opened and pixelsOfSvg() returned an image. Otherwise error
    // holds the reason.
    if (!file.open(QIODevice::ReadOnly))
        problems += QStringLiteral("%1: cannot read it: %2").arg(path, file.errorString());
    else if (!(pixels = pixelsOfSvg(file.readAll(), drawing.size(), error)))
        problems += QStringLiteral("%1: %2").arg(path, error);
    else if (*pixels != drawing)
        problems += QStringLiteral("%1: does not show the sprite pixel for pixel").arg(path);
    for (const QString& problem : problems)
        std::fprintf(stderr, "make_icons --check: %s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}

} // namespace

// Exits with 2 for unusable arguments, 1 if an icon cannot be written or fails the check, and 0
// otherwise.
int main(int argc, char* argv[]) {
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list += QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    // The option counts only as the first argument; mid() then drops it, so both modes read their
    // operands at the same positions.
    const bool check = !arguments.isEmpty() && arguments[0] == u"--check";
    const QStringList operands = arguments.mid(check ? 1 : 0);
    // The leading dash is refused so that a mistyped option, as in "--chek DIR APP_ID", is not
    // taken for a directory although three operands are present.
    if (operands.size() != 3 || operands[0].startsWith(u'-')) {
        std::fprintf(stderr, "usage: make_icons DIR APP_ID SPRITE\n"
                             "       make_icons --check DIR APP_ID SPRITE\n");
        return 2;
    }
    const form::Picture* sprite = sprites::spriteNamed(operands[2].toStdString());
    if (!sprite) {
        std::fprintf(stderr, "make_icons: no sprite is called %s (car1 to car4, flag)\n",
                     qPrintable(operands[2]));
        return 2;
    }
    // The background is cut out once, here, and both modes work from that same drawing.
    const Program program{operands[1], sprites::cutOut(*sprite)};
    const QDir directory(operands[0]);
    return check ? checkIcons(directory, program) : writeIcons(directory, program);
}
