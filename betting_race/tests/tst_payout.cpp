// The settlement of the stakes after a race, game after game.
#include "message_catcher.h"
#include "numbers.h"
#include "qt_access.h"
#include "running_game.h"
#include "settlement.h"
#include "tests/std_string.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

using form::qt::widgetOf;

namespace {

// One game: the stakes typed, where the race left the cars, and what the window shows after
// "Gewinne eintragen".
struct Round {
    // One text per player, as typed into the boxes; an empty string leaves that box empty and
    // stakes 0.
    QStringList stakes;
    // The left edges of cars 1 to 4. The largest value leads, and cars that share it lead
    // together.
    QList<float> positions;
    // The totals after this round, not the gains: a second round in the same list starts from
    // these.
    QStringList fortunes;
    // The messages expected in this round, lowest player number first; an empty list means that
    // none may appear.
    QStringList messages;
};

// Far beyond the largest double.
const QString hugeNumber(400, u'9');

// Both data functions that use rounds share this column. Its name has to match the one the tests
// give to QFETCH.
void addRoundsColumn() {
    QTest::addColumn<QList<Round>>("rounds");
}

// Plays each round through the window, from the fortunes given or the start: stakes typed, a real
// race, the cars put where the round says, then the click on "Gewinne eintragen".
void playRounds(const QList<Round>& rounds, const QStringList& fortunes = {}) {
    // One game serves the whole list, so what a round leaves in the fortune boxes is read back by
    // the next round.
    RunningGame game;
    // With the default empty list this loop does not run and the fortunes stay at 1000 each.
    for (int k = 1; k <= fortunes.size(); ++k)
        game.fortune(k).setText(form::qt::fromQString(fortunes[k - 1]));
    for (const Round& round : rounds) {
        // Stakes go in before the race, because their boxes are locked from its start until the
        // winnings are entered.
        game.typeStakes(round.stakes);
        game.runRace();
        // The real race ends at random places. Overwriting them after the race and before the
        // settlement makes the leaders, and so the payout, known in advance.
        game.placeCars(round.positions);
        // A new catcher for each round, so that its texts hold the messages of this settlement
        // alone.
        MessageCatcher catcher;
        game.enterWinnings();
        // A failed comparison returns from this function only, not from the test that called it.
        // The callers therefore do nothing after playRounds.
        QCOMPARE(catcher.texts(), round.messages);
        QCOMPARE(game.fortuneTexts(), round.fortunes);
        QVERIFY(!game.program.isEnding());
    }
}

// Each shot gets the same pixel format, so that comparing two of them compares what is drawn.
QImage shotOf(QLineEdit* box) {
    return box->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The macro specialises a template of Qt's, so it has to stand outside the unnamed namespace that
// holds Round.
Q_DECLARE_METATYPE(Round)

class PayoutTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the function of the same name without "_data" once for each row. Every row
    // here begins with four fortunes of 1000.
    void settlementPaysTheLeadersThreeTimesAndChargesTheOthers_data() {
        addRoundsColumn();
        const QStringList noStakes = {"", "", "", ""};
        const QStringList untouched = {"1000", "1000", "1000", "1000"};
        // The winner's stake is not deducted first: 1000 + 3 × 100 = 1300, while each loser ends
        // at 1000 - 100 = 900.
        QTest::newRow("car 2 alone in front") << QList<Round>{{{"100", "100", "100", "100"},
                                                               {9000, 9500, 9100, 9200},
                                                               {"900", "1300", "900", "900"},
                                                               {}}};
        // Level leaders do not share a prize. Each gets the full triple of the own stake: 1000 +
        // 150 = 1150 and 1000 + 60 = 1060.
        QTest::newRow("cars 1 and 3 level in front")
            << QList<Round>{{{"50", "10", "20", "10"},
                             {9500, 9000, 9500, 9200},
                             {"1150", "990", "1060", "990"},
                             {}}};
        // An empty stake counts as 0 for the winner and the losers alike, so nobody's fortune
        // moves and no message appears.
        QTest::newRow("all stakes empty")
            << QList<Round>{{noStakes, {9480, 9000, 9100, 9200}, untouched, {}}};
        // Car 4 leads with letters as its stake and gains 3 × 0. Of the losers only player 3 has a
        // number to lose.
        QTest::newRow("letters count as 0") << QList<Round>{{{"abc", "abc", "100", "abc"},
                                                             {9000, 9000, 9000, 9500},
                                                             {"1000", "1000", "900", "1000"},
                                                             {}}};
        // A stake may exceed the fortune: 1000 - 1500 = -500. The minus sign must then survive
        // being read back, as -500 + 3 × 100 = -200.
        QTest::newRow("below 0 and the next settlement from there") << QList<Round>{
            {{"", "1500", "", ""}, {9500, 9000, 9000, 9000}, {"1000", "-500", "1000", "1000"}, {}},
            {{"", "100", "", ""}, {9000, 9500, 9000, 9000}, {"1000", "-200", "1000", "1000"}, {}}};
        // The sign is not checked, so the rule turns round: the loser ends at 1000 - (-100) =
        // 1100, the winner at 1000 + 3 × (-100) = 700.
        QTest::newRow("-100 on a loser and on a winner")
            << QList<Round>{{{"-100", "", "-100", ""},
                             {9000, 9000, 9500, 9000},
                             {"1100", "1000", "700", "1000"},
                             {}}};
        // The second round works from the text in the box: 999.9 - 0.1 = 999.8 for the loser, and
        // 1007.5 + 3 × 2.5 = 1015 for the winner.
        QTest::newRow("a fraction read back by the next settlement")
            << QList<Round>{{{"0.1", "", "", "2.5"},
                             {9000, 9000, 9000, 9500},
                             {"999.9", "1000", "1000", "1007.5"},
                             {}},
                            {{"0.1", "", "", "2.5"},
                             {9000, 9000, 9000, 9500},
                             {"999.8", "1000", "1000", "1015"},
                             {}}};
        // 999.9 - 0.2 is 999.6999999999999 in binary; the box shows what a person would write.
        QTest::newRow("fractions without binary leftovers")
            << QList<Round>{{{"0.1", "0.1", "", ""},
                             {9000, 9500, 9000, 9000},
                             {"999.9", "1000.3", "1000", "1000"},
                             {}},
                            {{"0.2", "0.2", "", ""},
                             {9000, 9500, 9000, 9000},
                             {"999.7", "1000.9", "1000", "1000"},
                             {}}};
    }

    // The leaders, level ones included, gain three times their stake; every other player loses it.
    void settlementPaysTheLeadersThreeTimesAndChargesTheOthers() {
        QFETCH(QList<Round>, rounds);
        playRounds(rounds);
    }

    void aNumberBeyondTheRangeLeavesThatFortuneAndSettlesTheOthers_data() {
        // The texts put into the fortune boxes before the first round; the later rounds of a row
        // go on from what the settlement left there.
        QTest::addColumn<QStringList>("fortunes");
        addRoundsColumn();
        const QStringList start = {"1000", "1000", "1000", "1000"};
        const QString minusHuge = "-" + hugeNumber;
        // A 1 with 308 zeros is still a double, since the largest is about 1.8 × 10^308, but twice
        // this number is not.
        const QString tenTo308 = "1" + QString(308, u'0');
        // Written by the program's own number formatting, because the row that uses it expects the
        // very same text back.
        const QString lowest =
            form::qt::toQString(form::numberToText(-std::numeric_limits<double>::max()));
        // Player 2 gets no prize and stays at 1000 while the others pay 100. The second round
        // shows that nothing of the refused stake remains: 1000 + 300 = 1300.
        QTest::newRow("400 digits on a winner, then a game as usual")
            << start
            << QList<Round>{{{"100", hugeNumber, "100", "100"},
                             {9000, 9500, 9000, 9000},
                             {"900", "1000", "900", "900"},
                             {stakeTooLarge(2)}},
                            {{"100", "100", "100", "100"},
                             {9000, 9500, 9000, 9000},
                             {"800", "1300", "800", "800"},
                             {}}};
        // A stake that cannot be read costs nothing either: player 3 stays at 1000, and loses 100
        // only in the next round with a usable stake.
        QTest::newRow("400 digits on a loser, then a game as usual")
            << start
            << QList<Round>{{{"100", "100", hugeNumber, "10"},
                             {9000, 9500, 9000, 9000},
                             {"900", "1300", "1000", "990"},
                             {stakeTooLarge(3)}},
                            {{"", "", "100", ""},
                             {9000, 9500, 9000, 9000},
                             {"900", "1300", "900", "990"},
                             {}}};
        // Two refusals in one settlement give two messages, player 1 before player 3, and players
        // 2 and 4 are still charged.
        QTest::newRow("negative 400 digits on a winner and on a loser")
            << start
            << QList<Round>{{{minusHuge, "100", minusHuge, "10"},
                             {9500, 9000, 9000, 9000},
                             {"1000", "900", "1000", "990"},
                             {stakeTooLarge(1), stakeTooLarge(3)}}};
        // Both leaders are refused, each with an own message, whatever the sign of the stake.
        QTest::newRow("two level winners, one stake negative")
            << start
            << QList<Round>{{{minusHuge, hugeNumber, "100", ""},
                             {9500, 9500, 9000, 9000},
                             {"1000", "1000", "900", "1000"},
                             {stakeTooLarge(1), stakeTooLarge(2)}}};
        // The stake of 100 is fine here; the fortune is what cannot be read. Its 400 digits must
        // stay in the box as they were.
        QTest::newRow("400 digits as a winner's fortune")
            << QStringList{"1000", hugeNumber, "1000", "1000"}
            << QList<Round>{{{"100", "100", "100", "100"},
                             {9000, 9500, 9000, 9000},
                             {"900", hugeNumber, "900", "900"},
                             {fortuneTooLarge(2)}}};
        // A stake of 0 would change nothing, yet the unreadable fortune is still reported and its
        // text kept.
        QTest::newRow("negative 400 digits as a loser's fortune, with an empty stake")
            << QStringList{"1000", "1000", "1000", minusHuge}
            << QList<Round>{{{"100", "100", "100", ""},
                             {9000, 9500, 9000, 9000},
                             {"900", "1300", "900", minusHuge},
                             {fortuneTooLarge(4)}}};
        // The stake is 3 × 10^307, so even its triple, 9 × 10^307, is in range. Only the sum with
        // 10^308, 1.9 × 10^308, passes the largest double.
        QTest::newRow("a winner's fortune and stake that overflow only together")
            << QStringList{"1000", tenTo308, "1000", "1000"}
            << QList<Round>{{{"100", "3" + QString(307, u'0'), "100", "100"},
                             {9000, 9500, 9000, 9000},
                             {"900", tenTo308, "900", "900"},
                             {fortuneWouldBeTooLarge(2)}}};
        // The same at the lower end: -10^308 - 10^308 = -2 × 10^308 has no double, though each
        // part has one.
        QTest::newRow("a loser's fortune and stake that overflow only together")
            << QStringList{"1000", "1000", "-" + tenTo308, "1000"}
            << QList<Round>{{{"100", "100", tenTo308, "100"},
                             {9000, 9500, 9000, 9000},
                             {"900", "1300", "-" + tenTo308, "900"},
                             {fortuneWouldBeTooLarge(3)}}};
        // Neighbouring doubles lie about 2 × 10^292 apart here, so subtracting 1 rounds back to
        // the same number. The result is finite, hence no message.
        QTest::newRow("the lowest fortune loses a stake too small to change it")
            << QStringList{"1000", "1000", lowest, "1000"}
            << QList<Round>{{{"100", "100", "1", "100"},
                             {9000, 9500, 9000, 9000},
                             {"900", "1300", lowest, "900"},
                             {}}};
    }

    // No stake typed, nor a fortune, ends the program or becomes a number it is not: a player
    // whose stake or fortune lies beyond the range of numbers, or whose new fortune would, is told
    // which and keeps the fortune, and the others are settled.
    void aNumberBeyondTheRangeLeavesThatFortuneAndSettlesTheOthers() {
        QFETCH(QStringList, fortunes);
        QFETCH(QList<Round>, rounds);
        playRounds(rounds, fortunes);
    }

    void aSettledFortuneShowsFromItsFirstCharacter_data() {
        QTest::addColumn<QString>("stake");
        QTest::addColumn<bool>("wins");
        QTest::addColumn<QString>("fortune");
        // 1000 - 1000.1 is not exactly -0.1 in binary; the leftover makes a text too long for the
        // box.
        QTest::newRow("a long negative fraction") << "1000.1" << false << "-0.100000000000023";
        // 1000 + 3 × 33333333 = 100000999.
        QTest::newRow("nine whole digits") << "33333333" << true << "100000999";
    }

    // A fortune longer than its box shows its sign and first digits, and assistive technology
    // reads it whole.
    void aSettledFortuneShowsFromItsFirstCharacter() {
        QFETCH(QString, stake);
        QFETCH(bool, wins);
        QFETCH(QString, fortune);
        RunningGame game;
        game.typeStakes({stake, "", "", ""});
        game.runRace();
        // Only player 1 has a stake, so it is enough to put car 1 in front or behind car 2.
        game.placeCars(wins ? QList<float>{9500, 9000, 9000, 9000}
                            : QList<float>{9000, 9500, 9000, 9000});
        game.enterWinnings();
        QCOMPARE(game.fortune(1).Text(), form::qt::fromQString(fortune));
        QLineEdit* box = widgetOf(game.fortune(1));
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), fortune);
        // Taken before the box is given other texts below, since it has to show what the
        // settlement left.
        const QImage shown = shotOf(box);

