// Each control's Japanese kept as marks on it, shown in the language in use, and the room needed.
#include "ui/translated.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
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
constexpr char kItemSources[] = "plavendoItemSources";
constexpr char kLeftward[] = "plavendoGrowsLeftward";
constexpr char kNameContext[] = "plavendoNameContext";
constexpr char kNameSource[] = "plavendoNameSource";
constexpr char kDescriptionContext[] = "plavendoDescriptionContext";
constexpr char kDescriptionSource[] = "plavendoDescriptionSource";

QString Translated(const QObject* object, const char* context, const char* source) {
    return QCoreApplication::translate(object->property(context).toByteArray().constData(),
                                       object->property(source).toByteArray().constData());
}

// The accessible name and description: a widget may carry them beside a text of its own.
void ShowAccessible(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return;
    if (widget->property(kNameSource).isValid())
        widget->setAccessibleName(Translated(widget, kNameContext, kNameSource));
    if (widget->property(kDescriptionSource).isValid())
        widget->setAccessibleDescription(
            Translated(widget, kDescriptionContext, kDescriptionSource));
}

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

void ShowItems(QComboBox* combo) {
    const QByteArray context = combo->property(kContext).toByteArray();
    const QList<QByteArray> sources = combo->property(kItemSources).value<QList<QByteArray>>();
    for (int i = 0; i < sources.size() && i < combo->count(); ++i) {
        combo->setItemText(
            i, QCoreApplication::translate(context.constData(), sources[i].constData()));
    }
}

void ShowMarked(QObject* object) {
    ShowAccessible(object);
    if (auto* combo = qobject_cast<QComboBox*>(object);
        combo && combo->property(kItemSources).isValid()) {
        ShowItems(combo);
        return;
    }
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

// A list counts only when its items are language: a list of numbers keeps its design width, which
// the toolkit's idea of its width need not match.
bool ShowsText(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           (qobject_cast<const QComboBox*>(w) && w->property(kItemSources).isValid());
}

// The width w needs for its text. A list keeps the width it measured first until its style or
// font changes, so its items are measured here, in the style's frame for a list.
int NeededWidth(const QWidget* w) {
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        // The text and the button's margins and frame: the least width some styles give every
        // push button (Fusion's 80) is no need of the text, and the design's buttons are
        // narrower than that in Japanese too.
        QStyleOptionButton option;
        option.initFrom(button);
        const QStyle* style = button->style();
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
               style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    }
    const auto* combo = qobject_cast<const QComboBox*>(w);
    if (!combo) return w->sizeHint().width();
    const QFontMetrics metrics = combo->fontMetrics();
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    return combo->style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), combo)
        .width();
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

void SetTranslatedName(QWidget* widget, const char* context, const char* source) {
    widget->setProperty(kNameContext, QByteArray(context));
    widget->setProperty(kNameSource, QByteArray(source));
    ShowAccessible(widget);
}

void SetTranslatedName(QWidget* widget, const QObject* owner, const char* source) {
    SetTranslatedName(widget, owner->metaObject()->className(), source);
}

void SetTranslatedDescription(QWidget* widget, const QObject* owner, const char* source) {
    widget->setProperty(kDescriptionContext, QByteArray(owner->metaObject()->className()));
    widget->setProperty(kDescriptionSource, QByteArray(source));
    ShowAccessible(widget);
}

void SetTranslatedItems(QComboBox* combo, const QObject* owner,
                        std::initializer_list<const char*> sources) {
    QList<QByteArray> kept;
    for (const char* source : sources) {
        kept << QByteArray(source);
        combo->addItem(QString());
    }
    combo->setProperty(kContext, QByteArray(owner->metaObject()->className()));
    combo->setProperty(kItemSources, QVariant::fromValue(kept));
    ShowItems(combo);
}

void Retranslate(QWidget* window) {
    ShowMarked(window);
    for (QObject* child : window->findChildren<QObject*>()) ShowMarked(child);
}

void GrowLeftward(QWidget* control) { control->setProperty(kLeftward, true); }

void KeepDesignPlace(QWidget* control) { control->setProperty(kDesign, control->geometry()); }

QSize FitTexts(QWidget* window) {
    std::vector<QWidget*> controls = PlacedControls(window);
    for (QWidget* w : controls) {
        if (!w->property(kDesign).isValid()) KeepDesignPlace(w);
        w->setGeometry(w->property(kDesign).toRect());
    }
    if (CurrentLanguage() != Language::English) return {0, 0};

    // What stands in a box first, so that the box is widened by what its contents took; and left
    // to right, so that a move made room for is never undone by a widening further left.
    const auto depth = [window](const QWidget* w) {
        int d = 0;
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) ++d;
        return d;
    };
    std::sort(controls.begin(), controls.end(), [&depth](const QWidget* a, const QWidget* b) {
        const int da = depth(a);
        const int db = depth(b);
        return da != db ? da > db : a->x() < b->x();
    });
    // How far the controls in box reach now past where they reached by design.
    const auto contentsGrowth = [&controls](const QWidget* box) {
        int now = 0;
        int design = 0;
        for (const QWidget* c : controls) {
            if (c->parentWidget() != box) continue;
            now = std::max(now, c->geometry().right());
            design = std::max(design, c->property(kDesign).toRect().right());
        }
        return now - design;
    };
    for (QWidget* w : controls) {
        const int more = ShowsText(w) ? NeededWidth(w) - w->width() : contentsGrowth(w);
        if (more <= 0) continue;
        if (w->property(kLeftward).toBool() && w->x() >= more) {
            w->setGeometry(w->x() - more, w->y(), w->width() + more, w->height());
            continue;
        }
        const QRect before = w->geometry();
        w->resize(w->width() + more, w->height());
        for (QWidget* other : controls) {
            if (other == w || other->parentWidget() != w->parentWidget()) continue;
            const QRect o = other->geometry();
            const bool sameRow = o.top() <= before.bottom() && o.bottom() >= before.top();
            if (sameRow && o.left() > before.right()) other->move(o.x() + more, o.y());
        }
    }
    // The window grows by what its own controls reach past the design.
    int designRight = 0;
    int designBottom = 0;
    int right = 0;
    int bottom = 0;
    for (const QWidget* w : controls) {
        if (w->parentWidget() != window) continue;
        const QRect design = w->property(kDesign).toRect();
        designRight = std::max(designRight, design.right());
        designBottom = std::max(designBottom, design.bottom());
        right = std::max(right, w->geometry().right());
        bottom = std::max(bottom, w->geometry().bottom());
    }
    return {std::max(0, right - designRight), std::max(0, bottom - designBottom)};
}

}  // namespace plavendo
