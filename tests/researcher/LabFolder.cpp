#include "LabFolder.h"

#include "StationReports.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

StationRun run(const char* code, int seed, int sex, int day)
{
    StationRun r;
    r.code = QString::fromLatin1(code);
    r.answers = StationReports::varied(seed);
    r.personal.sex = sex;
    r.date = QDate(2026, 12, day);
    return r;
}

} // namespace

namespace LabFolder {

bool make(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("sub")))
        return false;
    const QByteArray cut = StationReports::bytes(run("R-003", 3, 0, 22));
    return !StationReports::write(run("R-001", 1, 1, 22), folder).isEmpty() &&
           !StationReports::write(run("R-002", 2, 0, 23), folder).isEmpty() &&
           !StationReports::write(run("R-002", 5, 0, 20), dir.filePath(QStringLiteral("sub")))
                .isEmpty() &&
           !StationReports::write(run("R-004", 4, 0, 22), folder).isEmpty() &&
           writeFile(dir.filePath(QStringLiteral("R-003.ZK.txt")), cut.left(cut.size() / 2)) &&
           writeFile(dir.filePath(QStringLiteral("notes.txt")), "to do\n");
}

QByteArray workbookCodes(const QString& workbook)
{
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl,sys\n"
                                 "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                 "k=[c.value for c in ws[1]].index('code')\n"
                                 "print(sorted(r[k].value for r in ws.iter_rows(min_row=2)))"),
                  workbook});
    if (!python.waitForFinished(60000))
        return "python did not finish";
    return python.readAll().trimmed();
}

} // namespace LabFolder
