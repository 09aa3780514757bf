#pragma once
// Binds one form to the language dispatcher: applies the form's string table now and at every
// language switch. Captions go to the component's "windowTitle" (the form itself), "title" (group
// boxes) or "text" property; hints to "toolTip". Components are found by object name.
#include "platform/i18n/StringTable.h"
#include <QObject>
#include <QPointer>

namespace platform::i18n {

class FormTranslator : public QObject {
    Q_OBJECT
public:
    // The translator is a child of the form and lives as long as it.
    FormTranslator(QObject* form, StringTable table);

    // IDS_n of the active language.
    QString str(const QString& id) const;
    const StringTable& table() const { return table_; }

    void apply();

Q_SIGNALS:
    // After the texts were applied, for what a form computes from them (listing titles, captions).
    void retexted(int language);

private:
    QObject* component(const QString& name) const;

    QPointer<QObject> form_;
    StringTable table_;
};

} // namespace platform::i18n
