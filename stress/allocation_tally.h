// What the allocation counts of a game's test tally: the stretches counted, those that allocated,
// and where the first allocating one did, told on the test's output.
#pragma once

#include "allocation_count.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace allocations {

// What the counted stretches of one kind allocated, and where the first allocating one did.
struct Tally {
    int stretches = 0;
    int allocating = 0;
    int allocations = 0;
    int first = 0; // the number of the first allocating stretch
    QStringList where;

    void add(int allocationsInStretch, const QStringList& whereInStretch) {
        ++stretches;
        if (allocationsInStretch == 0)
            return;
        if (allocating++ == 0) {
            first = stretches;
            where = whereInStretch;
        }
        allocations += allocationsInStretch;
    }
    // Says how many and, on the test's output, where.
    QString report(const char* kind) const {
        const QString summary = QStringLiteral("%1 allocations in %2 of %3 %4, first in number %5")
                                    .arg(allocations)
                                    .arg(allocating)
                                    .arg(stretches)
                                    .arg(QLatin1String(kind))
                                    .arg(first);
        if (allocations > 0)
            qWarning("%s:\n  %s", qPrintable(summary), qPrintable(where.join(u"\n  ")));
        return summary;
    }
};

// Where each allocation of the last counted stretch was made, as far as the stacks were kept.
inline QStringList whereAll() {
    QStringList where;
    for (int i = 0; i < allocations::stacksKept(); ++i)
        where.append(allocations::describe(allocations::stack(i)));
    return where;
}

} // namespace allocations
