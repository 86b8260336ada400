// The statistics window's chart: the times of the last games as points and their running
// average as a line, drawn with QPainter (the chart libraries Debian carries would cost the
// program its licence).
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

namespace plavendo {

// A screen reader finds it as a chart named for what it shows, whose description is its text
// alternative: the figures the points and line stand for.
class TimeChart : public QWidget {
    Q_OBJECT

public:
    // One game: its time where it was solved, and the running average after it where there is one
    // (neither for a give-up whose window was too bad to average).
    struct Game {
        std::optional<std::int64_t> timeMs;
        std::optional<std::int64_t> averageMs;
    };

    explicit TimeChart(QWidget* parent = nullptr);

    void SetGames(std::vector<Game> games);
    const std::vector<Game>& games() const { return games_; }

    // Where the painting puts game i's point (its time) and the line's vertex (its average),
    // for the widget's present size; nothing for a game without one.
    std::optional<QPointF> PointAt(std::size_t i) const;
    std::optional<QPointF> LineAt(std::size_t i) const;
    // The plotting area, inside the axes.
    QRectF PlotArea() const;
    // The times at the area's bottom and top edges.
    std::int64_t LowMs() const { return lowMs_; }
    std::int64_t HighMs() const { return highMs_; }

    static const QColor kPointColor;
    static const QColor kLineColor;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Describe();
    double YOf(std::int64_t ms) const;
    double XOf(std::size_t i) const;

    std::vector<Game> games_;
    std::int64_t lowMs_ = 0;
    std::int64_t highMs_ = 1000;
};

}  // namespace plavendo
