// The 成績 window: the figures of one size computed by the core from the history's rows, the
// chart of its last games, and its games in a table of our own model, sorted in place.
#include "ui/statistics.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>
#include <span>

#include "core/daily.h"
#include "core/errors.h"
#include "core/game.h"
#include "core/puzzle_code.h"
#include "core/statistics.h"
#include "core/texts.h"
#include "platform/application.h"
#include "platform/translations.h"
#include "platform/window_system.h"
#include "ui/game_history.h"
#include "ui/main.h"
#include "ui/replay.h"
#include "ui/solve_replay.h"
#include "ui/time_chart.h"
#include "ui/translated.h"

namespace plavendo {

// Shows the recorded games of one board size as figures, a chart and a sortable table. ShowFor
// fills the size chooser and calls Refresh, which reads the history into rows_ and passes those
// same rows to the figures, the chart and the table model. The model keeps a pointer to rows_ and
// sorts a list of indexes, so the rows stay in the order played, which the chart's averages rely
// on. After each reload the model has to be reset before the table reads it again. While the list
// of sizes is being filled, filling_ keeps the chooser's signals from starting another Refresh.
// The buttons follow the chosen row, the phase of the current game and whether a solve is being
// replayed on the main board.
LazyForm<TStatisticsForm> StatisticsForm;

namespace {

const QString kNone = QStringLiteral("—");

QString TimeOf(std::int64_t ms) { return QString::fromStdString(BestTimeText(ms)); }

// Unwraps the optional and hands the plain number to the overload above; a missing time becomes
// the dash.
QString TimeOf(const std::optional<std::int64_t>& ms) { return ms ? TimeOf(*ms) : kNone; }

// Keeps two cases apart: no average at all gives the dash, while an average that exists but counts
// as not finished gives DNF.
QString AverageOf(const std::optional<Average>& a) {
    if (!a) return kNone;
    return a->dnf ? QStringLiteral("DNF") : TimeOf(a->ms);
}

// Empty for a give-up and for a time of zero or less, which also keeps the division from dividing
// by zero. 30 steps in 12000 ms give 30 * 1000.0 / 12000 = 2.5; the 1000.0 makes the whole sum
// floating point.
std::optional<double> MovesPerSecondOf(const GameRecord& g) {
    if (g.result != GameOutcome::Solved || g.timeMs <= 0) return std::nullopt;
    return g.steps * 1000.0 / static_cast<double>(g.timeMs);
}

// A give-up has no time: it sorts after every solve.
std::int64_t TimeKey(const GameRecord& g) {
    return g.result == GameOutcome::Solved ? g.timeMs : std::numeric_limits<std::int64_t>::max();
}

// The chart's games: those played on their own, as the averages count them, the last of them.
std::vector<TimeChart::Game> ChartGames(const std::vector<GameRecord>& rows) {
    // One entry per counted game, oldest first, with an empty one standing for a give-up. The
    // whole list is kept, not just the last games, because the first averages shown reach back
    // before the first game shown.
    std::vector<std::optional<std::int64_t>> counted;
    for (const GameRecord& g : rows) {
        // Left out before the windows of twelve are formed, so such a game neither gets a point
        // nor takes a place in an average.
        if (g.assisted || g.fromCode) continue;
        counted.push_back(g.result == GameOutcome::Solved ? std::optional(g.timeMs) : std::nullopt);
    }
    // With 250 counted games this is 150, so games 150 to 249 are shown. The comparison comes
    // first because the sizes are unsigned: 40 - 100 would wrap round to a huge index.
    const std::size_t first = counted.size() > kChartGames ? counted.size() - kChartGames : 0;
    std::vector<TimeChart::Game> games;
    for (std::size_t i = first; i < counted.size(); ++i) {
        TimeChart::Game g{counted[i], std::nullopt};
        // The window is the twelve games ending at this one. Game 11 is the first to have it, over
        // games 0 to 11; game 150 takes games 139 to 150. Earlier games keep an empty average.
        if (i + 1 >= 12) {
            const Average a = TrimmedAverage(std::span(counted).subspan(i + 1 - 12, 12));
            // A window that counts as not finished leaves the average empty, but the game itself
            // still goes into the chart.
            if (!a.dnf) g.averageMs = a.ms;
        }
        games.push_back(g);
    }
    return games;
}

}  // namespace

// Stores the pointer without copying the games, so the vector must outlive its use here, and a
// changed vector must be handed over again. Index list and rounds are rebuilt between the two
// reset calls, so the view sees either the old state or the new one.
void GamesModel::SetGames(const std::vector<GameRecord>* games) {
    beginResetModel();
    games_ = games;
    order_.resize(games_->size());
    // Indexed by the game's place in the vector, not by table row, so sorting can leave it
    // untouched.
    rounds_ = DailyRounds(*games_);
    // Filling from the back gives 2, 1, 0 for three games: row 0 shows the last one played.
    std::iota(order_.rbegin(), order_.rend(), 0);  // newest first
    endResetModel();
}

// A flat table: Qt asks for the children of a cell with a valid parent, and there are none. Before
// the first SetGames the order is empty, so no row leads to the null games pointer.
int GamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int GamesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant GamesModel::data(const QModelIndex& index, int role) const {
    // GameAt does no range check of its own, so a row past the end has to stop here.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const GameRecord& g = GameAt(index.row());
    if (role == Qt::TextAlignmentRole) {
        // Steps, shortest, time and moves per second are right-aligned so that their digits line
        // up; the other four columns read as text from the left.
        const bool number = index.column() != Date && index.column() != Code &&
                            index.column() != Help && index.column() != Daily;
        return QVariant::fromValue(
            Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    if (role == Qt::AccessibleTextRole) {
        // A blank cell is read as a word: what the blank means in its column.
        const QString shown = data(index, Qt::DisplayRole).toString();
        if (!shown.isEmpty()) return shown;
        return index.column() == Help ? QCoreApplication::translate("plavendo::GamesModel", "なし")
                                      : QCoreApplication::translate("plavendo::GamesModel", "不明");
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case Date:
        // Shown in the computer's own time zone. A stamp that cannot be parsed gives an invalid
        // date, whose text is empty, so the cell stays blank.
        return QDateTime::fromString(QString::fromStdString(g.finishedAt), Qt::ISODateWithMs)
            .toLocalTime()
            .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case Steps:
        return g.steps;
    case Shortest:
        return g.optimal ? QString::number(*g.optimal) : QString();
    case Time:
        return g.result == GameOutcome::Solved
                   ? TimeOf(g.timeMs)
                   : QCoreApplication::translate("plavendo::GamesModel", "あきらめ");
    case PerSecond:
        // Blank for the games without a speed, rather than a 0.00 that would look like a measured
        // value.
        if (const std::optional<double> v = MovesPerSecondOf(g)) return QString::number(*v, 'f', 2);
        return QString();
    case Help:
        return g.assisted ? QCoreApplication::translate("plavendo::GamesModel", "あり") : QString();
    case Daily: {
        if (g.daily.empty()) return QString();
        // Goes from table row to game index first, since the rounds are in the order played. The
        // first play shows the bare date; a round of 2 adds "(2回目)" after it.
        const int round = rounds_[order_[index.row()]];
        if (round <= 1) return QString::fromStdString(g.daily);
        return QCoreApplication::translate("plavendo::GamesModel", "%1 (%2回目)")
            .arg(QString::fromStdString(g.daily))
            .arg(round);
    }
    case Code:
        return QString::fromStdString(g.startCode);
    }
    return {};
}

QVariant GamesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The order must match the Column enum, which indexes this array. The strings are only marked
    // for translation here and are looked up at each call, so a change of language needs no new
    // table.
    static const char* const kHeaders[kColumns] = {
        QT_TRANSLATE_NOOP("plavendo::GamesModel", "日時"),
        QT_TRANSLATE_NOOP("plavendo::GamesModel", "ステップ"),
        QT_TRANSLATE_NOOP("plavendo::GamesModel", "最短"),
        QT_TRANSLATE_NOOP("plavendo::GamesModel", "タイム"),
        QT_TRANSLATE_NOOP("plavendo::GamesModel", "手/秒"),
        QT_TRANSLATE_NOOP("plavendo::GamesModel", "ヒント"),
        QT_TRANSLATE_NOOP("plavendo::GamesModel", "今日の問題"),
        QT_TRANSLATE_NOOP("plavendo::GamesModel", "問題コード")};
    if (section < 0 || section >= kColumns) return {};
    return QCoreApplication::translate("plavendo::GamesModel", kHeaders[section]);
}

void GamesModel::sort(int column, Qt::SortOrder order) {
    // Compares indexes into the games, not table rows.
    const auto less = [this, column](int a, int b) {
        const GameRecord& x = (*games_)[a];
        const GameRecord& y = (*games_)[b];
        switch (column) {
        case Steps:
            return x.steps < y.steps;
        case Shortest:
            // A game with no known shortest solution counts as the largest number, so it comes
            // last when ascending and first when descending.
            return x.optimal.value_or(INT32_MAX) < y.optimal.value_or(INT32_MAX);
        case Time:
            return TimeKey(x) < TimeKey(y);
        case PerSecond:
            // -1 lies below any real speed, so games without one gather at the low end.
            return MovesPerSecondOf(x).value_or(-1) < MovesPerSecondOf(y).value_or(-1);
        case Help:
            return x.assisted < y.assisted;
        case Daily:
            return x.daily < y.daily;
        case Code:
            return x.startCode < y.startCode;
        default:
            return false;  // the date: the order played, which the ties keep
        }
    };
    emit layoutAboutToBeChanged();
    // Starts again from the order played, so that the result does not depend on the column sorted
    // before.
    std::iota(order_.begin(), order_.end(), 0);
    // Ties in the order played; a descending sort turns all of it round, newest first.
    std::stable_sort(order_.begin(), order_.end(), less);
    // With steps 30, 25, 30 for games 0, 1, 2 the ascending order is 1, 0, 2 and the reversed one
    // 2, 0, 1: among equals the later game now comes first. Sorting with a reversed comparison
    // would have kept game 0 ahead of game 2.
    if (order == Qt::DescendingOrder) std::reverse(order_.begin(), order_.end());
    emit layoutChanged();
}

void GamesModel::LanguageChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
    // The cells hold translated words too, so all of them are announced as changed. An empty table
    // is skipped because its last row would be -1, which gives no valid index.
    if (!order_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

// Builds the widgets and connects them, but reads no history: the figures show dashes and the
// table is empty until ShowFor. The parent is also the window that ShowFor places this one beside.
TStatisticsForm::TStatisticsForm(GameHistory* history, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(history) {
    setObjectName(QStringLiteral("StatisticsForm"));
    SetTranslatedText(this, this, QT_TR_NOOP("成績"));

    auto* top = new QVBoxLayout(this);
    auto* chooser = new QHBoxLayout;
    auto* sizeCaption = new QLabel(this);
    SetTranslatedText(sizeCaption, this, QT_TR_NOOP("盤の大きさ"));
    sizeBox = new QComboBox(this);
    sizeBox->setObjectName(QStringLiteral("sizeBox"));
    sizeCaption->setBuddy(sizeBox);
    chooser->addWidget(sizeCaption);
    chooser->addWidget(sizeBox);
    chooser->addStretch();
    dailyStreakLabel = new QLabel(this);
    dailyStreakLabel->setObjectName(QStringLiteral("dailyStreakLabel"));
    chooser->addWidget(dailyStreakLabel);
    top->addLayout(chooser);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    solvedValue = AddFigure(grid, 0, 0, QT_TR_NOOP("解いた回数"));
    gaveUpValue = AddFigure(grid, 0, 1, QT_TR_NOOP("あきらめた回数"));
    bestValue = AddFigure(grid, 1, 0, QT_TR_NOOP("最速タイム"));
    meanValue = AddFigure(grid, 1, 1, QT_TR_NOOP("平均タイム"));
    medianValue = AddFigure(grid, 2, 0, QT_TR_NOOP("中央値"));
    perSecondValue = AddFigure(grid, 2, 1, QT_TR_NOOP("平均の手/秒"));
    ao5Value = AddFigure(grid, 3, 0, QT_TR_NOOP("平均(5) 今 / 最高"));
    ao12Value = AddFigure(grid, 3, 1, QT_TR_NOOP("平均(12) 今 / 最高"));
    ao100Value = AddFigure(grid, 4, 0, QT_TR_NOOP("平均(100) 今 / 最高"));
    bestStepsValue = AddFigure(grid, 5, 0, QT_TR_NOOP("最少ステップ"));
    meanStepsValue = AddFigure(grid, 5, 1, QT_TR_NOOP("平均ステップ"));
    overShortestValue = AddFigure(grid, 6, 0, QT_TR_NOOP("最短に対するステップ"));
    atShortestValue = AddFigure(grid, 6, 1, QT_TR_NOOP("最短で解いた回数"));
    top->addLayout(grid);

    chart = new TimeChart(this);
    top->addWidget(chart, 1);
    auto* legend = new QHBoxLayout;
    auto* pointsLegend = new QLabel(this);
    SetTranslatedText(pointsLegend, this, QT_TR_NOOP("● 最近のタイム"));
    QPalette points = pointsLegend->palette();
    points.setColor(QPalette::WindowText, TimeChart::kPointColor);
    pointsLegend->setPalette(points);
    auto* lineLegend = new QLabel(this);
    SetTranslatedText(lineLegend, this, QT_TR_NOOP("― 平均(12)"));
    QPalette line = lineLegend->palette();
    line.setColor(QPalette::WindowText, TimeChart::kLineColor);
    lineLegend->setPalette(line);
    legend->addWidget(pointsLegend);
    legend->addWidget(lineLegend);
    legend->addStretch();
    top->addLayout(legend);

    games = new GamesModel(this);
    table = new QTableView(this);
    table->setObjectName(QStringLiteral("gamesTable"));
    SetTranslatedName(table, this, QT_TR_NOOP("ゲームの一覧"));
    // Must come before the selection model is connected below, because setting a model gives the
    // view a new selection model.
    table->setModel(games);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    // Every row one height, so that a size of many thousand games opens at once.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(
        GamesModel::Date,
        table->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00")) + 24);
    // Room for a day's later plays, which the column names with their number.
    const QString widestMark = QCoreApplication::translate("plavendo::GamesModel", "%1 (%2回目)")
                                   .arg(QStringLiteral("0000-00-00"))
                                   .arg(99);
    // Measured once, with the wording of the language in use now and a two-digit round as the
    // widest case expected.
    table->setColumnWidth(GamesModel::Daily,
                          table->fontMetrics().horizontalAdvance(widestMark) + 24);
    // Turning sorting on sorts at once. The model still has no games here, and its sort copes with
    // that because the index list is empty. The next line sets the header's indicator, which
    // Refresh reads back.
    table->setSortingEnabled(true);
    table->sortByColumn(GamesModel::Date, Qt::DescendingOrder);
    table->setMinimumHeight(60);
    top->addWidget(table, 2);

    auto* buttons = new QHBoxLayout;
    speedBox = new QComboBox(this);
    speedBox->setObjectName(QStringLiteral("speedBox"));
    // A list's name on Linux is the item chosen: what the list is for comes as its description.
    SetTranslatedName(speedBox, this, QT_TR_NOOP("再生の速さ"));
    SetTranslatedDescription(speedBox, this, QT_TR_NOOP("再生の速さ"));
    // The last: one stroke a press of the right arrow, and back with the left.
    SetTranslatedItems(
        speedBox, this,
        {QT_TR_NOOP("× 1"), QT_TR_NOOP("× 2"), QT_TR_NOOP("× 4"), QT_TR_NOOP("1 手ずつ (←→)")});
    replayButton = new QPushButton(this);
    SetTranslatedText(replayButton, this, QT_TR_NOOP("盤で再生"));
    shortestButton = new QPushButton(this);
    SetTranslatedText(shortestButton, this, QT_TR_NOOP("最短手順を見る"));
    copyButton = new QPushButton(this);
    SetTranslatedText(copyButton, this, QT_TR_NOOP("問題コードをコピー"));
    closeButton = new QPushButton(this);
    SetTranslatedText(closeButton, this, QT_TR_NOOP("閉じる"));
    buttons->addWidget(speedBox);
    buttons->addWidget(replayButton);
    buttons->addWidget(shortestButton);
    buttons->addWidget(copyButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    top->addLayout(buttons);

    // The signal also fires when the list is cleared or gets its first item; filling_ marks those
    // moments so that they cause no reading of the history.
    connect(sizeBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) Refresh();
    });
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ShowButtons(); });
    connect(replayButton, &QPushButton::clicked, this, &TStatisticsForm::replayButtonClick);
    connect(shortestButton, &QPushButton::clicked, this, &TStatisticsForm::shortestButtonClick);
    connect(copyButton, &QPushButton::clicked, this, &TStatisticsForm::copyButtonClick);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // The table would use the arrow keys itself to move its selection, so keys meant for a running
    // replay have to be caught before it gets them.
    table->installEventFilter(this);
    resize(560, 640);
    ShowButtons();
}

// Each figure takes two grid columns, caption and value, so column 1 here means grid columns 2 and
// 3. The caption is the untranslated source text; the returned label holds the dash until
// ShowFigures fills it.
QLabel* TStatisticsForm::AddFigure(QGridLayout* grid, int row, int column, const char* caption) {
    auto* name = new QLabel(this);
    SetTranslatedText(name, this, caption);
    auto* value = new QLabel(kNone, this);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A screen reader tells the figure by its caption.
    name->setBuddy(value);
    grid->addWidget(name, row, 2 * column);
    grid->addWidget(value, row, 2 * column + 1);
    return value;
}

BoardSize TStatisticsForm::ChosenSize() const {
    const int i = sizeBox->currentIndex();
    // The index is -1 while the chooser is empty; a default BoardSize then stands in for the
    // choice.
    return i >= 0 && i < static_cast<int>(sizes_.size()) ? sizes_[i] : BoardSize{};
}

void TStatisticsForm::ShowFor(BoardSize size) {
    // The asked size goes first even if the history has no game of it, and is skipped in the loop
    // below so that it is not listed twice.
    sizes_ = {size};
    for (const BoardSize s : history_->store().Sizes())
        if (s != size) sizes_.push_back(s);
    ShowSizes();
    sizeBox->setCurrentIndex(0);
    // Called outright because setCurrentIndex sends no signal when entry 0 is already the current
    // one, and the figures would then stay as they were.
    Refresh();
    // Placed only when it is about to appear, so a window already open stays where the player
    // moved it.
    if (!isVisible() && GivesScreenPositions() && parentWidget()) {
        // Beside the main window, so that a game played again is seen; inside the screen.
        QPoint at = parentWidget()->frameGeometry().topRight() + QPoint(8, 0);
        if (const QScreen* screen = parentWidget()->screen()) {
            const QRect area = screen->availableGeometry();
            // A small screen (or a large scale) gets the window that fits it; the table scrolls.
            resize(std::min(width(), area.width()), std::min(height(), area.height() - 32));
            // The right edge is held first and the left edge second, so the left one wins if both
            // cannot be met. On an area from 0 to 1919 a window 560 wide starts at 1359 at most.
            at.setX(std::max(area.left(), std::min(at.x(), area.right() - width())));
            at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - height())));
        }
        move(at);
    }
    show();
    raise();
    activateWindow();
}

