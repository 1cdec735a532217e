/*
 * Splits a wave file held in memory into its format and its sample bytes, and derives the playing
 * time from them. read walks the chunks once and checks the format only at the end, so other
 * chunks may stand anywhere between.
 */
#include "WaveFile.h"

#include <QtEndian>

double WaveFile::seconds() const
{
    // 44100 Hz, 2 channels and 16 bits give 176400 bytes a second; a default WaveFile gives 0 and
    // so lasts 0 seconds.
    const int bytesPerSecond = sampleRate * channels * bitsPerSample / 8;
    return bytesPerSecond > 0 ? double(samples.size()) / bytesPerSecond : 0;
}

std::optional<WaveFile> WaveFile::read(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveFile wave;
    int formatTag = 0;
    bool haveSamples = false;
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const qint64 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        const char* body = file.constData() + at + 8;
        const qint64 left = file.size() - (at + 8);
        if (id == "fmt " && size >= 16 && left >= 16) {
            formatTag = qFromLittleEndian<quint16>(body);
            wave.channels = qFromLittleEndian<quint16>(body + 2);
            wave.sampleRate = static_cast<int>(qFromLittleEndian<quint32>(body + 4));
            wave.bitsPerSample = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            // Samples cut short reject the file instead of giving a shorter sound.
            if (size > left)
                return std::nullopt;
            wave.samples = file.mid(at + 8, size);
            haveSamples = true;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a size of 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (formatTag != 1 || !haveSamples || wave.channels <= 0 || wave.sampleRate <= 0 ||
        wave.bitsPerSample <= 0)
        return std::nullopt;
    return wave;
}
