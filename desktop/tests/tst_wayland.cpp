// Both games on Wayland: each runs on a Weston of its own, natively, with Qt's wayland platform.
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr int westonStartMilliseconds = 20'000;
// The child gives up on its own well before; by then it hangs.
constexpr int gameCutOffMilliseconds = 150'000;
// A paced race lasts seconds; unpaced, the same race is over within milliseconds.
constexpr double shortestPacedRaceSeconds = 1.0;

// Weston's headless backend, drawn with pixman, in a runtime directory of its own: it meets
// neither the session of whoever runs the test nor another test's compositor. Stopped whatever
// the test's outcome.
class Weston final {
public:
    Weston() = default;
    Q_DISABLE_COPY_MOVE(Weston)
    ~Weston() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10'000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Starts Weston and waits until it takes clients; the reason when it does not.
    QString start() {
        if (!m_runtimeDirectory.isValid())
            return QStringLiteral("no runtime directory: ") + m_runtimeDirectory.errorString();
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        if (weston.isEmpty())
            return QStringLiteral("weston is not installed (./check installs it)");
        m_process.setProcessEnvironment(compositorEnvironment());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.setStandardOutputFile(m_runtimeDirectory.filePath(QStringLiteral("weston.log")));

        // Weston takes clients once its socket is there.
        QEventLoop loop;
        QFileSystemWatcher watcher({m_runtimeDirectory.path()});
        const QString socket = m_runtimeDirectory.filePath(socketName);
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
            if (QFileInfo::exists(socket))
                loop.quit();
        });
        QObject::connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&m_process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(westonStartMilliseconds, &loop, &QEventLoop::quit);
        m_process.start(weston,
                        {QStringLiteral("--backend=headless-backend.so"),
                         QStringLiteral("--use-pixman"), QStringLiteral("--socket=") + socketName,
                         QStringLiteral("--width=1280"), QStringLiteral("--height=800")});
        loop.exec();
        if (QFileInfo::exists(socket) && m_process.state() == QProcess::Running)
            return {};
        if (m_process.error() == QProcess::FailedToStart)
            return QStringLiteral("weston could not be run: ") + m_process.errorString();
        QString what = QStringLiteral("weston opened no socket within %1 s")
                           .arg(westonStartMilliseconds / 1000);
        if (m_process.exitStatus() == QProcess::CrashExit)
            what = QStringLiteral("weston crashed at its start");
        else if (m_process.state() == QProcess::NotRunning)
            what = QStringLiteral("weston ended at its start with status %1")
                       .arg(m_process.exitCode());
        return what + QStringLiteral(":\n") + log();
    }

    // A client of this Weston, on the wayland platform, with no other display to fall back on.
    QProcessEnvironment clientEnvironment() const {
        QProcessEnvironment environment = compositorEnvironment();
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        return environment;
    }

    QString log() const {
        QFile file(m_runtimeDirectory.filePath(QStringLiteral("weston.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

private:
    QProcessEnvironment compositorEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
            environment.remove(QString::fromLatin1(display));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDirectory.path());
        return environment;
    }

    inline static const QString socketName = QStringLiteral("weston");
    QTemporaryDir m_runtimeDirectory;
    QProcess m_process;
};

} // namespace

class WaylandTest final : public QObject {
    Q_OBJECT

private slots:
    // Every game of the build, with the client area that its window opens at, as wayland_game
    // lists them.
    void aPacedRaceRunsOnWaylandAndTheGameEndsNormally_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QSize>("clientArea");
        QProcess list;
        list.start(QStringLiteral(WAYLAND_GAME), {});
        QVERIFY(list.waitForFinished() && list.exitStatus() == QProcess::NormalExit &&
                list.exitCode() == 0);
        static const QRegularExpression line(QStringLiteral("^(\\S+) (\\d+)x(\\d+)$"));
        const QStringList games =
            QString::fromLocal8Bit(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!games.isEmpty());
        for (const QString& game : games) {
            const QRegularExpressionMatch match = line.match(game);
            QVERIFY2(match.hasMatch(), qPrintable(game));
            QTest::newRow(qPrintable(match.captured(1)))
                << match.captured(1) << QSize(match.captured(2).toInt(), match.captured(3).toInt());
        }
    }

    // On a Wayland desktop the game opens its window at its size, runs a race at the display's
    // pace to its end and exits with status 0 when the player ends it, with nothing on its error
    // output.
    void aPacedRaceRunsOnWaylandAndTheGameEndsNormally() {
        QFETCH(QString, game);
        QFETCH(QSize, clientArea);
        QVERIFY(QFileInfo(QStringLiteral(WAYLAND_GAME)).isExecutable());
        Weston weston;
        const QString failure = weston.start();
        QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("Weston: ") + failure));

        QProcess child;
        child.setProcessEnvironment(weston.clientEnvironment());
        child.setStandardInputFile(QProcess::nullDevice());
        child.start(QStringLiteral(WAYLAND_GAME), {game});
        const bool ended = child.waitForFinished(gameCutOffMilliseconds);
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        const QString seen = QStringLiteral("output:\n%1\nerror output:\n%2\nWeston's log:\n%3")
                                 .arg(output, errors, weston.log());
        QVERIFY2(ended, qPrintable(QStringLiteral("the game did not end\n") + seen));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(seen));
        QVERIFY2(child.exitCode() == 0, qPrintable(seen));
        QVERIFY2(errors.isEmpty(), qPrintable(seen));

        static const QRegularExpression report(
            QStringLiteral("^window (\\d+)x(\\d+)\nrace (\\S+) s, (\\d+) frames painted, display "
                           "at (\\S+) Hz\n$"));
        const QRegularExpressionMatch match = report.match(output);
        QVERIFY2(match.hasMatch(), qPrintable(seen));
        QCOMPARE(QSize(match.captured(1).toInt(), match.captured(2).toInt()), clientArea);
        const double seconds = match.captured(3).toDouble();
        QVERIFY2(seconds >= shortestPacedRaceSeconds, qPrintable(output));
        QVERIFY2(match.captured(4).toInt() > 0, "the window showed nothing of the race");
        qInfo("%s: %s", qPrintable(game), qPrintable(output.section(u'\n', 1, 1)));
    }
};

QTEST_GUILESS_MAIN(WaylandTest)
#include "tst_wayland.moc"
