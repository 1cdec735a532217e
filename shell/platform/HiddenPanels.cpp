#include "HiddenPanels.h"

#include "SystemFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>

namespace {

constexpr QByteArrayView Keyword = "hidden";
constexpr QByteArrayView KeyboardKeyword = "keyboard";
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
    // The last line sent was the bare keyword, so nothing is hidden and the guardian gets up to a
    // second to end.
    if (m_told == line({}))
        m_guardian->waitForFinished(1000);
    else
        static_cast<void>(m_guardian.release());
}

QByteArray HiddenPanels::line(const std::vector<unsigned long>& hidden, const QByteArray& keyboard)
{
    QByteArray text(Keyword.data(), Keyword.size());
    for (const unsigned long id : hidden)
        text += ' ' + QByteArray::number(static_cast<qulonglong>(id), 16);
    if (!keyboard.isEmpty())
        text += ' ' + KeyboardKeyword.toByteArray() + ' ' + keyboard;
    return text + '\n';
}

namespace {

// The words of a line of the record: the ids, and the keyboard's word after its keyword.
bool split(QByteArrayView line, QList<QByteArray>& ids, QByteArray& keyboard)
{
    QList<QByteArray> words = line.trimmed().toByteArray().split(' ');
    if (words.value(0) != Keyword)
        return false;
    if (const qsizetype at = words.indexOf(KeyboardKeyword.toByteArray()); at >= 0) {
        if (at != words.size() - 2 || words.last().isEmpty())
            return false;
        keyboard = words.last();
        words.resize(at);
    }
    ids = words.mid(1);
    return true;
}

} // namespace

std::optional<std::vector<unsigned long>> HiddenPanels::parse(QByteArrayView line)
{
    QList<QByteArray> words;
    QByteArray keyboard;
    if (!split(line, words, keyboard) || words.size() > MaxIds)
        return std::nullopt;
    std::vector<unsigned long> ids;
    for (const QByteArray& word : words) {
        bool ok = false;
        const qulonglong id = word.toULongLong(&ok, 16);
        if (!ok || id == 0)
            return std::nullopt;
        ids.push_back(static_cast<unsigned long>(id));
    }
    return ids;
}

QByteArray HiddenPanels::keyboardOf(QByteArrayView line)
{
    QList<QByteArray> words;
    QByteArray keyboard;
    return parse(line) && split(line, words, keyboard) ? keyboard : QByteArray();
}

// Pieces may break anywhere: after "hidden 1" nothing is complete, then "a\nhid" completes "hidden
// 1a" and leaves "hid" waiting. A line that does not parse leaves the last good one in force.
void HiddenPanels::Told::add(const char* data, qsizetype size)
{
    m_pending.append(data, size);
    for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
        const QByteArray line = m_pending.left(end + 1);
        m_pending.remove(0, end + 1);
        if (parse(line))
            m_line = line;
    }
    // Only an unfinished line is left here. The longest valid one, 64 ids of 16 digits, takes 1095
    // bytes.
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

const HiddenPanels::Left& HiddenPanels::left() const
{
    if (m_left.read)
        return m_left;
    m_left.read = true;
    if (m_keeping.recordPath.isEmpty() || QFileInfo(m_keeping.recordPath).isSymLink())
        return m_left;
    QFile record(m_keeping.recordPath);
    if (!record.open(QIODevice::ReadOnly))
        return m_left;
    // A damaged record names nothing.
    const QByteArray line = record.read(4096);
    m_left.hidden = parse(line).value_or(std::vector<unsigned long>{});
    m_left.keyboard = keyboardOf(line);
    return m_left;
}

std::vector<unsigned long> HiddenPanels::leftHidden() const
{
    return left().hidden;
}

QByteArray HiddenPanels::leftKeyboard() const
{
    return left().keyboard;
}

void HiddenPanels::note(const std::vector<unsigned long>& hidden)
{
    left();
    m_left.hidden.clear();
    m_hidden = hidden;
    keep();
}

void HiddenPanels::noteKeyboard(const QByteArray& found)
{
    left();
    m_left.keyboard.clear();
    m_keyboard = found;
    keep();
}

void HiddenPanels::keep()
{
    std::vector<unsigned long> hidden = m_hidden;
    for (const unsigned long id : m_left.hidden) {
        if (std::find(hidden.begin(), hidden.end(), id) == hidden.end())
            hidden.push_back(id);
    }
    const QByteArray keyboard = m_keyboard.isEmpty() ? m_left.keyboard : m_keyboard;
    const bool nothing = hidden.empty() && keyboard.isEmpty();
    const QByteArray text = line(hidden, keyboard);
    if (!m_keeping.recordPath.isEmpty()) {
        if (nothing)
            QFile::remove(m_keeping.recordPath);
        else if (QDir().mkpath(QFileInfo(m_keeping.recordPath).absolutePath()))
            writeRecord(m_keeping.recordPath, text);
    }
    if (!nothing && !m_guardian)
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
