/*
 * Supplies the captions and button labels of dialogs in Portuguese, Spanish and English. The enum
 * value is mapped to a string key, which selects an entry in a table built on first use; without a
 * language given, the active one is read at each call.
 */
#include "platform/i18n/DialogTexts.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/StringTable.h"

namespace platform::i18n {

static const StringTable& table()
{
    // Spanish has no confirmation or warning caption: those fall back to Portuguese.
    static const StringTable texts =
        StringTable()
            .string(QStringLiteral("Confirm"), QStringLiteral("Confirmação"), QString(), QStringLiteral("Confirm"))
            .string(QStringLiteral("Error"), QStringLiteral("Erro"), QStringLiteral("Error"), QStringLiteral("Error"))
            .string(QStringLiteral("Information"), QStringLiteral("Informação"), QStringLiteral("Informacíon"),
                    QStringLiteral("Information"))
            .string(QStringLiteral("Warning"), QStringLiteral("Advertência"), QString(), QStringLiteral("Warning"))
            .string(QStringLiteral("Yes"), QStringLiteral("&Sim"), QStringLiteral("&Si"), QStringLiteral("&Yes"))
            .string(QStringLiteral("No"), QStringLiteral("&Não"), QStringLiteral("&No"), QStringLiteral("&No"))
            .string(QStringLiteral("Cancel"), QStringLiteral("Cancela"), QStringLiteral("Cancela"),
                    QStringLiteral("Cancel"))
            .string(QStringLiteral("Ok"), QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("OK"));
    return texts;
}

// The strings must match the keys in the table exactly, as the compiler cannot compare them. A new
// caption needs a case here and an entry there.
static QString key(DialogText which)
{
    switch (which) {
    case DialogText::Confirm: return QStringLiteral("Confirm");
    case DialogText::Error: return QStringLiteral("Error");
    case DialogText::Information: return QStringLiteral("Information");
    case DialogText::Warning: return QStringLiteral("Warning");
    // The Yes and No labels carry an "&", which Qt buttons turn into a keyboard shortcut: "&Sim"
    // answers to Alt+S. Shown as plain text, the "&" would be visible.
    case DialogText::Yes: return QStringLiteral("Yes");
    case DialogText::No: return QStringLiteral("No");
    case DialogText::Cancel: return QStringLiteral("Cancel");
    case DialogText::Ok: return QStringLiteral("Ok");
    }
    return {};
}

QString dialogText(DialogText which, int language) { return table().stringText(key(which), language); }
QString dialogText(DialogText which) { return dialogText(which, activeLanguage()); }

} // namespace platform::i18n
