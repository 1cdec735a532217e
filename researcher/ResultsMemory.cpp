#include "ResultsMemory.h"

#include <QSettings>

namespace {

const QString Paths = QStringLiteral("open/paths");
const QString OnlyFinished = QStringLiteral("rows/onlyFinished");
const QString ExcludeFlagged = QStringLiteral("rows/excludeFlagged");
const QString LatestPerCode = QStringLiteral("rows/latestPerCode");
const QString GroupBy = QStringLiteral("summary/groupBy");
const QString SavedOutputs = QStringLiteral("save/outputs");
const QString ExcelRu = QStringLiteral("save/excelRu");
const QString Folder = QStringLiteral("save/folder");
const QString BaseName = QStringLiteral("save/baseName");

} // namespace

ResultsMemory ResultsMemory::load(const QSettings& settings)
{
    ResultsMemory m;
    m.paths = settings.value(Paths).toStringList();
    m.filter.onlyFinished = settings.value(OnlyFinished, false).toBool();
    m.filter.excludeFlagged = settings.value(ExcludeFlagged, false).toBool();
    m.filter.latestPerCode = settings.value(LatestPerCode, false).toBool();
    m.groupBy = settings.value(GroupBy).toString();
    m.save.outputs =
        settings.value(SavedOutputs, QStringList{QStringLiteral("csv")}).toStringList();
    m.save.excelRu = settings.value(ExcelRu, true).toBool();
    m.save.folder = settings.value(Folder).toString();
    m.save.baseName = settings.value(BaseName, SaveChoice::defaultBaseName()).toString();
    return m;
}

void ResultsMemory::store(QSettings& settings) const
{
    settings.setValue(Paths, paths);
    settings.setValue(OnlyFinished, filter.onlyFinished);
    settings.setValue(ExcludeFlagged, filter.excludeFlagged);
    settings.setValue(LatestPerCode, filter.latestPerCode);
    settings.setValue(GroupBy, groupBy);
    settings.setValue(SavedOutputs, save.outputs);
    settings.setValue(ExcelRu, save.excelRu);
    settings.setValue(Folder, save.folder);
    settings.setValue(BaseName, save.baseName);
}
