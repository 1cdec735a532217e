#include "HiddenPanels.h"

#include "SystemFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr QByteArrayView Keyword = "hidden";
// No station hides more panels than this; a longer record is damaged.
constexpr qsizetype MaxIds = 64;

// A new file of the user's alone, in the record's folder, that then takes the record's name.
// Created only where nothing has the new file's name (a link there is removed first).
bool writeRecord(const QString& path, const QByteArray& text)
{
    const QString fresh = path + QStringLiteral(".new");
    QFile::remove(fresh);
    QFile record(fresh);
    if (!record.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        record.write(text) != text.size() || !record.flush()) {
        record.remove();
        return false;
    }
    record.close();
    if (systemFileSystem().replace(fresh, path))
        return true;
    QFile::remove(fresh);
    return false;
}

} // namespace

HiddenPanels::HiddenPanels(Keeping keeping) : m_keeping(std::move(keeping)) {}

HiddenPanels::~HiddenPanels()
{
    if (!m_guardian)
        return;
    // The guardian ends by itself once its input does. With nothing hidden it ends at once;
    // otherwise it gives the panels back once this process is gone, and a QProcess destroyed
    // now would kill it first.
    m_guardian->closeWriteChannel();
    if (m_told == line({}))
        m_guardian->waitForFinished(1000);
    else
        static_cast<void>(m_guardian.release());
}

QByteArray HiddenPanels::line(const std::vector<unsigned long>& hidden)
{
    QByteArray text(Keyword.data(), Keyword.size());
    for (const unsigned long id : hidden)
        text += ' ' + QByteArray::number(static_cast<qulonglong>(id), 16);
    return text + '\n';
}

std::optional<std::vector<unsigned long>> HiddenPanels::parse(QByteArrayView line)
{
    const QList<QByteArray> words = line.trimmed().toByteArray().split(' ');
    if (words.value(0) != Keyword || words.size() > MaxIds + 1)
        return std::nullopt;
    std::vector<unsigned long> ids;
    for (qsizetype i = 1; i < words.size(); ++i) {
        bool ok = false;
        const qulonglong id = words[i].toULongLong(&ok, 16);
        if (!ok || id == 0)
            return std::nullopt;
        ids.push_back(static_cast<unsigned long>(id));
    }
    return ids;
}

void HiddenPanels::Told::add(const char* data, qsizetype size)
{
    m_pending.append(data, size);
    for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
        const QByteArray line = m_pending.left(end + 1);
        m_pending.remove(0, end + 1);
        if (parse(line))
            m_line = line;
    }
    if (m_pending.size() > 4096)
        m_pending.clear(); // no line of the station's
}

std::vector<unsigned long> HiddenPanels::Told::hidden() const
{
    return parse(m_line).value_or(std::vector<unsigned long>{});
}

void HiddenPanels::dropRecord(const QString& path, const QByteArray& told)
{
    if (path.isEmpty())
        return;
    QFile record(path);
    if (!record.open(QIODevice::ReadOnly))
        return;
    const bool ours = record.read(4096) == told;
    record.close();
    if (ours)
        QFile::remove(path);
}

std::vector<unsigned long> HiddenPanels::leftHidden() const
{
    if (m_keeping.recordPath.isEmpty() || QFileInfo(m_keeping.recordPath).isSymLink())
        return {};
    QFile record(m_keeping.recordPath);
    if (!record.open(QIODevice::ReadOnly))
        return {};
    // A damaged record names nothing.
    return parse(record.read(4096)).value_or(std::vector<unsigned long>{});
}

void HiddenPanels::note(const std::vector<unsigned long>& hidden)
{
    const QByteArray text = line(hidden);
    if (!m_keeping.recordPath.isEmpty()) {
        if (hidden.empty()) {
            QFile::remove(m_keeping.recordPath);
        } else if (QDir().mkpath(QFileInfo(m_keeping.recordPath).absolutePath())) {
            writeRecord(m_keeping.recordPath, text);
        }
    }
    if (!hidden.empty() && !m_guardian)
        startGuardian();
    if (m_guardian && text != m_told) {
        m_guardian->write(text);
        m_told = text;
    }
}

void HiddenPanels::startGuardian()
{
    if (m_keeping.guardianProgram.isEmpty())
        return;
    auto guardian = std::make_unique<QProcess>();
    guardian->setProgram(m_keeping.guardianProgram);
    guardian->setArguments(QStringList{QString::fromLatin1(GuardianOption)} +
                           TaskbarGuardian::prepare(*guardian, m_keeping));
    guardian->setStandardOutputFile(QProcess::nullDevice());
    guardian->setStandardErrorFile(QProcess::nullDevice());
    guardian->start(QIODevice::WriteOnly);
    // Without a guardian, the record still brings the panels back at the next start.
    if (guardian->waitForStarted(5000))
        m_guardian = std::move(guardian);
}
