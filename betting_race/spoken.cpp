#include "spoken.h"

#include "handlers.h"
#include "rennbahn.h"

#include <QStringList>

#include <array>

namespace ovalo {

namespace {

const std::array<QString, 4> playerNames = {
    QStringLiteral("Spieler 1 (rot)"), QStringLiteral("Spieler 2 (grün)"),
    QStringLiteral("Spieler 3 (blau)"), QStringLiteral("Spieler 4 (orange)")};

// "A", "A und B", "A, B und C".
QString spokenList(const QStringList& items) {
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
           items.last();
}

} // namespace

QString leadersText(const Rennbahn& f) {
    const std::array cars = {&f.Car1, &f.Car2, &f.Car3, &f.Car4};
    const float lead = leadingPosition(f);
    QStringList leaders;
    for (const form::Image* car : cars) {
        if (car->Left() == lead)
            leaders.append(car->accessibleName());
    }
    return QStringLiteral("Vorn: ") + spokenList(leaders);
}

QString fortunesText(const Rennbahn& f) {
    const std::array fortunes = {&f.Vermoegen1, &f.Vermoegen2, &f.Vermoegen3, &f.Vermoegen4};
    QStringList spoken;
    for (std::size_t k = 0; k < fortunes.size(); ++k)
        spoken.append(playerNames[k] + QStringLiteral(": ") + fortunes[k]->Text());
    return spoken.join(QStringLiteral(", "));
}

void sayLeaders(Rennbahn& f) {
    f.window.say(leadersText(f));
}

void sayFortunes(Rennbahn& f) {
    f.window.say(fortunesText(f));
}

} // namespace ovalo
