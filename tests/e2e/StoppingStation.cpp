// The station as it is, but for a fault of its disk: it kills itself (SIGKILL, as kill -9 does)
// at the rename that would give a file the name ending in $ORIN_E2E_KILL_AT_RENAME, in the
// middle of the final save.

#include "ForwardingFileSystem.h"
#include "StationMain.h"

#include <QString>
#include <csignal>
#include <cstdlib>

namespace {

class KillingFileSystem final : public ForwardingFileSystem
{
public:
    explicit KillingFileSystem(QString suffix) : m_suffix(std::move(suffix)) {}

    bool replace(const QString& from, const QString& to) override
    {
        if (!m_suffix.isEmpty() && to.endsWith(m_suffix))
            std::raise(SIGKILL);
        return ForwardingFileSystem::replace(from, to);
    }

private:
    QString m_suffix;
};

} // namespace

int main(int argc, char** argv)
{
    static KillingFileSystem files(QString::fromLocal8Bit(std::getenv("ORIN_E2E_KILL_AT_RENAME")));
    return stationMain(argc, argv, files);
}
