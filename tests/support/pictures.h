// Pictures for the panel builder tests: a picture's file bytes, and its warnings answered.
#pragma once

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace plavendo::test_support {

// The bytes of a file that holds picture in format.
inline QByteArray Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// Every message box opened while one call runs, each answered with OK as soon as it is up.
struct Boxes {
    QStringList texts;
};

inline void AnswerBoxesDuring(Boxes& boxes, const std::function<void()>& call) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&boxes] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        boxes.texts << box->text();
        box->done(QDialog::Accepted);
    });
    poll.start(10);
    call();
}

}  // namespace plavendo::test_support
