// The game selection dialog, driven while it is shown modally over a running main window.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/data.h"
#include "core/startup.h"
#include "dialog_test_util.h"
#include "platform/application.h"
#include "platform/choosers.h"
#include "ui/app.h"
#include "ui/image.h"
#include "ui/main.h"
#include "ui/setting2.h"

using namespace plavendo;
using namespace plavendo::testing;
namespace fs = std::filesystem;

namespace {

const QString kLoadWarning = QStringLiteral("画像ファイルをロードできません");

TSetting2Form* Dialog() { return Setting2Form; }

void OpenDialog() { Dialog()->Execute(); }

QString Path(const fs::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

class Setting2Test : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fs::path picture_;  // 200 × 160: panels of 40 pixels on 4 × 4
    fs::path notPicture_;

    fs::path SettingFile() const { return fs::path(dataDir) / kSettingFileName; }

    // A 4 × 4 picture game as the stored settings, with its panels on the main window.
    void UsePictureBoard() {
        QImage image(200, 160, QImage::Format_RGB32);
        image.fill(QColor(200, 120, 40));
        QVERIFY(image.save(Path(picture_), "BMP"));
        setting.NX = 4;
        setting.NY = 4;
        setting.numPanel = false;
        setting.imageFile.AssignUtf8(picture_.string());
        setting.sizeIndex = 1;
        setting.shuffle = true;
        setting.pickup = false;
        MakePanels();
        QVERIFY(!loadError);
        SaveSetting();
        mainForm->RepaintBoard();
        QCOMPARE(panelSize, 40);
    }

    // The board, the panel kind, the picture and the number size as stored now.
    static std::tuple<int, int, bool, std::string, int> PanelFields() {
        return {setting.NX, setting.NY, setting.numPanel, setting.imageFile.Cp932(),
                setting.sizeIndex};
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        dataDir = dir_.path().toStdString();
        picture_ = fs::path(dataDir) / "picture.bmp";
        notPicture_ = fs::path(dataDir) / "notes.bmp";
        std::ofstream(notPicture_) << "not a picture";
        LoadSetting();
        LoadHiScore();
        CreateForms();
        mainForm->sleep = [](int) {};
        mainForm->show();
    }

    void init() { UsePictureBoard(); }

    void opensWithControlsFromSetting_data() {
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<QString>("nxShown");
        QTest::addColumn<QString>("nyShown");
        QTest::addColumn<int>("sizeShown");
        QTest::addColumn<bool>("same");
        QTest::newRow("5x5 picture") << 5 << 5 << false << 0 << "5" << "5" << 0 << true;
        QTest::newRow("3x10 numbers") << 3 << 10 << true << 2 << "3" << "10" << 2 << false;
        QTest::newRow("10x3 numbers") << 10 << 3 << true << 1 << "10" << "3" << 1 << false;
        // Values a file written elsewhere may hold show as the nearest item, never as none.
        QTest::newRow("out of range") << 2 << 12 << true << 5 << "3" << "10" << 2 << false;
        QTest::newRow("below range") << -1 << 0 << false << -4 << "3" << "3" << 0 << false;
    }

    void opensWithControlsFromSetting() {
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(bool, numbers);
        QFETCH(int, sizeIndex);
        QFETCH(QString, nxShown);
        QFETCH(QString, nyShown);
        QFETCH(int, sizeShown);
        QFETCH(bool, same);

        // Opened before in the opposite state, so that every control has to change.
        setting.NX = same ? 3 : 6;
        setting.NY = same ? 4 : 6;
        setting.numPanel = !numbers;
        RunShown(Dialog(), OpenDialog, [] {});

        setting.NX = nx;
        setting.NY = ny;
        setting.numPanel = numbers;
        setting.sizeIndex = sizeIndex;
        setting.shuffle = !numbers;
        setting.pickup = numbers;
        RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            QCOMPARE(d->NXCombo->currentText(), nxShown);
            QCOMPARE(d->NYCombo->currentText(), nyShown);
            QCOMPARE(d->sizeCombo->currentIndex(), sizeShown);
            QCOMPARE(d->SameCheck->isChecked(), same);
            QCOMPARE(d->NYCombo->isEnabled(), !same);
            QCOMPARE(d->NumBtn->isChecked(), numbers);
            QCOMPARE(d->imageBtn->isChecked(), !numbers);
            QCOMPARE(d->imageEdit->isEnabled(), !numbers);
            QCOMPARE(d->sizeCombo->isEnabled(), numbers);
            QCOMPARE(d->imageEdit->text(), Path(picture_));
            QCOMPARE(d->shuffleBox->isChecked(), !numbers);
            QCOMPARE(d->pickupBox->isChecked(), numbers);
        });
    }

    void sameCountAndPanelKindFollowClicks() {
        setting.NX = setting.NY = 5;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [] {
            TSetting2Form* d = Dialog();
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            QCOMPARE(d->NXCombo->currentText(), QStringLiteral("7"));
            QCOMPARE(d->NYCombo->currentText(), QStringLiteral("7"));

            QTest::mouseClick(d->SameCheck, Qt::LeftButton);  // off: NY is free, keeps 7
            QVERIFY(d->NYCombo->isEnabled());
            QCOMPARE(d->NYCombo->currentText(), QStringLiteral("7"));
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            QCOMPARE(d->NYCombo->currentText(), QStringLiteral("7"));

            QTest::mouseClick(d->SameCheck, Qt::LeftButton);  // on again: NY takes NX
            QVERIFY(!d->NYCombo->isEnabled());
            QCOMPARE(d->NYCombo->currentText(), QStringLiteral("8"));

            QTest::mouseClick(d->NumBtn, Qt::LeftButton);
            QVERIFY(!d->imageEdit->isEnabled());
            QVERIFY(d->sizeCombo->isEnabled());
            QTest::mouseClick(d->imageBtn, Qt::LeftButton);
            QVERIFY(d->imageEdit->isEnabled());
            QVERIFY(!d->sizeCombo->isEnabled());

            QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(setting.NX, 5);  // cancelled: nothing stored
        QCOMPARE(setting.NY, 5);
    }

    void keysPressOnlyTheFocusedButton() {
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [] {
            TSetting2Form* d = Dialog();
            QCOMPARE(d->pos(), QPoint(385, 237));
            QCOMPARE(d->frameGeometry().size(), QSize(291, 307));
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
            QVERIFY(d->isVisible());

            d->shuffleBox->setFocus();
            const bool shuffle = d->shuffleBox->isChecked();
            QTest::keyClick(d->shuffleBox, Qt::Key_Return);
            QVERIFY(d->isVisible());
            QCOMPARE(d->shuffleBox->isChecked(), shuffle);

            d->Button2->setFocus();
            QTest::keyClick(d->Button2, Qt::Key_Return);
        });
        QVERIFY(!leftOpen);
    }

    void applyWithoutChangeWritesAndRebuildsNothing() {
        const FileStamp before = StampOf(SettingFile());
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [this] {
            // Any rebuild from here on would fail to load the picture and warn.
            fs::remove(picture_);
            QTest::mouseClick(Dialog()->Button3, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList());
        QVERIFY(!loadError);
        QVERIFY(StampOf(SettingFile()) == before);
    }

    void onlyCheckBoxesChangedStayInMemory() {
        const FileStamp before = StampOf(SettingFile());
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [this] {
            fs::remove(picture_);
            QTest::mouseClick(Dialog()->shuffleBox, Qt::LeftButton);
            QTest::mouseClick(Dialog()->pickupBox, Qt::LeftButton);
            QTest::mouseClick(Dialog()->Button3, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList());
        QVERIFY(!setting.shuffle);
        QVERIFY(setting.pickup);
        QVERIFY(StampOf(SettingFile()) == before);
    }

    void changedBoardIsBuiltSavedAndShown() {
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [] {
            QTest::keyClick(Dialog()->NXCombo, Qt::Key_Up);  // 3 × 3 from a 200 × 160 picture
            QTest::mouseClick(Dialog()->Button3, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(panelSize, 53);
        QCOMPARE(mainForm->Surface().size(), QSize(159, 159));
        std::ifstream in(SettingFile(), std::ios::binary);
        char head[8];
        in.read(head, sizeof head);
        QCOMPARE(head[0], char(3));  // NX, little-endian
        QCOMPARE(head[4], char(3));  // NY
    }

    void badPictureWarnsThenNumbersApply() {
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            d->imageEdit->setText(Path(notPicture_));
            QTest::mouseClick(d->Button3, Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(boxes.texts, QStringList{kLoadWarning});
            QCOMPARE(setting.imageFile.Utf8(), notPicture_.string());  // already stored

            QTest::mouseClick(d->NumBtn, Qt::LeftButton);
            QTest::mouseClick(d->Button3, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList{kLoadWarning});
        QVERIFY(setting.numPanel);
        QCOMPARE(panelSize, 480 / 4);
        // Number panels: a one-pixel black border around white, on the screen.
        const QImage& surface = mainForm->Surface();
        QCOMPARE(surface.size(), QSize(480, 480));
        QCOMPARE(surface.pixel(120, 1) & 0xFFFFFFu, 0x000000u);
        QCOMPARE(surface.pixel(122, 2) & 0xFFFFFFu, 0xFFFFFFu);
        std::ifstream in(SettingFile(), std::ios::binary);
        in.seekg(8);
        QCOMPARE(in.get(), 1);  // numPanel written
    }

    // After a failed load, every way of leaving without a good apply puts back what the dialog
    // found, so the settings describe the panels on the screen.
    void failedLoadIsUndoneWhenLeaving_data() {
        QTest::addColumn<QString>("leave");
        QTest::newRow("apply again unchanged") << "apply";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close button") << "close";
    }

    void failedLoadIsUndoneWhenLeaving() {
        QFETCH(QString, leave);
        const auto opening = PanelFields();
        const QSize shown = mainForm->Surface().size();
        const FileStamp before = StampOf(SettingFile());
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            d->imageEdit->setText(Path(notPicture_));
            QTest::mouseClick(d->Button3, Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(setting.NX, 6);

            if (leave == "apply") QTest::mouseClick(d->Button3, Qt::LeftButton);
            if (leave == "cancel") QTest::mouseClick(d->Button2, Qt::LeftButton);
            if (leave == "close") d->close();
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList{kLoadWarning});
        QVERIFY(PanelFields() == opening);
        QCOMPARE(panelSize, 40);
        QCOMPARE(mainForm->Surface().size(), shown);
        QVERIFY(StampOf(SettingFile()) == before);
    }

    void longPathIsStoredCutAndCountsAsUnchangedAfterwards() {
        const std::string longPath = dataDir + "/" + std::string(300, 'a') + ".bmp";
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            d->imageEdit->setText(QString::fromStdString(longPath));
            QTest::mouseClick(d->Button3, Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(setting.imageFile.Cp932(), longPath.substr(0, 255));
            QTest::mouseClick(d->Button3, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QCOMPARE(boxes.texts, QStringList{kLoadWarning});
        QCOMPARE(setting.imageFile.Utf8(), picture_.string());
    }

    void pathOutsideCodePageIsRefused() {
        const auto opening = PanelFields();
        const FileStamp before = StampOf(SettingFile());
        BoxAnswerer boxes;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            QTest::keyClick(d->NXCombo, Qt::Key_Down);
            QTest::mouseClick(d->shuffleBox, Qt::LeftButton);
            d->imageEdit->setText(Path(picture_) + QStringLiteral("😀.bmp"));
            QTest::mouseClick(d->Button3, Qt::LeftButton);
        });
        QVERIFY(leftOpen);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts[0].contains(QStringLiteral("画像ファイル")));
        QVERIFY(!boxes.texts[0].contains(kLoadWarning));
        QVERIFY(PanelFields() == opening);
        QVERIFY(setting.shuffle);
        QVERIFY(StampOf(SettingFile()) == before);
    }

    void browseStartsWithEditTextAndTakesTheChoice() {
        const OpenFileChooser real = openFileChooser();
        OpenFileRequest asked;
        std::optional<OpenFileAnswer> answer =
            OpenFileAnswer{QStringLiteral("/nowhere/new picture.bmp"), QString()};
        openFileChooser() = [&](QWidget*, const OpenFileRequest& r) {
            asked = r;
            return answer;
        };
        RunShown(Dialog(), OpenDialog, [&] {
            TSetting2Form* d = Dialog();
            d->imageEdit->setText(QStringLiteral("typed.bmp"));
            QTest::mouseClick(d->Button1, Qt::LeftButton);
            QCOMPARE(asked.startFile, QStringLiteral("typed.bmp"));
            QVERIFY(asked.filter.isEmpty());
            QCOMPARE(d->imageEdit->text(), answer->file);

            answer.reset();  // the player cancels the chooser
            QTest::mouseClick(d->Button1, Qt::LeftButton);
            QCOMPARE(asked.startFile, QStringLiteral("/nowhere/new picture.bmp"));
            QCOMPARE(d->imageEdit->text(), QStringLiteral("/nowhere/new picture.bmp"));
        });
        openFileChooser() = real;
        QCOMPARE(setting.imageFile.Utf8(), picture_.string());
    }

    void restoredAfterMinimiseStaysWhereThePlayerLeftIt() {
        CheckRestoreKeepsPlayersPlace(Dialog(), OpenDialog, QPoint(385, 237), QSize(291, 307));
    }

    // The picture chooser has no filter: Qt's own dialog lists every file of the folder, one
    // without a dot in its name too.
    void pictureChooserListsEveryFile() {
        const fs::path plain = fs::path(dataDir) / "README";
        std::ofstream(plain) << "no dot in the name";
        QStringList listed;
        const bool leftOpen = RunShown(Dialog(), OpenDialog, [&] {
            auto chooser = OnNextModal<QFileDialog>([&](QFileDialog* d) {
                QTRY_VERIFY(ListedNames(d).contains("picture.bmp"));
                listed = ListedNames(d);
                ConfirmName(d, QStringLiteral("README"));
            });
            QTest::mouseClick(Dialog()->Button1, Qt::LeftButton);
            QVERIFY(*chooser);
            QCOMPARE(Dialog()->imageEdit->text(), Path(fs::absolute(plain)));
            QTest::mouseClick(Dialog()->Button2, Qt::LeftButton);
        });
        QVERIFY(!leftOpen);
        QVERIFY2(listed.contains("README"), qPrintable(listed.join(' ')));
        fs::remove(plain);
    }
};

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    Setting2Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "setting2_test.moc"
