/*
 * Turns the kind of a run-time error into the German text that Program shows before it ends.
 */
#include "run_time_error.h"

namespace form {

std::string RunTimeError::message() const {
    switch (m_kind) {
    case Kind::Overflow:
        return "Laufzeitfehler: Überlauf.\nDas Programm wird beendet.";
    case Kind::InvalidOperation:
        return "Laufzeitfehler: Ungültige Rechenoperation.\nDas Programm wird beendet.";
    }
    return {};
}

} // namespace form
