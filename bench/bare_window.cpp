// The floor for the start-up figures: a bare Qt 6 main window with a menu bar and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("ファイル"))->addAction(QStringLiteral("終了"));
    window.resize(480, 523);
    window.show();
    return app.exec();
}
