/*
 * Maps component names and ids to Portuguese, Spanish and English texts and picks one by language.
 * The adding methods return the table itself, so calls can be chained.
 */
#include "platform/i18n/StringTable.h"

namespace platform::i18n {

StringTable& StringTable::caption(const QString& component, const QString& pt, const QString& es, const QString& en)
{
    // A second caption for the same component replaces the first.
    captions_.insert(component, Texts{pt, es, en});
    return *this;
}

StringTable& StringTable::hint(const QString& component, const QString& pt, const QString& es, const QString& en)
{
    hints_.insert(component, Texts{pt, es, en});
    return *this;
}

StringTable& StringTable::string(const QString& id, const QString& pt, const QString& es, const QString& en)
{
    strings_.insert(id, Texts{pt, es, en});
    return *this;
}

QString StringTable::pick(const Texts& texts, int language)
{
    // Languages count from 1 and the array from 0: English, 3, reads index 2. A number outside 1
    // to 3 reads Portuguese.
    const int index = (language >= 1 && language <= 3) ? language - 1 : 0;
    // Only null counts as missing; an empty, non-null translation is returned as it is.
    if (!texts[index].isNull())
        return texts[index];
    return texts[0];
}

static QString lookUp(const QHash<QString, StringTable::Texts>& table, const QString& key, int language)
{
    const auto it = table.constFind(key);
    return it == table.constEnd() ? QString() : StringTable::pick(*it, language);
}

QString StringTable::captionText(const QString& component, int language) const
{
    return lookUp(captions_, component, language);
}
QString StringTable::hintText(const QString& component, int language) const
{
    return lookUp(hints_, component, language);
}
QString StringTable::stringText(const QString& id, int language) const { return lookUp(strings_, id, language); }

} // namespace platform::i18n
