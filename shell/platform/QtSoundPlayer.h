#pragma once

#include "Platform.h"

#include <QObject>
#include <QPointer>
#include <array>

class QAudioSink;
class QWidget;

// Plays the embedded sounds through Qt Multimedia's audio output, and the beep as the desktop gives
// it. Starting Qt Multimedia takes long (the audio server's connection, the device list), so play()
// only notes the request; each sound starts once the given window has shown its first frame (or at
// once from the event loop without a window, or after a second if the window is never shown).
// The samples go from the wave file straight to an audio output, named after the sound, that is
// let go once they are played: a sound effect would load them through Qt Network's loader, a
// megabyte of the station's memory for two files it already holds.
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
        QPointer<QAudioSink> playing;
        bool wanted = false;
    };

    void frameShown();
    void scheduleStart();
    void startWanted();
    void start(Sound sound);
    Slot& slotFor(Sound sound);

    std::array<Slot, 2> m_slots;
    QPointer<QWidget> m_window;
    bool m_frameShown = false;
    bool m_fallbackArmed = false;
    bool m_scheduled = false;
};
