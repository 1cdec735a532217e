#pragma once

#include "Collection.h"
#include "RegionalFormats.h"
#include "ReportFinder.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class QThread;

// What one reading of the folders and files found: the files sorted into reports, refused and
// skipped (ReportFinder), and the reports read (collectReports). `problems`: paths that are not
// there, as orin-collect names them.
struct ReadingResult
{
    QStringList paths;
    FoundReports found;
    Collection collection;
};

// Reads the reports under the paths on a thread of its own, through orin-collect's finder and
// reader, so that the window stays responsive; the progress and the result come back as
// signals on the thread that owns this object. A reading started while another runs replaces
// it: the earlier one's result is dropped.
class ReportReading final : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        FinderOptions finder;
        std::optional<RegionalFormats> formats;
    };

    explicit ReportReading(QObject* parent = nullptr);
    ~ReportReading() override;

    void start(const QStringList& paths, const Options& options);
    bool isRunning() const { return m_running > 0; }
    // Until every reading begun has ended (for closing, and for tests).
    void waitForAll();

signals:
    void progressed(qsizetype done, qsizetype total);
    void finished(std::shared_ptr<const ReadingResult> result);

private:
    void deliver(quint64 generation, std::shared_ptr<const ReadingResult> result);

    quint64 m_generation = 0;
    int m_running = 0;
    std::vector<QThread*> m_threads;
};
