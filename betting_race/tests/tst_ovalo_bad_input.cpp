// Bad input typed and pasted into the stake boxes: no crash, no fortune lost, the game goes on.
#include "message_catcher.h"
#include "numbers.h"
#include "qt_access.h"
#include "running_game.h"
#include "settlement.h"
#include "tests/exact_text.h"
#include "tests/std_string.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <limits>

using form::qt::widgetOf;
using form::qt::windowOf;

namespace {

constexpr double startingFortune = 1000;
// How the rules' oracle holds a stake beyond the range of numbers.
constexpr double beyondRange = std::numeric_limits<double>::infinity();

// Cars 1 and 3 level in front: two players win and two lose the same stake.
const QList<float> twoLeaders = {9500, 9000, 9500, 9200};

enum class Entry { Typed, Pasted };

// Each character as the key event that a keyboard or an input method sends with it, also where
// QTest::keyClicks, which goes through Latin-1, would lose it.
void type(QLineEdit* box, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void paste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

QString repeatedTo(const QString& piece, qsizetype length) {
    return piece.repeated(length / piece.size() + 1).left(length);
}

// A fortune box holds a plain decimal that text to number reads to its end: digits, at most one
// point, the minus sign first.
bool isPlainNumber(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return plain.match(text).hasMatch();
}

} // namespace

Q_DECLARE_METATYPE(Entry)

#define VERIFY_FORTUNES(game, expected)                                                            \
    do {                                                                                           \
        for (int k = 1; k <= 4; ++k) {                                                             \
            const QString text = form::qt::toQString((game).fortune(k).Text());                    \
            QVERIFY2(isPlainNumber(text), qPrintable(text.left(80)));                              \
            QCOMPARE(exact(form::textToNumber((game).fortune(k).Text())),                          \
                     exact((expected)[k - 1]));                                                    \
        }                                                                                          \
    } while (false)

class OvaloBadInputTest final : public QObject {
    Q_OBJECT

private slots:
    void aBadStakeIsSettledByTheRulesAndTheNextGameGoesOn_data() {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("input");
        QTest::addColumn<double>("stake"); // what the rules read from the input

        QTest::newRow("100,000 digits pasted")
            << Entry::Pasted << QString(100'000, u'9') << beyondRange;
        QTest::newRow("100,000 mixed characters pasted")
            << Entry::Pasted << repeatedTo(QStringLiteral("Einsatz: 12 € "), 100'000) << 0.0;
        QTest::newRow("letters") << Entry::Typed << QStringLiteral("abc") << 0.0;
        QTest::newRow("digits then letters") << Entry::Typed << QStringLiteral("25abc") << 25.0;
        QTest::newRow("blanks only") << Entry::Typed << QStringLiteral("    ") << 0.0;
        QTest::newRow("a tab and control characters pasted")
            << Entry::Pasted << QStringLiteral("\t\x01\x7f") << 0.0;
        QTest::newRow("a control character before digits pasted") << Entry::Pasted
                                                                  << QStringLiteral("\x01"
                                                                                    "12")
                                                                  << 0.0;
        QTest::newRow("a control character inside digits pasted") << Entry::Pasted
                                                                  << QStringLiteral("12\x7f"
                                                                                    "3")
                                                                  << 12.0;
        QTest::newRow("umlauts") << Entry::Typed << QStringLiteral("ÄÖÜß") << 0.0;
        QTest::newRow("Arabic-Indic digits") << Entry::Typed << QStringLiteral("١٢٣") << 0.0;
        QTest::newRow("full-width digits") << Entry::Typed << QStringLiteral("１２") << 0.0;
        QTest::newRow("1e309") << Entry::Typed << QStringLiteral("1e309") << 1.0;
        QTest::newRow("-0") << Entry::Typed << QStringLiteral("-0") << -0.0;
        QTest::newRow("0x10") << Entry::Typed << QStringLiteral("0x10") << 0.0;
        QTest::newRow("a number of 400 digits")
            << Entry::Typed << QString(400, u'9') << beyondRange;
        QTest::newRow("a negative number of 400 digits")
            << Entry::Typed << QStringLiteral("-") + QString(400, u'9') << -beyondRange;
        QTest::newRow("a stake far above the fortune")
            << Entry::Typed << QStringLiteral("5000") << 5000.0;
    }

    // No stake typed or pasted ends the program or leaves a fortune that is not a number: every
    // fortune is what the rules give, a stake beyond the range of numbers is named in a German
    // message, and the next game with ordinary stakes is settled from the fortunes reached.
    void aBadStakeIsSettledByTheRulesAndTheNextGameGoesOn() {
        QFETCH(Entry, entry);
        QFETCH(QString, input);
        QFETCH(double, stake);
        RunningGame game;

        for (int k = 1; k <= 4; ++k) {
            QLineEdit* box = widgetOf(game.stake(k));
            if (entry == Entry::Pasted)
                paste(box, input);
            else
                type(box, input);
            // What Qt lets into a line edit: everything, up to its maximum length.
            QCOMPARE(game.stake(k).Text(), form::qt::fromQString(input.left(box->maxLength())));
        }
        game.runRace();
        game.placeCars(twoLeaders);
        std::array<double, 4> fortunes;
        fortunes.fill(startingFortune);
        std::array<double, 4> stakes;
        stakes.fill(stake);
        const Settlement expected = settle(fortunes, stakes, twoLeaders);
        {
            MessageCatcher catcher;
            game.enterWinnings();
            QCOMPARE(catcher.texts(), expected.messages);
        }
        VERIFY_FORTUNES(game, expected.fortunes);
        QVERIFY(!game.program.isEnding());
        QVERIFY(windowOf(game.rennbahn.window)->isVisible());

        // The next game, with ordinary stakes and a race left where it ends.
        const QStringList ordinary = {"10", "20", "30", "40"};
        for (int k = 1; k <= 4; ++k) {
            QCOMPARE(game.stake(k).Text(), std::string());
            QVERIFY(game.stake(k).Enabled());
        }
        QVERIFY(game.rennbahn.StartRace.Enabled());
        game.typeStakes(ordinary);
        game.runRace();
        QVERIFY(game.rennbahn.Eintragen.Visible());
        const Settlement next = settle(expected.fortunes, {10, 20, 30, 40}, game.positions());
        {
            MessageCatcher catcher;
            game.enterWinnings();
            QCOMPARE(catcher.texts(), next.messages);
        }
        VERIFY_FORTUNES(game, next.fortunes);
        QVERIFY(!game.program.isEnding());
    }
};

QTEST_MAIN(OvaloBadInputTest)
#include "tst_ovalo_bad_input.moc"
