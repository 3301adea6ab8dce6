#include "rennbahn.h"

#include "handlers.h"

namespace ovalo {

Rennbahn::Rennbahn() {
    window.onLoad([this] { Form_Load(*this); });
    Beenden.onClick([this] { Beenden_Click(*this); });
    StartRace.onClick([this] { StartRace_Click(*this); });
    Eintragen.onClick([this] { Eintragen_Click(*this); });
}

} // namespace ovalo
