/*
 * Writes a form's stored texts into its live objects, at construction and again on each
 * languageChanged. apply() walks the captions, then the hints, finds each object through
 * component() and skips keys that match none. It emits retexted last, so that slots see the new
 * texts in place.
 */
#include "platform/i18n/FormTranslator.h"
#include "platform/i18n/Language.h"
#include <QVariant>

namespace platform::i18n {

FormTranslator::FormTranslator(QObject* form, StringTable table) : QObject(form), form_(form), table_(std::move(table))
{
    connect(&LanguageDispatcher::instance(), &LanguageDispatcher::languageChanged, this, [this] { apply(); });
    // The retexted of this first call reaches no slot, since nobody can connect before the
    // constructor returns.
    apply();
}

QString FormTranslator::str(const QString& id) const { return table_.stringText(id, activeLanguage()); }

QObject* FormTranslator::component(const QString& name) const
{
    if (!form_)
        return nullptr;
    // findChild searches descendants only, so the form itself must be matched here.
    if (name.isEmpty() || name == form_->objectName())
        return form_;
    return form_->findChild<QObject*>(name);
}

static void setCaption(QObject* target, QObject* form, const QString& text)
{
    // Every QWidget has a windowTitle, so that property is considered for the form alone.
    if (target == form && target->metaObject()->indexOfProperty("windowTitle") >= 0)
        target->setProperty("windowTitle", text);
    else if (target->metaObject()->indexOfProperty("title") >= 0)
        target->setProperty("title", text);
    else
        target->setProperty("text", text);
}

void FormTranslator::apply()
{
    const int language = activeLanguage();
    for (auto it = table_.captions().cbegin(); it != table_.captions().cend(); ++it)
        if (QObject* target = component(it.key()))
            setCaption(target, form_, StringTable::pick(it.value(), language));
    for (auto it = table_.hints().cbegin(); it != table_.hints().cend(); ++it)
        if (QObject* target = component(it.key()))
            target->setProperty("toolTip", StringTable::pick(it.value(), language));
    Q_EMIT retexted(language);
}

} // namespace platform::i18n
