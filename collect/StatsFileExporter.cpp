#include "Exporter.h"
#include "StatsFile.h"

// The table as an SPSS or a Stata data file, with its labels.
namespace {

class StatsFileExporter : public Exporter
{
public:
    StatsFileExporter(StatsFile::Format format, Description description)
        : m_format(format), m_description(description)
    {
    }

    const Description& description() const override { return m_description; }

    std::optional<QString> unavailable() const override
    {
        if (StatsFile::available())
            return std::nullopt;
        return QStringLiteral("она собрана без ReadStat");
    }

    ExportResult write(const ExportInput& input) const override
    {
        StatsFile::Result file = StatsFile::write(m_format, input.columns, input.reports);
        ExportResult result;
        result.bytes = std::move(file.bytes);
        result.error = std::move(file.error);
        result.notes = std::move(file.notes);
        return result;
    }

private:
    StatsFile::Format m_format;
    Description m_description;
};

} // namespace

const Exporter& spssExporter()
{
    static const StatsFileExporter spss(
        StatsFile::Format::Spss, {.kind = Exporter::Kind::TableFormat,
                                  .name = "sav",
                                  .help = "файл SPSS с метками переменных и значений (нужен -o)",
                                  .fileOnly = "файл SPSS",
                                  .title = "файл SPSS (.sav) с метками"});
    return spss;
}

const Exporter& stataExporter()
{
    static const StatsFileExporter stata(StatsFile::Format::Stata,
                                         {.kind = Exporter::Kind::TableFormat,
                                          .name = "dta",
                                          .help = "файл Stata 14 и новее с метками (нужен -o)",
                                          .fileOnly = "файл Stata",
                                          .title = "файл Stata (.dta) с метками"});
    return stata;
}
