#include "QtSoundPlayer.h"

#include "ResourcePaths.h"

#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

void QtSoundPlayer::play(Sound sound)
{
    slotFor(sound).wanted = true;
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &QtSoundPlayer::startWanted);
}

QtSoundPlayer::Slot& QtSoundPlayer::slotFor(Sound sound)
{
    return m_slots[sound == Sound::ID_START ? 0 : 1];
}

void QtSoundPlayer::startWanted()
{
    m_scheduled = false;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        if (!slot.wanted)
            continue;
        if (!slot.effect) {
            slot.effect = new QSoundEffect(this);
            slot.effect->setLoopCount(1);
            connect(slot.effect, &QSoundEffect::statusChanged, this,
                    [this, &slot] { startIfReady(slot); });
            slot.effect->setSource(QUrl(QString::fromLatin1(
                i == 0 ? ResourcePaths::StartSoundUrl : ResourcePaths::FinishSoundUrl)));
        }
        startIfReady(slot);
    }
}

void QtSoundPlayer::startIfReady(Slot& slot)
{
    if (!slot.wanted)
        return;
    switch (slot.effect->status()) {
    case QSoundEffect::Ready:
        slot.wanted = false;
        slot.effect->play();
        break;
    case QSoundEffect::Error:
        // No device or unreadable data: the sound is dropped without a word.
        slot.wanted = false;
        break;
    default:
        break; // still loading; statusChanged comes back here
    }
}
