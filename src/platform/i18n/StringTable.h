#pragma once
// A form's texts in the three languages: captions and hints by component name, strings by id (IDS_n).
// A missing translation (a null QString) falls back to the Portuguese text.
#include <QHash>
#include <QString>
#include <array>

namespace platform::i18n {

class StringTable {
public:
    using Texts = std::array<QString, 3>; // Portuguese, Spanish, English

    // Pass QString() for a language that has no translation.
    StringTable& caption(const QString& component, const QString& pt, const QString& es = {}, const QString& en = {});
    StringTable& hint(const QString& component, const QString& pt, const QString& es = {}, const QString& en = {});
    StringTable& string(const QString& id, const QString& pt, const QString& es = {}, const QString& en = {});

    QString captionText(const QString& component, int language) const;
    QString hintText(const QString& component, int language) const;
    QString stringText(const QString& id, int language) const;

    const QHash<QString, Texts>& captions() const { return captions_; }
    const QHash<QString, Texts>& hints() const { return hints_; }

    static QString pick(const Texts& texts, int language);

private:
    QHash<QString, Texts> captions_;
    QHash<QString, Texts> hints_;
    QHash<QString, Texts> strings_;
};

} // namespace platform::i18n
