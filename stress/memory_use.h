// How much memory the process holds now, for soaks that compare it early and late.
#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

struct MemoryUse {
    // What the measure is, for the messages of a test.
    static QString measure() {
#if defined(__SANITIZE_ADDRESS__)
        return QStringLiteral("live heap");
#else
        return QStringLiteral("VmRSS");
#endif
    }

    // In KiB. Under AddressSanitizer the resident set grows by design, as freed blocks wait in its
    // quarantine (up to 256 MiB) before they are reused; there the bytes the program holds in
    // live allocations are the measure.
    static qint64 now() {
#if defined(__SANITIZE_ADDRESS__)
        return static_cast<qint64>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("VmRSS:")) // "VmRSS:    51234 kB"
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return -1;
#endif
    }
};
