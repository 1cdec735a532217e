#pragma once

#include "Platform.h"

#include <QObject>
#include <array>

class QSoundEffect;

// Plays the embedded sounds through Qt Multimedia. Starting Qt Multimedia takes long, so
// play() only notes the request; the sound effects are created and loaded from the event
// loop, after the first frame, and each plays once it is loaded.
class QtSoundPlayer final : public QObject, public SoundPlayer
{
    Q_OBJECT

public:
    explicit QtSoundPlayer(QObject* parent = nullptr);

    void play(Sound sound) override;

private:
    struct Slot
    {
        QSoundEffect* effect = nullptr;
        bool wanted = false;
    };

    void startWanted();
    void startIfReady(Slot& slot);
    Slot& slotFor(Sound sound);

    std::array<Slot, 2> m_slots;
    bool m_scheduled = false;
};
