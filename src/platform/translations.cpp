// The toolkit's Japanese catalogue, and the texts it lacks, installed at start-up.
#include "platform/translations.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <iterator>
#include <memory>

namespace plavendo {

namespace {

// Texts the toolkit asks for by context and source that Qt 6's Japanese catalogue does not carry
// (the icon provider's context was renamed in Qt 6, and the catalogue still has only the old
// one): the file dialog's type column would say "Folder".
class MissingToolkitTexts : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        (void)disambiguation;
        (void)n;
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        // Each source followed by its Japanese, in one list: the Japanese of a row is then
        // part of the one statement the comment below speaks for.
        // clang-format off
        // japanese-only: the toolkit's own catalogue, which only the Japanese game loads.
        static const char* const entries[] = {
            "Drive",       "ドライブ",
            "File",        "ファイル",
            "Folder",      "フォルダ",
            "File Folder", "フォルダ",
            "Shortcut",    "ショートカット",
            "Alias",       "エイリアス",
            "Unknown",     "不明",
        };
        // clang-format on
        for (std::size_t i = 0; i + 1 < std::size(entries); i += 2)
            if (qstrcmp(source, entries[i]) == 0) return QString::fromUtf8(entries[i + 1]);
        return {};
    }
    bool isEmpty() const override { return false; }
};

class LocaleFileRows : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant shown = QIdentityProxyModel::data(index, role);
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // A folder's size is left empty by the model, and stays so.
        if (role != Qt::DisplayRole || !files || shown.toString().isEmpty()) return shown;
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case kSizeColumn:
            return QLocale().formattedDataSize(files->size(source));
        case kDateColumn:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return shown;
        }
    }

private:
    // QFileSystemModel's columns: name, size, type, date modified.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

std::unique_ptr<QTranslator>& catalogue() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::unique_ptr<QTranslator>& missingTexts() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::unique_ptr<QTranslator>& gameCatalogue() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

Language current = Language::Japanese;

}  // namespace

bool UseLanguage(Language language, const QString& folder) {
    if (language == Language::English) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QStringLiteral("plavendo_en"), folder)) {
            std::fprintf(stderr,
                         "Plavendo: the English catalogue plavendo_en.qm is not in %s; the game "
                         "stays in Japanese.\n",
                         folder.toUtf8().constData());
            std::fflush(stderr);
            return false;
        }
        RemoveToolkitTranslations();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        if (gameCatalogue()) QCoreApplication::removeTranslator(gameCatalogue().get());
        gameCatalogue() = std::move(translator);
        QCoreApplication::installTranslator(gameCatalogue().get());
    } else {
        if (gameCatalogue()) QCoreApplication::removeTranslator(gameCatalogue().get());
        gameCatalogue().reset();
        InstallToolkitTranslations();
    }
    current = language;
    return true;
}

Language CurrentLanguage() { return current; }

std::string TranslateText(const char* context, const char* source) {
    return QCoreApplication::translate(context, source).toStdString();
}

QString Shown(const Text& text) { return QString::fromStdString(text.Shown(&TranslateText)); }

QAbstractProxyModel* NewLocaleFileRows(QObject* parent) { return new LocaleFileRows(parent); }

QString ToolkitTranslationsDir() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstallToolkitTranslations(const QString& folder) {
    RemoveToolkitTranslations();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ja"), folder)) {
        // japanese-only: only the Japanese game loads the toolkit's Japanese catalogue.
        std::fprintf(stderr,
                     "Plavendo: ツールキットの日本語カタログ qtbase_ja.qm が %s にありません。"
                     "ファイル選択などの画面は英語のままです（Debian では qt6-translations-l10n "
                     "に入っています）。\n",
                     folder.toUtf8().constData());
        std::fflush(stderr);
        return false;
    }
    // The toolkit formats through the application's locale where it does not use the system's:
    // the type names of the file dialog, for one. Without the catalogue everything stays as it
    // was, rather than half Japanese.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // The translator installed last is asked first: the catalogue wins wherever it has a text.
    missingTexts() = std::make_unique<MissingToolkitTexts>();
    QCoreApplication::installTranslator(missingTexts().get());
    catalogue() = std::move(translator);
    QCoreApplication::installTranslator(catalogue().get());
    return true;
}

void RemoveToolkitTranslations() {
    QLocale::setDefault(QLocale::system());
    for (std::unique_ptr<QTranslator>* t : {&catalogue(), &missingTexts()}) {
        if (*t) QCoreApplication::removeTranslator(t->get());
        t->reset();
    }
}

}  // namespace plavendo
