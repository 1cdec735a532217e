#include "QtSoundPlayer.h"

#include "ResourcePaths.h"

#include <QApplication>
#include <QEvent>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace {

// A window that is never exposed (minimised, say) must not keep its sounds back for good.
constexpr int FirstFrameWaitMs = 1000;

} // namespace

QtSoundPlayer::QtSoundPlayer(QWidget* firstFrameOf, QObject* parent)
    : QObject(parent), m_window(firstFrameOf), m_frameShown(firstFrameOf == nullptr)
{
    if (m_window)
        m_window->installEventFilter(this);
}

void QtSoundPlayer::play(Sound sound)
{
    // The desktop's own beep needs nothing loaded.
    if (sound == Sound::Beep) {
        QApplication::beep();
        return;
    }
    slotFor(sound).wanted = true;
    if (m_frameShown) {
        scheduleStart();
    } else if (!m_fallbackArmed) {
        m_fallbackArmed = true;
        QTimer::singleShot(FirstFrameWaitMs, this, &QtSoundPlayer::frameShown);
    }
}

bool QtSoundPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_frameShown && m_window) {
        // The native window exists once the widget is shown; its first expose is painted and
        // flushed to the screen before the event loop turns again.
        QWindow* native = m_window->windowHandle();
        if (watched == m_window && event->type() == QEvent::Show && native)
            native->installEventFilter(this);
        else if (native && watched == native && event->type() == QEvent::Expose &&
                 native->isExposed())
            frameShown();
    }
    return QObject::eventFilter(watched, event);
}

void QtSoundPlayer::frameShown()
{
    if (m_frameShown)
        return;
    m_frameShown = true;
    if (m_window) {
        m_window->removeEventFilter(this);
        if (QWindow* native = m_window->windowHandle())
            native->removeEventFilter(this);
    }
    if (m_slots[0].wanted || m_slots[1].wanted)
        scheduleStart();
}

void QtSoundPlayer::scheduleStart()
{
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
