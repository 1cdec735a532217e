#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QProcess;

// What the station has hidden of the desktop's panels (X docks, the Windows taskbar), and the
// keyboard as it found it before it changed it (X), kept where
// it outlives the station: in a record file of the user's runtime folder, which the next start
// reads, and with a guardian process (the station's own executable, run with
// --taskbar-guardian) that gives the panels back as soon as the station's process ends, however
// it ends. Windows are named by their system ids; each platform checks an id still names a panel
// before it shows it.
class HiddenPanels final
{
public:
    // Where the record and the guardian come from; an empty one is left out (tests). The
    // guardian is told the display (X) and the holder of the session's claim (SessionClaim),
    // which it waits to go before it takes the claim itself.
    struct Keeping
    {
        QString recordPath;
        QString guardianProgram;
        QString displayName = {};
        QString claimHolder = {};
    };

    explicit HiddenPanels(Keeping keeping);
    ~HiddenPanels();

    HiddenPanels(const HiddenPanels&) = delete;
    HiddenPanels& operator=(const HiddenPanels&) = delete;

    const QString& recordPath() const { return m_keeping.recordPath; }

    // What an earlier station left hidden when it ended without giving it back. A record that
    // is a link names nothing.
    std::vector<unsigned long> leftHidden() const;
    // The keyboard as an earlier station found it (the platform's word), if it left it changed.
    QByteArray leftKeyboard() const;
    // The keyboard as this station found it, once it changes it; empty once it is given back.
    void noteKeyboard(const QByteArray& found);
    // What is hidden now; empty once everything is shown again. The record is written as a new
    // file of the user's alone (0600) that takes the record's name: whatever had that name (a
    // link, say) is replaced, never written through.
    void note(const std::vector<unsigned long>& hidden);

    // The record's one line, which the guardian is told too: "hidden" and the ids in hex, then,
    // where the keyboard was changed, "keyboard" and the word of what was found.
    static QByteArray line(const std::vector<unsigned long>& hidden,
                           const QByteArray& keyboard = {});
    static std::optional<std::vector<unsigned long>> parse(QByteArrayView line);
    static QByteArray keyboardOf(QByteArrayView line);
    // The guardian's last act: the record goes, unless a new station has written its own since
    // (it then holds another line than `told`).
    static void dropRecord(const QString& path, const QByteArray& told);

    static constexpr const char* GuardianOption = "--taskbar-guardian";

    // The guardian's side of the channel: what the station sent, in pieces as they come; the
    // last whole line of the station's counts.
    class Told final
    {
    public:
        void add(const char* data, qsizetype size);
        const QByteArray& line() const { return m_line; }
        std::vector<unsigned long> hidden() const;
        QByteArray keyboard() const { return keyboardOf(m_line); }

    private:
        QByteArray m_pending;
        QByteArray m_line;
    };

private:
    // What the record held when this station first looked: what an earlier station left, until
    // this one takes it over (note, noteKeyboard). Kept in the record meanwhile, so that
    // nothing an earlier station left is lost whatever happens first.
    struct Left
    {
        std::vector<unsigned long> hidden;
        QByteArray keyboard;
        bool read = false;
    };
    const Left& left() const;
    void keep();
    void startGuardian();

    Keeping m_keeping;
    mutable Left m_left;
    std::vector<unsigned long> m_hidden;
    QByteArray m_keyboard;
    std::unique_ptr<QProcess> m_guardian;
    QByteArray m_told;
};

// The per-platform halves of the guardian (X11TaskbarGuardian.cpp, Win32TaskbarGuardian.cpp).
namespace TaskbarGuardian {

// The guardian's arguments after GuardianOption, and what its process needs to outlive the
// station (its own session; the station's process handle).
QStringList prepare(QProcess& process, const HiddenPanels::Keeping& keeping);

// The guardian's whole run, from GuardianOption on: it reads the lines the station sends until
// the station is gone, then, holding the session's claim, shows what the last one names and
// drops the record. When another station has taken the claim first, it leaves both to that
// one, which takes over the record. Returns the exit status.
int run(const QStringList& arguments);

} // namespace TaskbarGuardian
