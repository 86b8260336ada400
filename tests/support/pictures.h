// Pictures for the panel builder tests: a picture's file bytes.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace plavendo::test_support {

// The bytes of a file that holds picture in format.
inline QByteArray Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

}  // namespace plavendo::test_support
