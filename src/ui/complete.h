// The result dialog at the end of a game: it shows the result the game gives it.
#pragma once

#include <cstdint>
#include <optional>

#include "core/game.h"
#include "core/game_record.h"
#include "core/statistics.h"
#include "ui/dialog_frame.h"
#include "ui/lazy_form.h"

class QFont;
class QLabel;
class QPushButton;

namespace plavendo {

// What the result's row of the shortest solution shows: no row (a board too large to know it),
// the length, or that it is not known (yet). A loaded game counts it from the load.
struct ShortestRow {
    bool shown = false;
    std::optional<int> length;
    bool fromLoad = false;
};

// Where the game just ended stands among the games of its size: the moves per second of its
// play, which game of its size it is, and the current average with it (of 12, or of 5 while
// fewer were counted; none before 5).
struct ResultPlace {
    double movesPerSecond = 0;
    int ordinal = 0;
    int window = 0;
    std::optional<Average> average;
};
// The place of `row`, the last of `sizeGames` (every game of its size, in the order played).
ResultPlace PlaceAmong(const GameRecord& row, const std::vector<GameRecord>& sizeGames);

class TCompleteForm : public ButtonClosedDialog {
    Q_OBJECT

public:
    explicit TCompleteForm(QWidget* parent = nullptr);
    // A game played with help (assisted) shows so in place of the record message. A record that
    // could not be written is shown as an error once the result is filled in.
    // A place, where the history gives one, adds its row under all the others.
    void Execute(const GameResult& result, ShortestRow shortest = {},
                 std::optional<ResultPlace> place = {});
    // The length of a shortest solution, arrived while the dialog is open.
    void ShowShortest(int length);

    QLabel* Label1 = nullptr;
    QLabel* courceLabel = nullptr;
    QLabel* recordLabel = nullptr;
    QLabel* msgLabel = nullptr;
    QLabel* timeLabel = nullptr;      // "タイム m:ss.s", under the four labels
    QLabel* bestTimeLabel = nullptr;  // "ベストタイム！" for a first or better time; for today's
                                      // puzzle "最短達成！" or how far from the shortest
    QLabel* shortestLabel = nullptr;  // "最短 N ステップ", on boards of at most 16 cells
    QLabel* placeLabel = nullptr;  // "2.5 手/秒 · 12 回目 · 平均(12) 1:04.3", the last row
    QPushButton* Button1 = nullptr;

protected:
    void LanguageChanged() override;

private:
    // The rows of the result kept, in the game's language.
    void ShowResult();
    void ShowShortestRow();
    // Today's puzzle, in place of the best time: whether the steps met the shortest.
    void ShowDailyRow();
    void ShowPlaceRow();
    void ShowRow(QLabel* label, const QString& text, QFont font, bool alwaysFit = false);
    GameResult result_;
    std::optional<int> shortestLength_;
    bool shortestFromLoad_ = false;
    std::optional<ResultPlace> place_;

public slots:
    void Button1Click();
};

// Made at its first use (CreateForms gives the factory).
extern LazyForm<TCompleteForm> CompleteForm;

}  // namespace plavendo
