#pragma once
// The active language of the module and the signal that re-texts every translated form. The language is
// also the application's default locale (Qt's calendars, month and day names, file dialogs); the module's
// own number and date formats do not follow it.
#include <QObject>
#include <QString>

namespace platform::i18n {

enum Language : int { Portuguese = 1, Spanish = 2, English = 3 };

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    static LanguageDispatcher& instance();

    int language() const { return language_; }
    // Anything other than 1, 2 or 3 selects Portuguese.
    void setLanguage(int language);

Q_SIGNALS:
    void languageChanged(int language);

private:
    LanguageDispatcher() = default;
    int language_ = Portuguese;
};

inline int activeLanguage() { return LanguageDispatcher::instance().language(); }

// The locale of a language, as Qt's catalogues name it: "pt_BR", "es", "en".
QString localeName(int language);

} // namespace platform::i18n
