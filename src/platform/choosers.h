// The file-open and colour dialogs behind a seam: the player gets Qt's own dialogs, tests put
// in answers of their own.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace plavendo {

struct OpenFileRequest {
    QString startFile;       // the name the dialog starts with
    QString filter;          // Qt filter text ("WAV (*.wav);;..."), empty for none
    QString selectedFilter;  // the entry selected when it opens
};

// The chosen file's full path, or nothing when the player cancels. The file need not exist.
using OpenFileChooser = std::function<std::optional<QString>(QWidget* parent, const OpenFileRequest&)>;
// The chosen colour, or nothing when the player cancels.
using ColorChooser = std::function<std::optional<QColor>(QWidget* parent, QColor start)>;

OpenFileChooser& openFileChooser();
ColorChooser& colorChooser();

}  // namespace plavendo
