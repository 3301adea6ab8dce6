// The pace of frames on displays of every refresh rate, as every face keeps it.
#include "frame_pace.h"

#include <QTest>

#include <limits>

class TestFramePace final : public QObject {
    Q_OBJECT

private slots:
    // A frame is every n-th refresh, n as large as keeps 59 frames a second or more; a rate that
    // no display has gives the common 60 Hz.
    void aFrameIsEveryNthRefresh_data();
    void aFrameIsEveryNthRefresh();
};

void TestFramePace::aFrameIsEveryNthRefresh_data() {
    QTest::addColumn<double>("refreshRate");
    QTest::addColumn<int>("refreshesPerFrame");
    QTest::addColumn<double>("framesPerSecond");

    QTest::newRow("an ordinary display") << 60.0 << 1 << 60.0;
    QTest::newRow("NTSC's rate") << 59.94 << 1 << 59.94;
    QTest::newRow("just under the slowest frame rate") << 58.0 << 1 << 58.0;
    QTest::newRow("the slowest display") << 24.0 << 1 << 24.0;
    QTest::newRow("twice NTSC's rate, a frame every second refresh") << 119.88 << 2 << 59.94;
    QTest::newRow("120 Hz") << 120.0 << 2 << 60.0;
    QTest::newRow("144 Hz") << 144.0 << 2 << 72.0;
    QTest::newRow("just under three frame rates") << 176.0 << 2 << 88.0;
    QTest::newRow("240 Hz") << 240.0 << 4 << 60.0;
    QTest::newRow("the fastest display") << 500.0 << 8 << 62.5;
    QTest::newRow("slower than any display") << 23.9 << 1 << 60.0;
    QTest::newRow("faster than any display") << 500.1 << 1 << 60.0;
    QTest::newRow("no rate reported") << 0.0 << 1 << 60.0;
    QTest::newRow("a negative rate") << -60.0 << 1 << 60.0;
    QTest::newRow("an infinite rate") << std::numeric_limits<double>::infinity() << 1 << 60.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1 << 60.0;
}

void TestFramePace::aFrameIsEveryNthRefresh() {
    QFETCH(double, refreshRate);
    QFETCH(int, refreshesPerFrame);
    QFETCH(double, framesPerSecond);

    const form::FramePace pace = form::FramePace::ofRefreshRate(refreshRate);
    QCOMPARE(pace.refreshesPerFrame, refreshesPerFrame);
    QCOMPARE(pace.framesPerSecond(), framesPerSecond);
}

QTEST_GUILESS_MAIN(TestFramePace)
#include "tst_frame_pace.moc"
