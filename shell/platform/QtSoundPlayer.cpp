#include "QtSoundPlayer.h"

#include "ResourcePaths.h"
#include "WaveFile.h"

#include <QApplication>
#include <QAudioSink>
#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace {

// A window that is never exposed (minimised, say) must not keep its sounds back for good.
constexpr int FirstFrameWaitMs = 1000;
// The output is let go this long after its samples' length, when the audio server has surely
// played what it was handed.
constexpr int PlayedOutMarginMs = 1000;

QAudioFormat formatOf(const WaveFile& wave)
{
    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    if (wave.bitsPerSample == 8)
        format.setSampleFormat(QAudioFormat::UInt8);
    else if (wave.bitsPerSample == 16)
        format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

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
    for (const Sound sound : {Sound::ID_START, Sound::ID_FINISH}) {
        Slot& slot = slotFor(sound);
        if (slot.wanted) {
            slot.wanted = false;
            start(sound);
        }
    }
}

void QtSoundPlayer::start(Sound sound)
{
    const bool starting = sound == Sound::ID_START;
    QFile file(
        QString::fromLatin1(starting ? ResourcePaths::StartSound : ResourcePaths::FinishSound));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const std::optional<WaveFile> wave = WaveFile::read(file.readAll());
    if (!wave)
        return;
    const QAudioFormat format = formatOf(*wave);
    if (!format.isValid())
        return;

    // Played again before it ended: it starts over.
    Slot& slot = slotFor(sound);
    delete slot.playing;
    // Without an audio device it stops at once and plays nothing, without a word.
    auto* sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, this);
    sink->setObjectName(QLatin1String(starting ? "ID_START" : "ID_FINISH"));
    auto* samples = new QBuffer(sink);
    samples->setData(wave->samples);
    samples->open(QIODevice::ReadOnly);
    slot.playing = sink;
    QTimer::singleShot(int(std::ceil(wave->seconds() * 1000)) + PlayedOutMarginMs, sink,
                       &QObject::deleteLater);
    sink->start(samples);
}
