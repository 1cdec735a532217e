#include "JournalRig.h"

#include "KeyHandling.h"
#include "SampleRespondent.h"

#include <QDir>
#include <QFile>

JournalRig::JournalRig(const QString& root, FileSystem& files)
    : store(root + QStringLiteral("/Results"), root + QStringLiteral("/spare"), files),
      report(clock, formats, store, errors), journal(store, files, errors),
      core(StationPorts{report, clock, platform.platform(), credentials, errors, &journal}),
      memory(root + QStringLiteral("/station")), m_root(root)
{
}

QString JournalRig::results() const
{
    return store.resultsFolder();
}

QString JournalRig::fallback() const
{
    return store.fallbackFolder();
}

void JournalRig::key(StationKey key)
{
    send(StationEvent::key(key));
}

void JournalRig::startRun(const QString& code, const QString& name)
{
    send(StationEvent{StationEvent::Start});
    send(StationEvent{StationEvent::AboutOk});
    send(StationEvent::userOrCodeTyped(code));
    send(StationEvent::passwordOrNameTyped(name));
    key(EnterKey);
}

void JournalRig::answer(int point)
{
    clock.advance(1000);
    key(digitKey(point));
    clock.advance(1000);
    key(EnterKey);
}

// Steps count from 1 and the list from 0. With last at 0 only the example is answered; last must
// not exceed the number of sample answers.
void JournalRig::answerUpTo(int last)
{
    const QList<int> points = SampleRespondent::answers();
    answer(4); // the example
    for (int step = 1; step <= last; ++step)
        answer(points.at(step - 1));
}

RegionalFormats JournalRig::russianFormats()
{
    RegionalFormats f;
    f.decimalSeparator = QLatin1Char(',');
    return f;
}

QStringList JournalRig::files(const QString& folder)
{
    // Hidden files are listed too, so a leftover whose name starts with a dot shows up.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray JournalRig::contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