void TStatisticsForm::ShowSizes() {
    // Read before the list is cleared, since clearing it loses the current index.
    const BoardSize chosen = ChosenSize();
    filling_ = true;
    sizeBox->clear();
    for (const BoardSize s : sizes_) sizeBox->addItem(Shown(CourseText(s.nx, s.ny)));
    const auto at = std::find(sizes_.begin(), sizes_.end(), chosen);
    // Goes back to the size chosen before, or to the first entry when that size is no longer in
    // the list.
    sizeBox->setCurrentIndex(at == sizes_.end() ? 0 : static_cast<int>(at - sizes_.begin()));
    filling_ = false;
}

void TStatisticsForm::Refresh() {
    // A size played for the first time since the window opened joins the chooser.
    for (const BoardSize s : history_->store().Sizes())
        if (std::find(sizes_.begin(), sizes_.end(), s) == sizes_.end()) {
            // Added at the end, so the entries already in the chooser keep their index and the
            // current choice stays valid.
            sizes_.push_back(s);
            filling_ = true;
            sizeBox->addItem(Shown(CourseText(s.nx, s.ny)));
            filling_ = false;
        }
    // The model reads rows_ in place; it is reset below, before anything can ask it.
    rows_ = history_->store().ForSize(ChosenSize(), HistoryStore::Columns::ForTable);
    // Read again at every refresh: the window may stay open across midnight.
    dailyStreak_ = DailyStreakOf(history_->store().DailyDates(), Today());
    ShowDailyStreak();
    ShowFigures();
    chart->SetGames(ChartGames(rows_));
    games->SetGames(&rows_);
    const QHeaderView* header = table->horizontalHeader();
    // The reset has put the newest game first, while the header still shows the column the player
    // sorted by; sorting again brings the two back together.
    games->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    // A model reset drops the selection without a selectionChanged signal, so the buttons would
    // otherwise stay enabled for a row no longer chosen.
    ShowButtons();
}

