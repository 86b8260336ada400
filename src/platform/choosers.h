// The file-open, file-save and colour dialogs behind a seam: the player gets Qt's own dialogs,
// tests put in answers of their own.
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

struct OpenFileAnswer {
    QString file;            // the chosen file's full path; the file need not exist
    QString selectedFilter;  // the entry the player left selected, empty when there was none
};

// The player's choice, or nothing when the player cancels.
using OpenFileChooser =
    std::function<std::optional<OpenFileAnswer>(QWidget* parent, const OpenFileRequest&)>;
// The chosen colour, or nothing when the player cancels.
using ColorChooser = std::function<std::optional<QColor>(QWidget* parent, QColor start)>;

OpenFileChooser& openFileChooser();
// The same request for a file to write: the dialog asks before it replaces one.
OpenFileChooser& saveFileChooser();
ColorChooser& colorChooser();

}  // namespace plavendo
