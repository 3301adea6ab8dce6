// The run-time error: a fault in a handler's arithmetic ends the program with a report. Neither
// game divides by a value it reads, so a division by zero has no kind of its own.
#pragma once

#include <string>

namespace form {

class RunTimeError final {
public:
    enum class Kind { Overflow, InvalidOperation };

    explicit RunTimeError(Kind kind)
        : m_kind(kind) {}
    Kind kind() const { return m_kind; }
    std::string message() const;

private:
    Kind m_kind;
};

} // namespace form
