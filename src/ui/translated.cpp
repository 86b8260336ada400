#include "ui/translated.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "core/options.h"
#include "platform/translations.h"

namespace plavendo {

namespace {

// The marks kept on each object, as dynamic properties: they live and die with it.
constexpr char kContext[] = "plavendoTextContext";
constexpr char kSource[] = "plavendoTextSource";
constexpr char kDesign[] = "plavendoDesignGeometry";

void Show(QObject* object, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(text);
    } else if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
        group->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        edit->setPlaceholderText(text);
    } else if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow()) {
        widget->setWindowTitle(text);
    }
}

void ShowMarked(QObject* object) {
    const QVariant source = object->property(kSource);
    if (!source.isValid()) return;
    const QByteArray context = object->property(kContext).toByteArray();
    Show(object,
         QCoreApplication::translate(context.constData(), source.toByteArray().constData()));
}

// The controls of window that stand at places of their own: not windows, not in a layout.
std::vector<QWidget*> PlacedControls(QWidget* window) {
    std::vector<QWidget*> placed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || w->window() != window) continue;
        const QWidget* parent = w->parentWidget();
        if (parent && parent->layout() && parent->layout()->indexOf(w) >= 0) continue;
        placed.push_back(w);
    }
    return placed;
}

bool ShowsText(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w);
}

}  // namespace

void SetTranslatedText(QObject* object, const char* context, const char* source) {
    object->setProperty(kContext, QByteArray(context));
    object->setProperty(kSource, QByteArray(source));
    ShowMarked(object);
}

void SetTranslatedText(QObject* object, const QObject* owner, const char* source) {
    SetTranslatedText(object, owner->metaObject()->className(), source);
}

void Retranslate(QWidget* window) {
    ShowMarked(window);
    for (QObject* child : window->findChildren<QObject*>()) ShowMarked(child);
}

QSize FitTexts(QWidget* window) {
    std::vector<QWidget*> controls = PlacedControls(window);
    for (QWidget* w : controls) {
        if (!w->property(kDesign).isValid()) w->setProperty(kDesign, w->geometry());
        w->setGeometry(w->property(kDesign).toRect());
    }
    if (CurrentLanguage() != Language::English) return {0, 0};

    // Left to right, so that a move made room for is never undone by a widening further left.
    std::sort(controls.begin(), controls.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    int designRight = 0;
    int designBottom = 0;
    for (const QWidget* w : controls) {
        designRight = std::max(designRight, w->geometry().right());
        designBottom = std::max(designBottom, w->geometry().bottom());
    }
    for (QWidget* w : controls) {
        if (!ShowsText(w)) continue;
        const int more = w->sizeHint().width() - w->width();
        if (more <= 0) continue;
        const QRect before = w->geometry();
        w->resize(w->width() + more, w->height());
        for (QWidget* other : controls) {
            if (other == w || other->parentWidget() != w->parentWidget()) continue;
            const QRect o = other->geometry();
            const bool sameRow = o.top() <= before.bottom() && o.bottom() >= before.top();
            if (sameRow && o.left() > before.right()) other->move(o.x() + more, o.y());
        }
    }
    int right = 0;
    int bottom = 0;
    for (const QWidget* w : controls) {
        right = std::max(right, w->geometry().right());
        bottom = std::max(bottom, w->geometry().bottom());
    }
    return {std::max(0, right - designRight), std::max(0, bottom - designBottom)};
}

}  // namespace plavendo
