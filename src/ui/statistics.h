// The 成績 window: for one board size at a time, the statistics of its games, a chart of the
// last games' times with their running average, and a table of its games, one of which can be
// played again on the main board or have its puzzle code copied.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/board.h"
#include "core/game_record.h"
#include "ui/lazy_form.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableView;

namespace plavendo {

class GameHistory;
class TimeChart;

// The games of one size as the table shows them, in an order of its own.
class GamesModel : public QAbstractTableModel {
public:
    enum Column { Date, Steps, Shortest, Time, PerSecond, Help, Daily, Code, kColumns };

    explicit GamesModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    // The games of the window, which keeps them for as long as they are shown.
    void SetGames(const std::vector<GameRecord>* games);
    // The game shown in `row`.
    const GameRecord& GameAt(int row) const { return (*games_)[order_[row]]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;
    void LanguageChanged();

private:
    const std::vector<GameRecord>* games_ = nullptr;
    std::vector<int> order_;
    std::vector<int> rounds_;  // DailyRounds of the games, in their order
};

// How many of the last games the chart shows.
constexpr int kChartGames = 100;

class TStatisticsForm : public QWidget {
    Q_OBJECT

public:
    explicit TStatisticsForm(GameHistory* history, QWidget* parent = nullptr);

    // Opens (or raises) the window on `size`, the sizes played after it in the chooser.
    void ShowFor(BoardSize size);
    // Reads the history again for the size chosen: a game has ended, or the size changed.
    void Refresh();

    QComboBox* sizeBox = nullptr;
    QLabel* dailyStreakLabel = nullptr;  // "今日の問題: 3 日連続", over every size
    // The figures, each a caption and its value; the values by name for tests.
    QLabel* solvedValue = nullptr;
    QLabel* gaveUpValue = nullptr;
    QLabel* bestValue = nullptr;
    QLabel* meanValue = nullptr;
    QLabel* medianValue = nullptr;
    QLabel* ao5Value = nullptr;
    QLabel* ao12Value = nullptr;
    QLabel* ao100Value = nullptr;
    QLabel* bestStepsValue = nullptr;
    QLabel* meanStepsValue = nullptr;
    QLabel* perSecondValue = nullptr;
    QLabel* overShortestValue = nullptr;
    QLabel* atShortestValue = nullptr;
    TimeChart* chart = nullptr;
    QTableView* table = nullptr;
    GamesModel* games = nullptr;
    QComboBox* speedBox = nullptr;  // × 1, × 2, × 4
    QPushButton* replayButton = nullptr;
    QPushButton* shortestButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* closeButton = nullptr;

    // The sizes in the chooser, in its order.
    const std::vector<BoardSize>& sizes() const { return sizes_; }
    // The game chosen in the table, if any.
    const GameRecord* Chosen() const;
    // The buttons as the game's phase, the replay and the table's choice allow them.
    void ShowButtons();

public slots:
    void replayButtonClick();
    void shortestButtonClick();
    void copyButtonClick();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFigures();
    void ShowDailyStreak();
    void ShowSizes();
    QLabel* AddFigure(QGridLayout* grid, int row, int column, const char* caption);
    BoardSize ChosenSize() const;

    GameHistory* history_;
    std::vector<BoardSize> sizes_;
    std::vector<GameRecord> rows_;  // without their strokes, in the order played
    bool filling_ = false;
    int dailyStreak_ = 0;
};

// Made at its first use (CreateForms gives the factory).
extern LazyForm<TStatisticsForm> StatisticsForm;

}  // namespace plavendo