        // Where the first four characters stand, the box shows what a box holding only the first
        // five shows; scrolled to its end, it would show other digits there.
        const int firstFour = box->fontMetrics().horizontalAdvance(fortune.left(4));
        const QRect start(0, 0, firstFour, box->height());
        box->setText(fortune.left(5));
        QCOMPARE(shotOf(box).copy(start), shown.copy(start));
        // QLineEdit's setText leaves the cursor at the end, which scrolls a long text. The
        // pictures must now differ: if the text fitted the box, the comparison above would prove
        // nothing.
        box->setText(fortune);
        QVERIFY(shotOf(box).copy(start) != shown.copy(start));
    }

    // Stakes count only at the click; after it the next game can be bet on at once.
    void enteringTheWinningsReopensTheStakesAndPutsTheCarsBack() {
        RunningGame game;
        auto& r = game.rennbahn;
        game.typeStakes({"10", "20", "30", "40"});
        game.runRace();
        QCOMPARE(game.fortuneTexts(), QStringList({"1000", "1000", "1000", "1000"}));
        game.enterWinnings();
        // No stake is 0, so whichever car leads, the settlement has to change the fortunes.
        QVERIFY(game.fortuneTexts() != QStringList({"1000", "1000", "1000", "1000"}));
        for (int k = 1; k <= 4; ++k) {
            // The boxes must be empty, or digits typed for the next game would be added to the old
            // stake.
            QCOMPARE(game.stake(k).Text(), std::string());
            QVERIFY(game.stake(k).Enabled());
            QVERIFY(!game.fortune(k).Enabled());
            QCOMPARE(game.car(k).Left(), 240.0f);
        }
        QVERIFY(r.StartRace.Enabled());
        QVERIFY(!r.Eintragen.Visible());
    }

    // Game after game, each fortune is its start plus what each settlement added or took.
    void manyGamesInARowAddUpEveryFortune() {
        // What is typed, next to the number the settlement should take it for.
        struct Stake {
            QString text;
            double value;
        };
        // A number at the front counts even with a space or plus sign before it or letters after
        // it: "3x" is 3, while "abc" is 0.
        const QList<Stake> stakes = {{"100", 100}, {"", 0},     {"abc", 0},  {"-40", -40},
                                     {"250", 250}, {"7", 7},    {" 12", 12}, {"1500", 1500},
                                     {"3x", 3},    {"+60", 60}, {"0", 0}};
        constexpr int games = 60;
        RunningGame game;
        constexpr double startFortune = 1000;
        std::array<double, 4> expected;
        expected.fill(startFortune);
        for (int g = 0; g < games; ++g) {
            std::array<double, 4> staked;
            for (int k = 0; k < 4; ++k) {
                // Player k moves k + 2 places along the list per game: game 1 types entries 2, 4,
                // 6 and 8. The list has eleven entries, a prime number, so any eleven games in a
                // row take each player through all of them. Adding or removing an entry can break
                // this.
                const Stake& typed = stakes[(g * (k + 2) + k) % stakes.size()];
                QTest::keyClicks(widgetOf(game.stake(k + 1)), typed.text);
                staked[k] = typed.value;
            }
            game.runRace();
            // The positions must be read before the winnings are entered, because that puts the
            // cars back at the start.
            expected = settle(expected, staked, game.positions()).fortunes;
            game.enterWinnings();
            // All stakes are whole numbers, so the fortunes are too. The conversion to an integer
            // drops the decimals that std::to_string would write for a double.
            for (int k = 0; k < 4; ++k)
                QCOMPARE(game.fortune(k + 1).Text(),
                         std::to_string(static_cast<std::int64_t>(expected[k])));
        }
    }
};

// Supplies main() with the QApplication that widgets need. The .moc file is included below because
// a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(PayoutTest)
#include "tst_payout.moc"
