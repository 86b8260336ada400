// The result dialog: the course, the step count and how it stands against the record.
#include "ui/complete.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "core/data.h"
#include "core/errors.h"
#include "core/texts.h"
#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"

namespace plavendo {

TCompleteForm* CompleteForm = nullptr;

namespace {

constexpr QPoint kTopLeft{351, 235};
// The time rows go under the four labels, one label pitch (48) apart; the dialog grows by them
// and OK moves down with it.
constexpr int kTimeRowsHeight = 2 * 48;

QLabel* MakeLargeLabel(QWidget* parent, const QRect& place, const QString& text) {
    auto* label = new QLabel(text, parent);
    QFont font(QString::fromUtf8(kProportionalGothic));
    font.setPixelSize(32);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

}  // namespace

TCompleteForm::TCompleteForm(QWidget* parent)
    : TButtonClosedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("CompleteForm"));
    setWindowTitle(QStringLiteral("完成！！！"));
    setFixedSize(278, 235 + kTimeRowsHeight);
    UseDialogBackground(this);

    Label1 = MakeLargeLabel(this, QRect(32, 8, 223, 33), QStringLiteral("ただいまの記録"));
    courceLabel = MakeLargeLabel(this, QRect(32, 56, 217, 33), QString());
    recordLabel = MakeLargeLabel(this, QRect(24, 104, 233, 33), QString());
    msgLabel = MakeLargeLabel(this, QRect(16, 152, 249, 33), QString());
    timeLabel = MakeLargeLabel(this, QRect(16, 200, 249, 33), QString());
    bestTimeLabel = MakeLargeLabel(this, QRect(16, 248, 249, 33), QString());

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(104, 200 + kTimeRowsHeight, 75, 25);
    ClearDefaultButtons(this);
    connect(Button1, &QPushButton::clicked, this, &TCompleteForm::Button1Click);
}

void TCompleteForm::Execute(std::int64_t elapsedMs, bool assisted) {
    courceLabel->setText(QString::fromStdString(CourseText(setting.NX, setting.NY)));
    recordLabel->setText(QString::fromStdString(RecordText(steps)));
    const TRecordResult r = RecordScore(steps);
    msgLabel->setText(QString::fromStdString(RecordMessage(r)));
    // A score that cannot be written must not cost the player the result: the error is shown,
    // the record stays in the table, and the next save that succeeds writes it.
    try {
        SaveHiScore();
    } catch (const IoError&) {
        ShowCurrentException();
    }
    timeLabel->setText(QString::fromStdString(ResultTimeText(elapsedMs)));
    // Written here, as the score is; a file that cannot take it keeps the best in memory.
    const TTimeResult t = RecordBestTime(setting.NX, setting.NY, elapsedMs, assisted);
    bestTimeLabel->setText(IsBestTime(t) ? QStringLiteral("ベストタイム！") : QString());
    // Every opening, not once: a place the player dragged it to does not carry over.
    move(kTopLeft);
    exec();
}

void TCompleteForm::Button1Click() { accept(); }

}  // namespace plavendo
