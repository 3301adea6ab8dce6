// What a text box keeps of a typed text, held against Qt's own table of Unicode.
#include "typed_text.h"

#include <QString>
#include <QTest>

#include <string>

namespace {

std::u16string utf16Of(char32_t c) {
    const QString text = QString::fromUcs4(&c, 1);
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

Q_DECLARE_METATYPE(std::u16string)

class TestTypedText final : public QObject {
    Q_OBJECT

private slots:
    // Every code point alone is kept unless it is U+0000 or a format character, as Qt's
    // Unicode data tells them; between two others, it leaves them as they were. Code points that
    // Qt's data, of an older Unicode, does not know are left out.
    void everyCodePointButTheFormatCharactersAndNulIsKept() {
        int dropped = 0;
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if ((c >= 0xD800 && c <= 0xDFFF) ||
                QChar::unicodeVersion(c) == QChar::Unicode_Unassigned)
                continue;
            const std::u16string alone = utf16Of(c);
            const bool drop = c == 0 || QChar::category(c) == QChar::Other_Format;
            const std::u16string kept = form::keptOfTyped(alone);
            QVERIFY2(kept == (drop ? std::u16string() : alone),
                     qPrintable(u"U+"_qs + QString::number(c, 16).toUpper()));
            QVERIFY2(form::keptOfTyped(u"7" + alone + u"8") == (drop ? u"78" : u"7" + alone + u"8"),
                     qPrintable(u"U+"_qs + QString::number(c, 16).toUpper()));
            dropped += drop;
        }
        QVERIFY(dropped > 150);
    }

    // A surrogate without its partner is dropped, wherever it stands; a pair stays whole.
    void aLoneSurrogateIsDroppedAndAPairKept_data() {
        QTest::addColumn<std::u16string>("typed");
        QTest::addColumn<std::u16string>("kept");
        QTest::newRow("high alone") << std::u16string{0xD800} << std::u16string();
        QTest::newRow("low alone") << std::u16string{0xDC00} << std::u16string();
        QTest::newRow("high at the end") << std::u16string{u'1', 0xDBFF} << std::u16string(u"1");
        QTest::newRow("low before high")
            << std::u16string{0xDC00, 0xD800, u'2'} << std::u16string(u"2");
        QTest::newRow("two highs and a low")
            << std::u16string{0xD83D, 0xD83D, 0xDE97} << std::u16string{0xD83D, 0xDE97};
        QTest::newRow("a pair") << std::u16string{0xD83D, 0xDE97} << std::u16string{0xD83D, 0xDE97};
    }
    void aLoneSurrogateIsDroppedAndAPairKept() {
        QFETCH(std::u16string, typed);
        QFETCH(std::u16string, kept);
        QVERIFY(form::keptOfTyped(typed) == kept);
    }
};

QTEST_GUILESS_MAIN(TestTypedText)
#include "tst_typed_text.moc"
