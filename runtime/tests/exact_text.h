// Numbers as text to their last bit, for comparisons that QCOMPARE would make fuzzily.
#pragma once

#include <QString>

// Seventeen significant digits tell every double apart (and -0 from 0), nine every float, so
// equal texts mean equal values; QCOMPARE on floating point compares fuzzily.
inline QString exact(double value) {
    return QString::number(value, 'g', 17);
}
inline QString exact(float value) {
    return QString::number(value, 'g', 9);
}
