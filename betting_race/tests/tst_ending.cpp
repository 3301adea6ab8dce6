// Ending Ovalo during a race, in fresh processes: "E N D E" and closing the window, each a hundred
// times at moments drawn at random, always leave the program's run at once and end in a normal
// exit with status 0.
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int runs = 100;
// Paced, a child waits for the screen nearly all the time; several at once keep the test short.
constexpr int atOnce = 20;
// A frame is 17 ms. Leaving the race loop and the event loop takes no frame at all (measured: at
// most 2 ms, 7 ms on two loaded cores under the sanitizers); the bound leaves room for a loaded
// machine, and a race loop that went on after the end is caught by the cars, which must not have
// moved. The process's own end after that, Qt taken down and, in the sanitizers' build, the leak
// check, is the machine's affair and only reported.
constexpr std::chrono::milliseconds bound{250};
// A hundred children take under a minute (45 s measured on two loaded cores under the
// sanitizers); one that has not ended by then hangs.
constexpr std::chrono::minutes cutOff{10};

// What Qt says on the offscreen platform without anything being wrong.
const QStringList harmless = {QStringLiteral("This plugin does not support propagateSizeHints()")};

long long steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Child {
    int seed = 0;
    std::unique_ptr<QProcess> process;
    bool finished = false;
    long long exited = 0; // steady clock, ns
};

double milliseconds(long long nanoseconds) {
    return static_cast<double>(nanoseconds) / 1e6;
}

QString spread(std::vector<long long> values) {
    std::ranges::sort(values);
    return QStringLiteral("min %1 ms, median %2 ms, max %3 ms")
        .arg(milliseconds(values.front()), 0, 'f', 1)
        .arg(milliseconds(values[values.size() / 2]), 0, 'f', 1)
        .arg(milliseconds(values.back()), 0, 'f', 1);
}

} // namespace

class EndingTest final : public QObject {
    Q_OBJECT

private slots:
    void endingDuringARaceLeavesTheRunAtOnceAndExitsNormally_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("firstSeed");
        QTest::newRow("E N D E clicked") << QStringLiteral("ende") << 1;
        QTest::newRow("window closed") << QStringLiteral("close") << 1001;
    }

    // Whenever a player ends the game during a race, the cars stop where they are, the program
    // leaves its run at once and exits normally with status 0, with nothing on its error output.
    void endingDuringARaceLeavesTheRunAtOnceAndExitsNormally() {
        QFETCH(QString, way);
        QFETCH(int, firstSeed);
        QVERIFY(QFileInfo(QStringLiteral(ENDING_CHILD)).isExecutable());
        // A desktop session has a runtime directory; without one Qt warns on every start.
        QTemporaryDir runtimeDirectory;
        QVERIFY(runtimeDirectory.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory.path());

        std::vector<Child> children(runs);
        int started = 0;
        int finished = 0;
        QEventLoop loop;
        std::function<void()> startNext = [&] {
            Child* child = &children[started];
            child->seed = firstSeed + started;
            ++started;
            child->process = std::make_unique<QProcess>();
            child->process->setProcessEnvironment(environment);
            QObject::connect(child->process.get(), &QProcess::finished, &loop, [&, child] {
                child->exited = steadyNanoseconds();
                child->finished = true;
                if (++finished == runs)
                    loop.quit();
                else if (started < runs)
                    startNext();
            });
            child->process->start(QStringLiteral(ENDING_CHILD),
                                  {way, QString::number(child->seed)});
        };
        for (int i = 0; i < atOnce; ++i)
            startNext();
        QTimer::singleShot(cutOff, &loop, &QEventLoop::quit);
        loop.exec();

        static const QRegularExpression clickLine(
            QStringLiteral("^click (\\d+) pass \\d+ racing at (\\S+)\nleft (\\d+) at (\\S+)\n$"));
        std::vector<long long> toExit;
        std::vector<long long> toLeaving;
        for (Child& child : children) {
            const QString seed = QStringLiteral("seed %1").arg(child.seed);
            QVERIFY2(child.finished, qPrintable(seed + QStringLiteral(" did not end")));
            QProcess& process = *child.process;
            QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(seed));
            QVERIFY2(process.exitCode() == 0, qPrintable(seed));
            const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
            const QRegularExpressionMatch match = clickLine.match(output);
            QVERIFY2(match.hasMatch(), qPrintable(seed + QStringLiteral(": ") + output));
            QStringList errors = QString::fromLocal8Bit(process.readAllStandardError())
                                     .split(u'\n', Qt::SkipEmptyParts);
            errors.removeIf([](const QString& line) { return harmless.contains(line); });
            QVERIFY2(errors.isEmpty(),
                     qPrintable(seed + QStringLiteral(": ") + errors.join(u'\n')));
            // The race loop stopped at its pump: no car moved after the end.
            QCOMPARE(match.captured(4), match.captured(2));
            const long long clicked = match.captured(1).toLongLong();
            const long long left = match.captured(3).toLongLong();
            toLeaving.push_back(left - clicked);
            toExit.push_back(child.exited - clicked);
            QVERIFY2(left - clicked <= std::chrono::nanoseconds(bound).count(),
                     qPrintable(QStringLiteral("%1: the run left %2 ms after the end")
                                    .arg(seed)
                                    .arg(milliseconds(left - clicked))));
        }
        qInfo("from the end to leaving the run: %s; to the exit: %s", qPrintable(spread(toLeaving)),
              qPrintable(spread(toExit)));
    }
};

QTEST_GUILESS_MAIN(EndingTest)
#include "tst_ending.moc"
