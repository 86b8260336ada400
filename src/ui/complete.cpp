// The result dialog: the course, the step count and how it stands against the record.
#include "ui/complete.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <exception>

#include "core/errors.h"
#include "core/texts.h"
#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/translations.h"

namespace plavendo {

LazyForm<TCompleteForm> CompleteForm;

namespace {

constexpr QPoint kTopLeft{351, 235};
// The added rows go under the four labels, one label pitch apart; the dialog grows by them and
// OK moves down with it.
constexpr int kRowPitch = 48;
constexpr int kFirstAddedRow = 200;
constexpr int kHeight = 235;  // with none of them
constexpr int kOkY = 200;
constexpr int kTimeRows = 2;  // the time, and what it or the help means
// The place's row is small print: it takes less than a label pitch.
constexpr int kPlaceRowHeight = 24;
constexpr int kPlacePitch = 28;

QFont LargeFont() {
    QFont font(QString::fromUtf8(kProportionalGothic));
    font.setPixelSize(32);
    font.setBold(true);
    return font;
}

// The longer word on an assisted game must fit the row's width.
QFont SmallFont() {
    QFont font = LargeFont();
    font.setPixelSize(14);
    return font;
}

QLabel* MakeLargeLabel(QWidget* parent, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setFont(LargeFont());
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

}  // namespace

TCompleteForm::TCompleteForm(QWidget* parent)
    : ButtonClosedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("CompleteForm"));
    SetTranslatedText(this, this, QT_TR_NOOP("完成！！！"));
    setFixedSize(278, kHeight + kTimeRows * kRowPitch);
    UseDialogBackground(this);

    Label1 = MakeLargeLabel(this, QRect(32, 8, 223, 33));
    SetTranslatedText(Label1, this, QT_TR_NOOP("ただいまの記録"));
    courceLabel = MakeLargeLabel(this, QRect(32, 56, 217, 33));
    recordLabel = MakeLargeLabel(this, QRect(24, 104, 233, 33));
    msgLabel = MakeLargeLabel(this, QRect(16, 152, 249, 33));
    timeLabel = MakeLargeLabel(this, QRect(16, kFirstAddedRow, 249, 33));
    bestTimeLabel = MakeLargeLabel(this, QRect(16, kFirstAddedRow + kRowPitch, 249, 33));
    shortestLabel = MakeLargeLabel(this, QRect(16, kFirstAddedRow + 2 * kRowPitch, 249, 33));
    placeLabel = MakeLargeLabel(this, QRect(8, 0, 262, kPlaceRowHeight));
    placeLabel->hide();

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(104, kOkY + kTimeRows * kRowPitch, 75, 25);
    ClearDefaultButtons(this);
    connect(Button1, &QPushButton::clicked, this, &TCompleteForm::Button1Click);
    FrameWithoutButtons(this);
}

void TCompleteForm::Execute(const GameResult& result, ShortestRow shortest,
                            std::optional<ResultPlace> place) {
    result_ = result;
    shortestFromLoad_ = shortest.fromLoad;
    shortestLength_ = shortest.length;
    ShowResult();
    if (!result.assisted && !result.fromCode) {
        if (result.recordFailure) {
            try {
                std::rethrow_exception(result.recordFailure);
            } catch (const IoError&) {
                ShowCurrentException();
            }
        }
    }
    const int rows = kTimeRows + (shortest.shown ? 1 : 0);
    shortestLabel->setVisible(shortest.shown);
    ShowShortestRow();
    const int caption = OwnCaptionHeight(this);
    place_ = place;
    const int placeRoom = place ? kPlacePitch : 0;
    placeLabel->setVisible(place.has_value());
    placeLabel->move(8, caption + kFirstAddedRow + rows * kRowPitch);
    ShowPlaceRow();
    setFixedSize(278, caption + kHeight + rows * kRowPitch + placeRoom);
    Button1->move(104, caption + kOkY + rows * kRowPitch + placeRoom);
    // Every opening, not once: a place the player dragged it to does not carry over.
    PlaceOnScreen(this, kTopLeft);
    exec();
}

