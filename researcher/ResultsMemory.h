#pragma once

#include "RowFilter.h"
#include "SaveChoice.h"

#include <QStringList>

class QSettings;

// What the window remembers from one use to the next (QSettings): the folders last open, the
// rows chosen, the grouping of the summary, and the last save's outputs, CSV form and folder.
struct ResultsMemory
{
    QStringList paths;
    RowFilter filter;
    QString groupBy;
    SaveChoice save;

    static ResultsMemory load(const QSettings& settings);
    void store(QSettings& settings) const;
};