void TStatisticsForm::ShowFigures() {
    // Works on the rows already loaded, so it has to run after Refresh has replaced them.
    const SizeStatistics s = Compute(rows_);
    solvedValue->setText(QString::number(s.solved));
    gaveUpValue->setText(QString::number(s.gaveUp));
    bestValue->setText(TimeOf(s.bestMs));
    meanValue->setText(TimeOf(s.meanMs));
    medianValue->setText(TimeOf(s.medianMs));
    // The current and the best average are formatted separately, so one may read DNF while the
    // other shows a time.
    for (const auto& [label, rolling] :
         {std::pair{ao5Value, &s.ao5}, {ao12Value, &s.ao12}, {ao100Value, &s.ao100}})
        label->setText(AverageOf(rolling->current) + QStringLiteral(" / ") +
                       AverageOf(rolling->best));
    bestStepsValue->setText(s.bestSteps ? QString::number(*s.bestSteps) : kNone);
    meanStepsValue->setText(s.meanSteps ? QString::number(*s.meanSteps, 'f', 1) : kNone);
    perSecondValue->setText(s.movesPerSecond ? QString::number(*s.movesPerSecond, 'f', 2) : kNone);
    overShortestValue->setText(s.stepsOverShortestPercent
                                   ? QString::number(*s.stepsOverShortestPercent, 'f', 1) +
                                         QStringLiteral(" %")
                                   : kNone);
    // Counts only against the games whose shortest solution is known, such as "3 / 8"; with none
    // of them a dash replaces "0 / 0".
    atShortestValue->setText(s.withShortest > 0
                                 ? QStringLiteral("%1 / %2").arg(s.atShortest).arg(s.withShortest)
                                 : kNone);
}

