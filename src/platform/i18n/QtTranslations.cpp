/*
 * Keeps one Qt catalogue object in the application and refills it at each language switch. The
 * first installQtTranslations() creates and connects it; that call, later ones and the signal all
 * go through load().
 */
#include "platform/i18n/QtTranslations.h"
#include "platform/i18n/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

namespace platform::i18n {

namespace {

Q_LOGGING_CATEGORY(lcTranslations, "romaneio.i18n")

// Qt 6 asks the file icon provider's texts under its own name; the catalogues still hold them under the
// file dialog's, where Qt 5 asked them.
class QtCatalogue : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        // An empty result means that the catalogue has no entry under the asked context.
        if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            text = QTranslator::translate("QFileDialog", sourceText, disambiguation, n);
        return text;
    }
};

QtCatalogue* translator = nullptr;

bool load(int language)
{
    // Taken out before the reload, so that a failed load leaves no catalogue installed and Qt
    // shows its built-in English.
    QCoreApplication::removeTranslator(translator);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + localeName(language), folder)) {
        qCWarning(lcTranslations) << "Qt's texts stay in English: no qtbase catalogue for" << localeName(language)
                                  << "in" << folder;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace

bool installQtTranslations()
{
    // Later calls skip creation and connection, so one language change does not load the catalogue
    // twice.
    if (!translator) {
        translator = new QtCatalogue(QCoreApplication::instance());
        QObject::connect(&LanguageDispatcher::instance(), &LanguageDispatcher::languageChanged, translator,
                         [](int language) { load(language); });
    }
    return load(activeLanguage());
}

} // namespace platform::i18n
