// Qt's own file-open and colour dialogs, reachable by tests and the same on every desktop.
#include "platform/choosers.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/translations.h"

namespace plavendo {

namespace {

std::optional<OpenFileAnswer> QtFile(QWidget* parent, const OpenFileRequest& request,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(NewLocaleFileRows(&dialog));
    dialog.setAcceptMode(mode);
    // The settings may name a file that is not there (yet); the player may keep such a name.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.filter.isEmpty()) {
        dialog.setNameFilters(request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
        if (!request.selectedFilter.isEmpty()) dialog.selectNameFilter(request.selectedFilter);
    }
    if (!request.startFile.isEmpty()) {
        const QFileInfo start(request.startFile);
        if (start.absoluteDir().exists()) {
            dialog.setDirectory(start.absolutePath());
            dialog.selectFile(start.fileName());
        } else {
            // A folder of another system (a Windows path): offer the name as it is stored.
            dialog.selectFile(request.startFile);
        }
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return OpenFileAnswer{chosen.first(),
                          request.filter.isEmpty() ? QString() : dialog.selectedNameFilter()};
}

std::optional<OpenFileAnswer> QtOpenFile(QWidget* parent, const OpenFileRequest& request) {
    return QtFile(parent, request, QFileDialog::AcceptOpen);
}

std::optional<OpenFileAnswer> QtSaveFile(QWidget* parent, const OpenFileRequest& request) {
    return QtFile(parent, request, QFileDialog::AcceptSave);
}

std::optional<QColor> QtColor(QWidget* parent, QColor start) {
    QColorDialog dialog(start, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
}

}  // namespace

OpenFileChooser& openFileChooser() {
    static OpenFileChooser chooser = QtOpenFile;
    return chooser;
}

OpenFileChooser& saveFileChooser() {
    static OpenFileChooser chooser = QtSaveFile;
    return chooser;
}

ColorChooser& colorChooser() {
    static ColorChooser chooser = QtColor;
    return chooser;
}

}  // namespace plavendo
