// One row of the table that ./bench prints: the figure, what was measured, what it is held
// against, and the ratio or the goal. The harnesses write rows; ./bench lines them up.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace bench {

inline void printRow(std::string_view figure, std::string_view measured, std::string_view reference,
                     std::string_view verdict) {
    std::printf("row|%.*s|%.*s|%.*s|%.*s\n", int(figure.size()), figure.data(),
                int(measured.size()), measured.data(), int(reference.size()), reference.data(),
                int(verdict.size()), verdict.data());
    std::fflush(stdout);
}

// Facts about the run that head the table, such as the frame rate the run time paced to.
inline void printFact(std::string_view name, std::string_view value) {
    std::printf("fact|%.*s|%.*s\n", int(name.size()), name.data(), int(value.size()), value.data());
    std::fflush(stdout);
}

inline std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "1.04x, goal <= 1.10: ok"
inline std::string ratioAgainstGoal(double ratio, double goal) {
    return fixed(ratio, 2) + "x, goal <= " + fixed(goal, 2) + (ratio <= goal ? ": ok" : ": MISSED");
}

inline std::string goalMet(bool met, std::string_view goal) {
    return std::string("goal ") + std::string(goal) + (met ? ": ok" : ": MISSED");
}

} // namespace bench
