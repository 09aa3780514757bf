#include "platform/i18n/QtTranslations.h"
#include "platform/i18n/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

namespace platform::i18n {

namespace {

Q_LOGGING_CATEGORY(lcTranslations, "romaneio.i18n")

QTranslator* translator = nullptr;

bool load(int language)
{
    QCoreApplication::removeTranslator(translator);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + qtLocaleName(language), folder)) {
        qCWarning(lcTranslations) << "Qt's texts stay in English: no qtbase catalogue for" << qtLocaleName(language)
                                  << "in" << folder;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace

QString qtLocaleName(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("es");
    case English: return QStringLiteral("en");
    default: return QStringLiteral("pt_BR");
    }
}

bool installQtTranslations()
{
    if (!translator) {
        translator = new QTranslator(QCoreApplication::instance());
        QObject::connect(&LanguageDispatcher::instance(), &LanguageDispatcher::languageChanged, translator,
                         [](int language) { load(language); });
    }
    return load(activeLanguage());
}

} // namespace platform::i18n
