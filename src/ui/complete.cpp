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

QLabel* MakeLargeLabel(QWidget* parent, const QRect& place, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setFont(LargeFont());
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

}  // namespace

TCompleteForm::TCompleteForm(QWidget* parent)
    : ButtonClosedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("CompleteForm"));
    setWindowTitle(QStringLiteral("完成！！！"));
    setFixedSize(278, kHeight + kTimeRows * kRowPitch);
    UseDialogBackground(this);

    Label1 = MakeLargeLabel(this, QRect(32, 8, 223, 33), QStringLiteral("ただいまの記録"));
    courceLabel = MakeLargeLabel(this, QRect(32, 56, 217, 33), QString());
    recordLabel = MakeLargeLabel(this, QRect(24, 104, 233, 33), QString());
    msgLabel = MakeLargeLabel(this, QRect(16, 152, 249, 33), QString());
    timeLabel = MakeLargeLabel(this, QRect(16, kFirstAddedRow, 249, 33), QString());
    bestTimeLabel = MakeLargeLabel(this, QRect(16, kFirstAddedRow + kRowPitch, 249, 33), QString());
    shortestLabel =
        MakeLargeLabel(this, QRect(16, kFirstAddedRow + 2 * kRowPitch, 249, 33), QString());

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(104, kOkY + kTimeRows * kRowPitch, 75, 25);
    ClearDefaultButtons(this);
    connect(Button1, &QPushButton::clicked, this, &TCompleteForm::Button1Click);
    FrameWithoutButtons(this);
}

void TCompleteForm::Execute(const GameResult& result, ShortestRow shortest) {
    courceLabel->setText(QString::fromStdString(CourseText(result.size.nx, result.size.ny)));
    recordLabel->setText(QString::fromStdString(RecordText(result.steps)));
    timeLabel->setText(QString::fromStdString(ResultTimeText(result.elapsedMs)));
    // Help says more about how the board was won than where it came from: it is named first.
    if (result.assisted || result.fromCode) {
        msgLabel->setText(result.assisted ? QStringLiteral("ヒント使用")
                                          : QStringLiteral("問題コード"));
        bestTimeLabel->setFont(SmallFont());
        bestTimeLabel->setText(result.assisted
                                   ? QStringLiteral("ヒントを使ったゲームは記録しません")
                                   : QStringLiteral("問題コードのゲームは記録しません"));
    } else {
        msgLabel->setText(result.record ? QString::fromStdString(RecordMessage(*result.record))
                                        : QString());
        bestTimeLabel->setFont(LargeFont());
        bestTimeLabel->setText(
            result.time && IsBestTime(*result.time) ? QStringLiteral("ベストタイム！") : QString());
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
    shortestFromLoad_ = shortest.fromLoad;
    ShowShortestRow(shortest.length);
    const int caption = OwnCaptionHeight(this);
    setFixedSize(278, caption + kHeight + rows * kRowPitch);
    Button1->move(104, caption + kOkY + rows * kRowPitch);
    // Every opening, not once: a place the player dragged it to does not carry over.
    PlaceOnScreen(this, kTopLeft);
    exec();
}

void TCompleteForm::ShowShortest(int length) { ShowShortestRow(length); }

void TCompleteForm::ShowShortestRow(std::optional<int> length) {
    const QString text = QString::fromStdString(ShortestText(length, shortestFromLoad_));
    // The row after a load says more than the large font holds in its width: smaller then.
    QFont font = LargeFont();
    while (font.pixelSize() > 12 &&
           QFontMetrics(font).horizontalAdvance(text) > shortestLabel->width())
        font.setPixelSize(font.pixelSize() - 1);
    shortestLabel->setFont(font);
    shortestLabel->setText(text);
}

void TCompleteForm::Button1Click() { accept(); }

}  // namespace plavendo
