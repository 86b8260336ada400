// Short WAV and MIDI files that the sound tests write for themselves.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <string>

#include "midi_files.h"

namespace plavendo::test_support {

inline QByteArray Le32(std::uint32_t v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray Le16(std::uint16_t v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write the fixture %s", qPrintable(path));
    }
}

// A mono 16-bit tone of the given length.
inline void WriteWav(const QString& path, double seconds) {
    constexpr std::uint32_t kRate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    QByteArray pcm;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double v = 0.3 * std::sin(2 * M_PI * 440.0 * i / kRate);
        pcm += Le16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)));
    }
    QByteArray wav = "RIFF" + Le32(36 + static_cast<std::uint32_t>(pcm.size())) + "WAVEfmt ";
    wav += Le32(16) + Le16(1) + Le16(1) + Le32(kRate) + Le32(kRate * 2) + Le16(2) + Le16(16);
    wav += "data" + Le32(static_cast<std::uint32_t>(pcm.size())) + pcm;
    WriteBytes(path, wav);
}

// One piano note held for the whole file, at the default 120 beats a minute (960 ticks a second).
inline void WriteMidi(const QString& path, double seconds) {
    const auto ticks = static_cast<std::uint32_t>(seconds * 960);
    const std::string body = Delta(0) + Raw({0xC0, 0}) + Delta(0) + Raw({0x90, 60, 100}) +
                             Delta(ticks) + Raw({0x80, 60, 0}) + Delta(0) + kEndOfTrack;
    const std::string smf = Smf(480, {body}, 0);
    WriteBytes(path, QByteArray(smf.data(), static_cast<qsizetype>(smf.size())));
}

}  // namespace plavendo::test_support
