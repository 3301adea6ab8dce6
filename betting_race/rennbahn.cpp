/*
 * Ties the window's events to their handlers; each spoken report comes after its handler, so it
 * tells the positions or fortunes the handler left.
 */
#include "rennbahn.h"

#include "handlers.h"
#include "spoken.h"

namespace ovalo {

Rennbahn::Rennbahn() {
    window.onLoad([this] { Form_Load(*this); });
    Beenden.onClick([this] { Beenden_Click(*this); });
    StartRace.onClick([this] {
        StartRace_Click(*this);
        sayLeaders(*this);
    });
    Eintragen.onClick([this] {
        Eintragen_Click(*this);
        sayFortunes(*this);
    });
    window.onShortcut(sayFortunesKey, [this] { sayFortunes(*this); });
}

} // namespace ovalo
