#pragma once

#include "Platform.h"

#include <QObject>
#include <QPointer>
#include <array>

class QSoundEffect;
class QWidget;

// Plays the embedded sounds through Qt Multimedia, and the beep as the desktop gives it. Starting
// Qt Multimedia takes long (the audio server's connection, the device list), so play() only notes
// the request; the sound effects are created and loaded once the given window has shown its first
// frame (or at once from the event loop without a window, or after a second if the window is never
// shown), and each plays once it is loaded.
class QtSoundPlayer final : public QObject, public SoundPlayer
{
    Q_OBJECT

public:
    explicit QtSoundPlayer(QWidget* firstFrameOf = nullptr, QObject* parent = nullptr);

    void play(Sound sound) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot
    {
        QSoundEffect* effect = nullptr;
        bool wanted = false;
    };

    void frameShown();
    void scheduleStart();
    void startWanted();
    void startIfReady(Slot& slot);
    Slot& slotFor(Sound sound);

    std::array<Slot, 2> m_slots;
    QPointer<QWidget> m_window;
    bool m_frameShown = false;
    bool m_fallbackArmed = false;
    bool m_scheduled = false;
};