void TCompleteForm::ShowResult() {
    const GameResult& result = result_;
    ShowRow(courceLabel, Shown(CourseText(result.size.nx, result.size.ny)), LargeFont());
    ShowRow(recordLabel, Shown(RecordText(result.steps)), LargeFont());
    ShowRow(timeLabel, Shown(ResultTimeText(result.elapsedMs)), LargeFont());
    // Help says more about how the board was won than where it came from: it is named first.
    if (!result.assisted && !result.daily.empty()) {
        ShowRow(msgLabel, tr("今日の問題"), LargeFont());
        ShowDailyRow();
    } else if (result.assisted || result.fromCode) {
        ShowRow(msgLabel, result.assisted ? tr("ヒント使用") : tr("問題コード"), LargeFont());
        ShowRow(bestTimeLabel,
                result.assisted ? tr("ヒントを使ったゲームは記録しません")
                                : tr("問題コードのゲームは記録しません"),
                SmallFont());
    } else {
        ShowRow(msgLabel, result.record ? Shown(RecordMessage(*result.record)) : QString(),
                LargeFont());
        ShowRow(bestTimeLabel,
                result.time && IsBestTime(*result.time) ? tr("ベストタイム！") : QString(),
                LargeFont());
    }
}

void TCompleteForm::ShowRow(QLabel* label, const QString& text, QFont font, bool alwaysFit) {
    // A row longer than its label is drawn smaller until it fits. The Japanese rows were
    // designed for their labels, and only the shortest row's longer form needs it; the other
    // languages' rows may need it anywhere.
    if (alwaysFit || CurrentLanguage() != Language::Japanese) {
        while (font.pixelSize() > 12 && QFontMetrics(font).horizontalAdvance(text) > label->width())
            font.setPixelSize(font.pixelSize() - 1);
    }
    label->setFont(font);
    label->setText(text);
}

void TCompleteForm::ShowShortest(int length) {
    shortestLength_ = length;
    ShowShortestRow();
    if (!result_.assisted && !result_.daily.empty()) ShowDailyRow();
}

void TCompleteForm::ShowDailyRow() {
    // A loaded game's steps began before the load, and its shortest counts from there: the two
    // do not compare.
    QString text;
    if (!shortestLength_)
        text = shortestFromLoad_ ? QString() : tr("最短と比べています");
    else if (shortestFromLoad_)
        text = QString();
    else if (result_.steps <= *shortestLength_)
        text = tr("最短達成！");
    else
        text = tr("最短より %1 ステップ多い").arg(result_.steps - *shortestLength_);
    ShowRow(bestTimeLabel, text,
            result_.steps <= shortestLength_.value_or(-1) ? LargeFont() : SmallFont());
}

void TCompleteForm::ShowShortestRow() {
    ShowRow(shortestLabel, Shown(ShortestText(shortestLength_, shortestFromLoad_)), LargeFont(),
            true);
}

void TCompleteForm::ShowPlaceRow() {
    if (!place_) return;
    const QString perSecond = QString::number(place_->movesPerSecond, 'f', 1);
    QString text;
    if (place_->average) {
        const QString average = place_->average->dnf
                                    ? QStringLiteral("DNF")
                                    : QString::fromStdString(BestTimeText(place_->average->ms));
        text = tr("%1 手/秒 · %2 回目 · 平均(%3) %4")
                   .arg(perSecond)
                   .arg(place_->ordinal)
                   .arg(place_->window)
                   .arg(average);
    } else {
        text = tr("%1 手/秒 · %2 回目").arg(perSecond).arg(place_->ordinal);
    }
    ShowRow(placeLabel, text, SmallFont(), true);
}

void TCompleteForm::LanguageChanged() {
    ButtonClosedDialog::LanguageChanged();
    ShowResult();
    ShowShortestRow();
    ShowPlaceRow();
}

ResultPlace PlaceAmong(const GameRecord& row, const std::vector<GameRecord>& sizeGames) {
    ResultPlace place;
    // The steps played since play began, over the time since then is not known for a loaded
    // game; the whole game's steps over its whole time is what the statistics count too.
    if (row.timeMs > 0) place.movesPerSecond = row.steps * 1000.0 / static_cast<double>(row.timeMs);
    place.ordinal = static_cast<int>(sizeGames.size());
    const SizeStatistics stats = Compute(sizeGames);
    if (stats.ao12.current) {
        place.window = 12;
        place.average = stats.ao12.current;
    } else if (stats.ao5.current) {
        place.window = 5;
        place.average = stats.ao5.current;
    }
    return place;
}

void TCompleteForm::Button1Click() { accept(); }

}  // namespace plavendo
