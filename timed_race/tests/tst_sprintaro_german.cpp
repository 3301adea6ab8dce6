// Qt's own texts in Sprintaro are German like the window's own. The test runs with the desktop set
// to another language, so that a text following the desktop would show.
#include "sprintaro_fixture.h"

#include "qt_access.h"
#include "tests/context_menu.h"
#include "tests/std_string.h"

#include <QTest>

using form::qt::widgetOf;

class SprintaroGermanTest final : public QObject {
    Q_OBJECT

private slots:
    // A right click on the speed bar offers its moves in German.
    void theSpeedBarsMenuIsGerman() {
        Sprintaro s;
        QVERIFY(s.start());
        QCOMPARE(contextMenuEntries(widgetOf(s.f.Speed)),
                 QStringList({u"Hierher scrollen"_qs, u"Linker Rand"_qs, u"Rechter Rand"_qs,
                              u"Eine Seite nach links"_qs, u"Eine Seite nach rechts"_qs,
                              u"Nach links scrollen"_qs, u"Nach rechts scrollen"_qs}));
    }
};

QTEST_MAIN(SprintaroGermanTest)
#include "tst_sprintaro_german.moc"
