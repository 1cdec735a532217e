#pragma once

#include <QByteArray>
#include <optional>

// The samples of a PCM wave file (RIFF "WAVE" with its "fmt " and "data" chunks) and their
// format; the embedded sounds are such files.
struct WaveFile
{
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArray samples;

    double seconds() const;

    // Empty for anything but uncompressed PCM with its samples whole.
    static std::optional<WaveFile> read(const QByteArray& file);
};
