#include "ReportReading.h"

#include "ReportParser.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// Progress is told at most this often, in files, and at the end.
constexpr qsizetype ProgressEvery = 25;

std::shared_ptr<const ReadingResult> readAll(const QStringList& paths,
                                             const ReportReading::Options& options,
                                             const CollectProgress& progress)
{
    auto result = std::make_shared<ReadingResult>();
    result->paths = paths;
    result->found = findReports(paths, options.finder);
    if (result->found.problems.isEmpty()) {
        const ReportParser parser(options.formats);
        result->collection =
            collectReports(result->found.files, parser, progress, options.finder.interrupted);
    }
    return result;
}

} // namespace

ReportReading::ReportReading(QObject* parent) : QObject(parent) {}

ReportReading::~ReportReading()
{
    waitForAll();
}

void ReportReading::start(const QStringList& paths, const Options& options)
{
    const quint64 generation = ++m_generation;
    ++m_running;
    // The object outlives its threads (the destructor waits for them), so they may name it.
    QThread* thread = QThread::create([this, generation, paths, options] {
        const auto progress = [this, generation](qsizetype done, qsizetype total) {
            if (done % ProgressEvery != 0 && done != total)
                return;
            QMetaObject::invokeMethod(this, [this, generation, done, total] {
                if (m_generation == generation)
                    emit progressed(done, total);
            });
        };
        auto result = readAll(paths, options, progress);
        QMetaObject::invokeMethod(this,
                                  [this, generation, result] { deliver(generation, result); });
    });
    m_threads.push_back(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        std::erase(m_threads, thread);
        thread->deleteLater();
    });
    thread->start();
}

void ReportReading::deliver(quint64 generation, std::shared_ptr<const ReadingResult> result)
{
    --m_running;
    if (generation == m_generation)
        emit finished(std::move(result));
}

void ReportReading::waitForAll()
{
    for (QThread* thread : m_threads)
        thread->wait();
    // The results they sent are queued for this thread: take them now.
    while (m_running > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
