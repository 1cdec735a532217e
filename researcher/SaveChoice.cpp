#include "SaveChoice.h"

#include "Exporters.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

QString SaveChoice::defaultBaseName()
{
    return QStringLiteral("результаты");
}

std::vector<const Exporter*> SaveChoice::offered()
{
    std::vector<const Exporter*> writable;
    std::copy_if(Exporters::all().cbegin(), Exporters::all().cend(), std::back_inserter(writable),
                 [](const Exporter* e) { return !e->unavailable(); });
    return writable;
}

QString SaveChoice::fileFor(const Exporter& exporter) const
{
    const Exporter::Description& d = exporter.description();
    const QString name = QString::fromLatin1(d.name);
    const QString ending = *d.fileSuffix ? QString::fromLatin1(d.fileSuffix) : name;
    const QString file = d.kind == Exporter::Kind::TableFormat
                             ? QStringLiteral("%1.%2").arg(baseName, ending)
                             : QStringLiteral("%1-%2.%3").arg(baseName, name, ending);
    return QDir(folder).filePath(file);
}

std::vector<Output> SaveChoice::outputsChosen() const
{
    std::vector<Output> chosen;
    for (const Exporter* exporter : offered()) {
        const QString name = QString::fromLatin1(exporter->description().name);
        if (outputs.contains(name))
            chosen.push_back({exporter, OutputTarget::inspect(fileFor(*exporter)),
                              QString::fromUtf8(exporter->description().title)});
    }
    return chosen;
}

TableOptions SaveChoice::tableOptions(const Exporter& exporter) const
{
    TableOptions options;
    if (excelRu) {
        options.delimiter = QLatin1Char(';');
        options.decimalSeparator = QLatin1Char(',');
    }
    if (const auto own = exporter.description().delimiter)
        options.delimiter = *own;
    return options;
}

std::optional<QString> SaveChoice::problem() const
{
    const std::vector<Output> chosen = outputsChosen();
    if (chosen.empty())
        return QStringLiteral("не выбрано, что сохранить");
    if (folder.isEmpty())
        return QStringLiteral("не выбрана папка");
    const QString name = baseName.trimmed();
    static const QString notInNames = QStringLiteral("\\/:*?\"<>|");
    if (name.isEmpty() || name != baseName || name.startsWith(QLatin1Char('.')) ||
        std::any_of(name.cbegin(), name.cend(), [](QChar c) {
            return c.category() == QChar::Other_Control || notInNames.contains(c);
        }))
        return QStringLiteral("имя файлов «%1» не годится: без пробелов по краям, точки в начале "
                              "и знаков \\ / : * ? \" < > |")
            .arg(baseName);
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("папки «%1» нет").arg(QDir::toNativeSeparators(folder));
    return Outputs::problem(chosen);
}
