/*
 * Loads an INI file into one name-to-text table per language and answers lookups from the table of
 * the chosen language. The language index refers to the order of the sections in the file, so it
 * is checked again after each load.
 */
#include "frame/Localizer.h"

#include <QFile>
#include <QStringDecoder>

namespace frame {

namespace {

// The file may come from a Windows installation (ANSI) or be UTF-8.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // One invalid UTF-8 sequence makes the whole file be read again as Latin-1.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace

bool Localizer::loadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    languages_.clear();
    texts_.clear();
    QHash<QString, QString>* section = nullptr;
    // Sections are languages, in the order of the file.
    for (QString line : decode(file.readAll()).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString language = line.mid(1, line.size() - 2).trimmed();
            if (!languages_.contains(language))
                languages_ << language;
            // A repeated section continues the same table. The pointer is taken anew at each
            // header, as adding a language may move the tables already in the hash.
            section = &texts_[language];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines before the first section, without "=" or without a name are skipped. Only the
        // first "=" divides, so "a=b=c" gives the text "b=c" for "a".
        if (section && eq > 0)
            section->insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    setLanguageIndex(languageIndex_);
    return true;
}

void Localizer::setLanguageIndex(int index)
{
    // With two languages, 5 becomes 1 and -1 becomes 0.
    languageIndex_ = languages_.isEmpty() ? 0 : std::clamp(index, 0, int(languages_.size()) - 1);
}

QString Localizer::text(const QString& name, const QString& fallback) const
{
    if (!active_ || languages_.isEmpty())
        return fallback;
    const auto texts = texts_.constFind(languages_.at(languageIndex_));
    if (texts == texts_.cend())
        return fallback;
    return texts->value(name, fallback);
}

} // namespace frame