void TStatisticsForm::ShowDailyStreak() {
    // Uses the number kept by the last Refresh, so a change of language can rewrite the label
    // without reading the history.
    dailyStreakLabel->setText(tr("今日の問題: %1 日連続").arg(dailyStreak_));
}

// The pointer leads into rows_ and is good until the next Refresh replaces them; null when no row
// is selected.
const GameRecord* TStatisticsForm::Chosen() const {
    const QModelIndexList chosen = table->selectionModel()->selectedRows();
    if (chosen.isEmpty()) return nullptr;
    return &games->GameAt(chosen.first().row());
}

void TStatisticsForm::ShowButtons() {
    const GameRecord* g = Chosen();
    const bool idle = game.gameState() == gsIdle;
    const bool replaying = mainForm && mainForm->solveReplay && mainForm->solveReplay->Running();
    // Stays enabled during a replay whatever is selected, because the same button then stops it.
    // Starting one needs a chosen game with a start code and no game in progress.
    replayButton->setEnabled(replaying || (g && idle && !g->startCode.empty()));
    shortestButton->setEnabled(g && idle && g->optimal && !g->startCode.empty());
    copyButton->setEnabled(g && !g->startCode.empty());
}

void TStatisticsForm::replayButtonClick() {
    if (!mainForm || !mainForm->solveReplay) return;
    SolveReplay& replay = *mainForm->solveReplay;
    // A second press stops the running replay and starts nothing new.
    if (replay.Running()) {
        replay.Stop();
        return;
    }
    const GameRecord* g = Chosen();
    // Checked again at the click, since the phase may have changed after the buttons were last
    // updated.
    if (!g || game.gameState() != gsIdle) return;
    mainForm->replay->Stop();
    // The strokes are read for the one game shown, not for every row of the table.
    const std::int64_t id = g->id;
    std::optional<GameRecord> full;
    for (GameRecord& r : history_->store().ForSize(g->size, HistoryStore::Columns::All))
        if (r.id == id) full = std::move(r);
    if (!full) return;
    // In the order of the entries in speedBox, so the two lists must be changed together; the 0
    // belongs to the last entry, one stroke per key press.
    static constexpr int kSpeeds[] = {1, 2, 4, 0};
    try {
        // The clamp turns an index of -1, nothing chosen, into the first speed.
        replay.Start(*full, kSpeeds[std::clamp(speedBox->currentIndex(), 0, 3)]);
    } catch (const PlavendoError&) {
        ShowCurrentException();
    }
    // Reached after a successful start and after a reported error alike, so the buttons match
    // whether a replay now runs.
    ShowButtons();
}

