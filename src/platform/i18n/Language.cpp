#include "platform/i18n/Language.h"

#include <QLocale>

namespace platform::i18n {

LanguageDispatcher& LanguageDispatcher::instance()
{
    static LanguageDispatcher dispatcher;
    return dispatcher;
}

void LanguageDispatcher::setLanguage(int language)
{
    if (language < Portuguese || language > English)
        language = Portuguese;
    language_ = language;
    QLocale::setDefault(QLocale(localeName(language_)));
    // Emitted even when unchanged: forms created meanwhile with stale texts are re-texted too.
    Q_EMIT languageChanged(language_);
}

QString localeName(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("es");
    case English: return QStringLiteral("en");
    default: return QStringLiteral("pt_BR");
    }
}

} // namespace platform::i18n
