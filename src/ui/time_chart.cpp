// The chart of times: axes with a few time ticks, a point a solve, the average as a polyline.
#include "ui/time_chart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <mutex>

#include "core/texts.h"
#include "ui/translated.h"

namespace plavendo {

const QColor TimeChart::kPointColor(0x1f, 0x5f, 0xbf);
const QColor TimeChart::kLineColor(0xd0, 0x40, 0x20);

namespace {
constexpr int kMargin = 6;
constexpr int kTicks = 4;
constexpr double kPointRadius = 3;
constexpr char kContext[] = "plavendo::TimeChart";

// Qt asks by class name, going up from the object's own class, so the string must match the
// namespaced name in the meta-object. The isWidgetType test makes the static_cast valid, and
// nullptr leaves the object to other factories.
QAccessibleInterface* ChartFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("plavendo::TimeChart") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    return nullptr;
}

// Every QT_TRANSLATE_NOOP passed here spells its context out as a literal for lupdate; it must
// equal kContext, or the lookup misses and the Japanese source is shown.
QString Translated(const char* source) { return QCoreApplication::translate(kContext, source); }

QString Tenths(std::int64_t ms) { return QString::fromStdString(TenthsText(ms)); }

}  // namespace

TimeChart::TimeChart(QWidget* parent) : QWidget(parent) {
    // The factory list belongs to the process, not to one chart, so the first chart made installs
    // it for all later ones.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(ChartFactory); });
    setObjectName(QStringLiteral("timeChart"));
    // Qt no longer erases the background before painting, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetTranslatedName(this, kContext, QT_TRANSLATE_NOOP("plavendo::TimeChart", "タイムのグラフ"));
    Describe();
}

void TimeChart::Describe() {
    if (games_.empty()) {
        setAccessibleDescription(
            Translated(QT_TRANSLATE_NOOP("plavendo::TimeChart", "ゲームはまだありません")));
        return;
    }
    // Only solved games enter the count, the minimum and the mean; give-ups still count as games
    // shown.
    std::vector<std::int64_t> times;
    for (const Game& g : games_)
        if (g.timeMs) times.push_back(*g.timeMs);
    QString text =
        Translated(QT_TRANSLATE_NOOP("plavendo::TimeChart", "表示中のゲーム %1、解いた回数 %2"))
            .arg(games_.size())
            .arg(times.size());
    // With no solved game the text ends after the two counts: the division and min_element below
    // need at least one time.
    if (!times.empty()) {
        std::int64_t sum = 0;
        for (const std::int64_t t : times) sum += t;
        const std::int64_t mean = sum / static_cast<std::int64_t>(times.size());
        // Taken from the last game, not the last solve, so a give-up at the end is read out as
        // one.
        const QString last = games_.back().timeMs
                                 ? Tenths(*games_.back().timeMs)
                                 : Translated(QT_TRANSLATE_NOOP("plavendo::TimeChart", "あきらめ"));
        text += Translated(QT_TRANSLATE_NOOP("plavendo::TimeChart", "。最速 %1、平均 %2、最後 %3"))
                    .arg(Tenths(*std::min_element(times.begin(), times.end())), Tenths(mean), last);
    }
    setAccessibleDescription(text);
}

QSize TimeChart::sizeHint() const { return {420, 170}; }
QSize TimeChart::minimumSizeHint() const { return {240, 90}; }

void TimeChart::SetGames(std::vector<Game> games) {
    games_ = std::move(games);
    std::optional<std::int64_t> low, high;
    for (const Game& g : games_) {
        // Averages widen the range as times do, so the line stays inside the area too.
        for (const auto& v : {g.timeMs, g.averageMs}) {
            if (!v) continue;
            low = low ? std::min(*low, *v) : *v;
            high = high ? std::max(*high, *v) : *v;
        }
    }
    // Whole seconds at the edges, and never an empty range: one time alone stands mid-way.
    lowMs_ = low ? *low / 1000 * 1000 : 0;
    // 83200 alone gives 83000 to 84000. An exact 5000 would give 5000 twice, so it is opened to
    // 4000 to 6000; YOf divides by this difference.
    highMs_ = high ? (*high + 999) / 1000 * 1000 : 1000;
    if (highMs_ <= lowMs_) {
        lowMs_ = std::max<std::int64_t>(0, lowMs_ - 1000);
        highMs_ = lowMs_ + 2000;
    }
    Describe();
    update();
}