void TStatisticsForm::shortestButtonClick() {
    const GameRecord* g = Chosen();
    if (!g || !mainForm) return;
    try {
        // Read before the replay is stopped: a code that cannot be read raises here, and the
        // message appears with the replay left as it was.
        const Position start = ReadPuzzleCode(g->startCode);
        if (mainForm->solveReplay) mainForm->solveReplay->Stop();
        mainForm->ShowShortestFrom(start);
    } catch (const PlavendoError&) {
        ShowCurrentException();
    }
}

void TStatisticsForm::copyButtonClick() {
    if (const GameRecord* g = Chosen())
        QGuiApplication::clipboard()->setText(QString::fromStdString(g->startCode));
}

// A running replay takes the key first: StepKey may use it for a stroke, and a key it refuses ends
// the replay. Copying the code and closing with Escape are therefore reached only when no replay
// runs.
void TStatisticsForm::keyPressEvent(QKeyEvent* event) {
    // A key stops a game being played again on the board, as it does in the main window.
    if (mainForm && mainForm->solveReplay && mainForm->solveReplay->Running()) {
        if (!mainForm->solveReplay->StepKey(event->key())) mainForm->solveReplay->Stop();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copyButtonClick();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Does for the focused table what keyPressEvent does for the window. Returning true keeps the key
// from the table, so the selection does not move while the strokes are stepped through.
bool TStatisticsForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && mainForm && mainForm->solveReplay &&
        mainForm->solveReplay->Running()) {
        if (!mainForm->solveReplay->StepKey(static_cast<QKeyEvent*>(event)->key()))
            mainForm->solveReplay->Stop();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The size entries, the streak label and the table's texts are put together at run time, so each
// is made again here in addition to Retranslate. The history is not read again, and ShowSizes
// keeps the chosen size.
void TStatisticsForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        Retranslate(this);
        games->LanguageChanged();
        ShowSizes();
        ShowDailyStreak();
    }
    QWidget::changeEvent(event);
}

}  // namespace plavendo
