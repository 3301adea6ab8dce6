// The BMP files of the sprites and of pictures whose every pixel is known, byte for byte.
#include "bmp_file.h"
#include "conversions.h"
#include "sprites.h"
#include "tests/gradient_picture.h"
#include "tests/solid_picture.h"

#include <QTest>
#include <QtEndian>

using form::qt::imageOf;

namespace {

quint16 uint16At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint32 uint32At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

qint32 int32At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

form::Picture whitePicture(int width, int height) {
    return solidPicture(width, height, {0xFF, 0xFF, 0xFF});
}

QByteArray bmpBytes(const form::Picture& picture) {
    return QByteArray::fromStdString(sprites::bmpFile(picture));
}

void addSpriteRows() {
    QTest::addColumn<form::Picture>("picture");
    for (int carNumber = sprites::firstCarNumber; carNumber <= sprites::lastCarNumber; ++carNumber)
        QTest::addRow("car %d", carNumber) << sprites::car(carNumber);
    QTest::newRow("flag") << sprites::flag();
}

} // namespace

Q_DECLARE_METATYPE(form::Picture)

class TestBmpFile final : public QObject {
    Q_OBJECT

private slots:
    // A BMP file is 54 header bytes and the rows, each padded to a multiple of 4 bytes.
    void theBmpFileHoldsTheHeadersAndThePaddedRows_data() {
        QTest::addColumn<form::Picture>("picture");
        QTest::addColumn<int>("length");
        for (int carNumber = sprites::firstCarNumber; carNumber <= sprites::lastCarNumber;
             ++carNumber)
            QTest::addRow("car %d", carNumber) << sprites::car(carNumber) << 5454;
        QTest::newRow("flag") << sprites::flag() << 6438;
        QTest::newRow("5 x 3, one padding byte") << whitePicture(5, 3) << 54 + 3 * 16;
        QTest::newRow("4 x 2, no padding") << whitePicture(4, 2) << 54 + 2 * 12;
        QTest::newRow("1 x 1, three padding bytes") << whitePicture(1, 1) << 54 + 4;
    }
    void theBmpFileHoldsTheHeadersAndThePaddedRows() {
        QFETCH(form::Picture, picture);
        QFETCH(int, length);
        QCOMPARE(bmpBytes(picture).size(), length);
    }

    // The headers describe one plane, 24 bits, no compression, 3790 by 3800 pixels per metre
    // and no palette, with rows stored from the bottom up.
    void theBmpHeadersDescribeTheStoredPicture_data() { addSpriteRows(); }
    void theBmpHeadersDescribeTheStoredPicture() {
        QFETCH(form::Picture, picture);
        const QByteArray bytes = bmpBytes(picture);
        QVERIFY(bytes.size() >= 54);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(uint32At(bytes, 2), quint32(bytes.size()));
        QCOMPARE(uint16At(bytes, 6), quint16(0));
        QCOMPARE(uint16At(bytes, 8), quint16(0));
        QCOMPARE(uint32At(bytes, 10), quint32(54));
        QCOMPARE(uint32At(bytes, 14), quint32(40));
        QCOMPARE(int32At(bytes, 18), picture.width);
        QCOMPARE(int32At(bytes, 22), picture.height);
        QCOMPARE(uint16At(bytes, 26), quint16(1));
        QCOMPARE(uint16At(bytes, 28), quint16(24));
        QCOMPARE(uint32At(bytes, 30), quint32(0));
        QCOMPARE(uint32At(bytes, 34), quint32(bytes.size() - 54));
        QCOMPARE(int32At(bytes, 38), 3790);
        QCOMPARE(int32At(bytes, 42), 3800);
        QCOMPARE(uint32At(bytes, 46), quint32(0));
        QCOMPARE(uint32At(bytes, 50), quint32(0));
    }

    // The bytes that pad each row to a multiple of 4 are zero, even after white pixels.
    void theBmpRowPaddingIsZero_data() {
        QTest::addColumn<form::Picture>("picture");
        QTest::addColumn<int>("rowLength");
        QTest::addColumn<int>("padding");
        QTest::newRow("car 1") << sprites::car(1) << 200 << 2;
        QTest::newRow("flag") << sprites::flag() << 152 << 2;
        QTest::newRow("5 x 3 white") << whitePicture(5, 3) << 16 << 1;
        QTest::newRow("7 x 2 white") << whitePicture(7, 2) << 24 << 3;
    }
    void theBmpRowPaddingIsZero() {
        QFETCH(form::Picture, picture);
        QFETCH(int, rowLength);
        QFETCH(int, padding);
        const QByteArray bytes = bmpBytes(picture);
        QCOMPARE(bytes.size(), 54 + rowLength * picture.height);
        for (int row = 0; row < picture.height; ++row) {
            const QByteArray pad = bytes.mid(54 + row * rowLength + rowLength - padding, padding);
            QCOMPARE(pad, QByteArray(padding, '\0'));
        }
    }

    // Pixels are stored from the bottom row up, each as blue, green, red.
    void theBmpStoresRowsBottomUpAsBlueGreenRed() {
        const form::Picture picture{
            2, 2, {{0x01, 0x02, 0x03}, {0x04, 0x05, 0x06}, {0x07, 0x08, 0x09}, {0x0A, 0x0B, 0x0C}}};
        const QByteArray expected = QByteArray::fromHex("0908070C0B0A0000"
                                                        "0302010605040000");
        QCOMPARE(bmpBytes(picture).mid(54), expected);
    }

    // Qt's own BMP reader gives back exactly the pixels that were written.
    void theBmpReadsBackAsTheSamePixels_data() {
        addSpriteRows();
        QTest::newRow("7 x 3 gradient") << gradientPicture(7, 3);
        QTest::newRow("2 x 5 gradient") << gradientPicture(2, 5);
    }
    void theBmpReadsBackAsTheSamePixels() {
        QFETCH(form::Picture, picture);
        const QImage readBack = QImage::fromData(bmpBytes(picture), "BMP");
        QVERIFY(!readBack.isNull());
        QCOMPARE(readBack.convertToFormat(QImage::Format_RGB32), imageOf(picture));
    }

    // Nothing to store gives no file.
    void aNullPictureGivesAnEmptyBmp() { QVERIFY(sprites::bmpFile(form::Picture{}).empty()); }
};

QTEST_GUILESS_MAIN(TestBmpFile)
#include "tst_bmp_file.moc"
