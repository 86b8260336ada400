// Short WAV and MIDI files that the sound tests write for themselves.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace plavendo::test {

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

inline QByteArray Be32(std::uint32_t v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

inline QByteArray Be16(std::uint16_t v) {
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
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

// A standard MIDI file from raw track bodies (each without its chunk header).
inline QByteArray Smf(std::uint16_t division, std::initializer_list<QByteArray> tracks,
                      std::uint16_t format = 1) {
    QByteArray smf = "MThd" + Be32(6) + Be16(format) +
                     Be16(static_cast<std::uint16_t>(tracks.size())) + Be16(division);
    for (const QByteArray& body : tracks) {
        smf += "MTrk" + Be32(static_cast<std::uint32_t>(body.size())) + body;
    }
    return smf;
}

// A delta time as a variable-length quantity.
inline QByteArray Delta(std::uint32_t ticks) {
    QByteArray out(1, static_cast<char>(ticks & 0x7F));
    for (ticks >>= 7; ticks != 0; ticks >>= 7) out.prepend(static_cast<char>(0x80 | (ticks & 0x7F)));
    return out;
}

inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

inline const QByteArray kEndOfTrack = Bytes({0xFF, 0x2F, 0x00});

// One piano note held for the whole file, at the default 120 beats a minute (960 ticks a second).
inline void WriteMidi(const QString& path, double seconds) {
    const auto ticks = static_cast<std::uint32_t>(seconds * 960);
    const QByteArray body = Delta(0) + Bytes({0xC0, 0}) + Delta(0) + Bytes({0x90, 60, 100}) +
                            Delta(ticks) + Bytes({0x80, 60, 0}) + Delta(0) + kEndOfTrack;
    WriteBytes(path, Smf(480, {body}, 0));
}

}  // namespace plavendo::test
