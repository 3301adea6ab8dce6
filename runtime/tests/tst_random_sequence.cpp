// The random sequence: its range, its granularity, its repeatability and its spread.
#include "random_sequence.h"

#include <QTest>

#include <QList>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr int manyDraws = 1'000'000;
constexpr double twoTo24 = 16777216.0;

QList<float> draw(form::RandomSequence& sequence, int count) {
    QList<float> values(count);
    for (float& value : values)
        value = sequence.next();
    return values;
}

} // namespace

class TestRandomSequence final : public QObject {
    Q_OBJECT

private slots:
    // Every value lies in [0, 1): never below 0 and never 1 itself.
    void everyValueLiesInTheHalfOpenUnitInterval();

    // Every value is a whole multiple of 2^-24, and all 24 bits of it vary.
    void valuesAreMadeOfTwentyFourRandomBits();

    // Without a seed, every new sequence draws the same values, as every program start must.
    void unseededSequencesAreTheSame();

    // The same seed gives the same sequence again; different seeds give different sequences.
    void theSeedChoosesTheSequence_data();
    void theSeedChoosesTheSequence();

    // The values spread evenly: their mean is near a half and fifty steps are hit equally often.
    void valuesAreSpreadEvenly();
};

void TestRandomSequence::everyValueLiesInTheHalfOpenUnitInterval() {
    form::RandomSequence sequence;
    float smallest = 1.0f;
    float largest = 0.0f;
    for (int i = 0; i < manyDraws; ++i) {
        const float value = sequence.next();
        QVERIFY2(value >= 0.0f && value < 1.0f, qPrintable(QString::number(value, 'g', 9)));
        smallest = std::min(smallest, value);
        largest = std::max(largest, value);
    }
    // Both ends are reached closely, so the range is not merely a part of [0, 1).
    QVERIFY(smallest < 1e-4f);
    QVERIFY(largest > 1.0f - 1e-4f);
}

void TestRandomSequence::valuesAreMadeOfTwentyFourRandomBits() {
    form::RandomSequence sequence;
    std::uint32_t bitsSeen = 0;
    for (int i = 0; i < manyDraws; ++i) {
        const double scaled = static_cast<double>(sequence.next()) * twoTo24;
        QCOMPARE(std::floor(scaled), scaled);
        bitsSeen |= static_cast<std::uint32_t>(scaled);
    }
    QCOMPARE(bitsSeen, 0xFFFFFFu);
}

void TestRandomSequence::unseededSequencesAreTheSame() {
    form::RandomSequence first;
    form::RandomSequence second;
    QCOMPARE(draw(first, 1000), draw(second, 1000));
}

void TestRandomSequence::theSeedChoosesTheSequence_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<quint64>("otherSeed");

    QTest::newRow("0 and 1") << quint64{0} << quint64{1};
    QTest::newRow("1 and 2") << quint64{1} << quint64{2};
    QTest::newRow("differing in the top bit") << quint64{42} << (quint64{42} | (quint64{1} << 63));
    QTest::newRow("nanoseconds apart")
        << quint64{1718000000000000000} << quint64{1718000000000000001};
}

void TestRandomSequence::theSeedChoosesTheSequence() {
    QFETCH(quint64, seed);
    QFETCH(quint64, otherSeed);

    form::RandomSequence sequence;
    sequence.seed(seed);
    const QList<float> values = draw(sequence, 100);
    sequence.seed(seed);
    QCOMPARE(draw(sequence, 100), values);

    form::RandomSequence other;
    other.seed(otherSeed);
    const QList<float> otherValues = draw(other, 100);
    int same = 0;
    for (qsizetype i = 0; i < values.size(); ++i)
        same += values[i] == otherValues[i] ? 1 : 0;
    QVERIFY2(same <= 2, qPrintable(QString::number(same) + u" of 100 values are the same"_qs));

    form::RandomSequence unseeded;
    QVERIFY(draw(unseeded, 100) != values);
}

void TestRandomSequence::valuesAreSpreadEvenly() {
    constexpr int steps = 50;
    form::RandomSequence sequence;
    std::array<int, steps> hits{};
    double sum = 0.0;
    for (int i = 0; i < manyDraws; ++i) {
        const float value = sequence.next();
        sum += value;
        ++hits[static_cast<std::size_t>(std::floor(value * steps))];
    }

    // The mean of a million uniform values strays from a half by about 0.0003.
    const double mean = sum / manyDraws;
    QVERIFY2(std::abs(mean - 0.5) < 0.003, qPrintable(QString::number(mean)));

    // Chi-square with 49 degrees of freedom averages 49; above 120 it falls less than once in 10^7.
    const double expected = static_cast<double>(manyDraws) / steps;
    double chiSquare = 0.0;
    for (const int count : hits)
        chiSquare += (count - expected) * (count - expected) / expected;
    QVERIFY2(chiSquare < 120.0, qPrintable(QString::number(chiSquare)));
}

QTEST_GUILESS_MAIN(TestRandomSequence)
#include "tst_random_sequence.moc"
