#include "platform/i18n/Language.h"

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
    // Emitted even when unchanged: forms created meanwhile with stale texts are re-texted too.
    Q_EMIT languageChanged(language_);
}

} // namespace platform::i18n
