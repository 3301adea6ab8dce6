// Qt's own texts in Ovalo are German like the window's own. The test runs with the desktop set to
// another language, so that a text following the desktop would show.
#include "message_catcher.h"
#include "qt_access.h"
#include "running_game.h"
#include "tests/context_menu.h"
#include "tests/std_string.h"

#include <QTest>

using form::qt::widgetOf;

class OvaloGermanTest final : public QObject {
    Q_OBJECT

private slots:
    // A right click on a stake box offers the editing entries, and their keys, in German.
    void aStakeBoxsMenuIsGerman() {
        RunningGame game;
        QCOMPARE(
            contextMenuEntries(widgetOf(game.stake(1))),
            QStringList({u"&Rückgängig\tStrg+Z"_qs, u"Wieder&herstellen\tStrg+Y"_qs,
                         u"&Ausschneiden\tStrg+X"_qs, u"&Kopieren\tStrg+C"_qs,
                         u"Einf&ügen\tStrg+V"_qs, u"Löschen"_qs, u"Alles auswählen\tStrg+A"_qs}));
    }

    // The message of a stake too large is confirmed with a German button: "OK", as in English,
    // where the desktop's language would have given "确定".
    void aMessageIsConfirmedWithAGermanButton() {
        RunningGame game;
        game.typeStakes({QString(400, u'9'), "", "", ""});
        game.runRace();
        MessageCatcher catcher;
        game.enterWinnings();
        QCOMPARE(catcher.texts().size(), 1);
        QCOMPARE(catcher.buttons(), QStringList({u"OK"_qs}));
    }
};

QTEST_MAIN(OvaloGermanTest)
#include "tst_ovalo_german.moc"
