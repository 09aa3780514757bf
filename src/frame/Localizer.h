#pragma once
// The grid controls' localizer: texts of the grid pack's own controls, read from an INI file whose
// sections are languages and whose keys are the texts' resource names.
#include <QHash>
#include <QString>
#include <QStringList>

namespace frame {

class Localizer {
public:
    // Reads the file; false (and nothing loaded) when it cannot be read.
    bool loadFromFile(const QString& fileName);

    QStringList languages() const { return languages_; }
    int languageIndex() const { return languageIndex_; }
    // Clamped to the languages present (0 when there are none).
    void setLanguageIndex(int index);
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // The text of a resource name in the chosen language; the fallback when inactive or not translated.
    QString text(const QString& name, const QString& fallback = {}) const;

private:
    QStringList languages_;
    QHash<QString, QHash<QString, QString>> texts_; // language -> name -> text
    int languageIndex_ = 0;
    bool active_ = false;
};

} // namespace frame
