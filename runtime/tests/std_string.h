// The core's texts in Qt Test: QCOMPARE prints them as they are.
#pragma once

#include <QTest>

#include <string>

namespace QTest {

template <> inline char* toString(const std::string& text) {
    return qstrdup(text.c_str());
}

} // namespace QTest
