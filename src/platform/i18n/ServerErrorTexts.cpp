/*
 * Finds the text of an Oracle error in a small fixed StringTable, keyed by the error number's
 * digits.
 */
#include "platform/i18n/ServerErrorTexts.h"

#include "platform/i18n/Language.h"
#include "platform/i18n/StringTable.h"

namespace platform::i18n {

namespace {

const StringTable& table()
{
    static const StringTable texts = StringTable().string(
        QStringLiteral("1438"), QStringLiteral("valor maior que a precisão especificada permitida para esta coluna"),
        QStringLiteral("valor mayor que el que permite la precisión especificada para esta columna"),
        QStringLiteral("value larger than specified precision allowed for this column"));
    return texts;
}

} // namespace

QString serverErrorText(int oraCode, int language)
{
    // The key has no leading zeros: ORA-01438 comes as 1438 and is looked up as "1438". A number
    // without an entry gives a null QString.
    const QString id = QString::number(oraCode);
    return table().stringText(id, language);
}

QString serverErrorText(int oraCode) { return serverErrorText(oraCode, activeLanguage()); }

} // namespace platform::i18n