// Measured afresh at each call from the font, the widget's size and the label of highMs_. Half a
// text line is left above, as the top tick's label is centred on the edge: at height 170 and text
// height 16, the area runs from 14 to 148.
QRectF TimeChart::PlotArea() const {
    const QFontMetrics fm(font());
    const int left =
        fm.horizontalAdvance(QString::fromStdString(TenthsText(highMs_))) + 2 * kMargin;
    return QRectF(left, kMargin + fm.height() / 2.0, width() - left - kMargin,
                  height() - 2 * kMargin - fm.height() * 1.5);
}

// Widget y grows downwards, so the share is taken off the bottom: 5000 in 4000 to 6000 lies
// half-way up.
double TimeChart::YOf(std::int64_t ms) const {
    const QRectF area = PlotArea();
    const double share = static_cast<double>(ms - lowMs_) / static_cast<double>(highMs_ - lowMs_);
    return area.bottom() - share * area.height();
}

// The ends are inset by the radius so that the first and last points are not cut by the area's
// sides. A single game goes to the centre, which also avoids dividing by zero.
double TimeChart::XOf(std::size_t i) const {
    const QRectF area = PlotArea();
    if (games_.size() <= 1) return area.center().x();
    return area.left() + kPointRadius +
           (area.width() - 2 * kPointRadius) * static_cast<double>(i) /
               static_cast<double>(games_.size() - 1);
}

std::optional<QPointF> TimeChart::PointAt(std::size_t i) const {
    if (i >= games_.size() || !games_[i].timeMs) return std::nullopt;
    return QPointF(XOf(i), YOf(*games_[i].timeMs));
}

std::optional<QPointF> TimeChart::LineAt(std::size_t i) const {
    if (i >= games_.size() || !games_[i].averageMs) return std::nullopt;
    return QPointF(XOf(i), YOf(*games_[i].averageMs));
}

void TimeChart::changeEvent(QEvent* event) {
    // A repaint is enough, since PlotArea measures the font anew.
    if (event->type() == QEvent::FontChange) update();
    // The description holds figures inside translated text, so it is rebuilt here rather than kept
    // as a mark like the name.
    if (event->type() == QEvent::LanguageChange) Describe();
    QWidget::changeEvent(event);
}

void TimeChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = PlotArea();
    const QFontMetrics fm(font());
    // The time ticks, faint across the area, labelled left of it.
    for (int t = 0; t <= kTicks; ++t) {
        // Multiplying before dividing makes the last tick land exactly on highMs_.
        const std::int64_t ms = lowMs_ + (highMs_ - lowMs_) * t / kTicks;
        const double y = YOf(ms);
        p.setPen(QPen(palette().color(QPalette::Midlight), 1));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(palette().color(QPalette::Text));
        const QString label = QString::fromStdString(TenthsText(ms));
        p.drawText(QRectF(0, y - fm.height() / 2.0, area.left() - kMargin, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    }
    p.setPen(QPen(palette().color(QPalette::Text), 1));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());

    // The average first, so that every point stays visible over it.
    QPainterPath line;
    // Tells whether the previous game had an average. A game without one breaks the line: averages
    // at games 0, 1, 3 and 4 give two strokes, with nothing drawn across game 2.
    bool open = false;
    for (std::size_t i = 0; i < games_.size(); ++i) {
        const std::optional<QPointF> at = LineAt(i);
        if (!at) {
            open = false;
            continue;
        }
        if (open)
            line.lineTo(*at);
        else
            line.moveTo(*at);
        open = true;
    }
    p.setPen(QPen(kLineColor, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    // Without an outline each point keeps exactly the radius XOf allows for.
    p.setPen(Qt::NoPen);
    p.setBrush(kPointColor);
    for (std::size_t i = 0; i < games_.size(); ++i)
        if (const std::optional<QPointF> at = PointAt(i))
            p.drawEllipse(*at, kPointRadius, kPointRadius);
}

}  // namespace plavendo
