#include "Exporters.h"

#include <QStringList>
#include <algorithm>

// Each output is defined in a file of its own.
const Exporter& csvExporter();
const Exporter& tsvExporter();
const Exporter& workbookExporter();
const Exporter& spssExporter();
const Exporter& stataExporter();
const Exporter& summaryExporter();
const Exporter& summaryFileExporter();
const Exporter& longTableExporter();
const Exporter& chartExporter();
const Exporter& pngChartExporter();
const Exporter& pdfChartExporter();
const Exporter& codebookExporter();

namespace Exporters {

namespace {

// Where the help's option lines start their text.
constexpr qsizetype HelpColumn = 27;

// One option of the help: its name and value, then its lines under each other.
QString helpEntry(const QString& option, const QString& text)
{
    QString entry = QStringLiteral("  ") + option;
    // An option too long for its column has its text start on the next line.
    entry += entry.size() < HelpColumn - 1
                 ? QString(HelpColumn - entry.size(), QLatin1Char(' '))
                 : QLatin1Char('\n') + QString(HelpColumn, QLatin1Char(' '));
    const QStringList lines = text.split(QLatin1Char('\n'));
    entry += lines.join(QLatin1Char('\n') + QString(HelpColumn, QLatin1Char(' ')));
    return entry + QLatin1Char('\n');
}

QString nameOf(const Exporter* exporter)
{
    return QString::fromLatin1(exporter->description().name);
}

} // namespace

const std::vector<const Exporter*>& all()
{
    static const std::vector<const Exporter*> exporters{
        &csvExporter(),   &tsvExporter(),      &workbookExporter(),    &spssExporter(),
        &stataExporter(), &summaryExporter(),  &summaryFileExporter(), &longTableExporter(),
        &chartExporter(), &pngChartExporter(), &pdfChartExporter(),    &codebookExporter(),
    };
    return exporters;
}

std::vector<const Exporter*> formats()
{
    std::vector<const Exporter*> found;
    std::copy_if(all().cbegin(), all().cend(), std::back_inserter(found), [](const Exporter* e) {
        return e->description().kind == Exporter::Kind::TableFormat;
    });
    return found;
}

const Exporter* format(const QString& name)
{
    for (const Exporter* exporter : formats()) {
        if (nameOf(exporter).compare(name, Qt::CaseInsensitive) == 0)
            return exporter;
    }
    return nullptr;
}

const Exporter* output(const QString& name)
{
    const auto found = std::find_if(all().cbegin(), all().cend(),
                                    [&](const Exporter* e) { return nameOf(e) == name; });
    return found == all().cend() ? nullptr : *found;
}

QString formatList(bool availableOnly)
{
    QStringList names;
    for (const Exporter* exporter : formats()) {
        if (!availableOnly || !exporter->unavailable())
            names << nameOf(exporter);
    }
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

QString formatHelp()
{
    const std::vector<const Exporter*> all = formats();
    QStringList names;
    qsizetype width = 0;
    for (const Exporter* exporter : all) {
        names << nameOf(exporter);
        width = std::max(width, names.back().size());
    }
    QString text = QStringLiteral("формат таблицы:");
    for (std::size_t k = 0; k < all.size(); ++k) {
        text += QLatin1Char('\n') + names[static_cast<qsizetype>(k)].leftJustified(width) +
                QStringLiteral(" - ") + QString::fromUtf8(all[k]->description().help);
        if (k == 0)
            text += QStringLiteral(" (по умолчанию)");
    }
    return helpEntry(QStringLiteral("--format ") + names.join(QLatin1Char('|')), text);
}

QString optionsHelp()
{
    QString help;
    for (const Exporter* exporter : all()) {
        const Exporter::Description& d = exporter->description();
        if (d.kind == Exporter::Kind::TableFormat)
            continue;
        QString option = QStringLiteral("--") + QLatin1String(d.name);
        if (*d.valueName)
            option += QLatin1Char(' ') + QString::fromUtf8(d.valueName);
        help += helpEntry(option, QString::fromUtf8(d.help));
    }
    return help;
}

} // namespace Exporters
