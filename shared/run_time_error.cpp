/*
 * Turns the kind of a run-time error into the German text that the user reads before the program
 * ends.
 */
#include "run_time_error.h"

namespace form {

QString RunTimeError::message() const {
    switch (m_kind) {
    case Kind::Overflow:
        return QStringLiteral("Laufzeitfehler: Überlauf.\nDas Programm wird beendet.");
    case Kind::InvalidOperation:
        return QStringLiteral(
            "Laufzeitfehler: Ungültige Rechenoperation.\nDas Programm wird beendet.");
    }
    Q_UNREACHABLE();
}

} // namespace form
