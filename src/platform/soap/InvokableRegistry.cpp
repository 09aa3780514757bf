/*
 * Keeps what is known about each invokable interface: namespace, encoding, SOAP action, and the
 * external names and options of its methods and parameters. RegisterInterface has to run first,
 * because the other Register calls look the entry up by its declaration and silently do nothing
 * when there is none. Changes to an entry give it a new stamp, so a holder of derived data can
 * compare stamps to notice them. The lookups return null for something unregistered, while the
 * name helpers fall back to defaults.
 */
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/OptionText.h"

#include <atomic>

namespace platform::soap {

namespace {

quint64 nextStamp()
{
    // One counter serves all entries, so two entries never share a stamp. The first one issued is
    // 1.
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

const OperationDecl* InterfaceDecl::operation(const QString& name) const
{
    for (const auto& op : operations)
        if (name == QLatin1String(op.name))
            return &op;
    return nullptr;
}

const TInvokableClassRegistry::MethodInfo* TInvokableClassRegistry::Entry::method(const QString& op) const
{
    for (const auto& m : methods)
        if (m.name == op)
            return &m;
    return nullptr;
}

const TInvokableClassRegistry::ParamInfo* TInvokableClassRegistry::Entry::param(const QString& op,
                                                                                const QString& name) const
{
    for (const auto& [o, p] : params)
        if (o == op && p.name == name)
            return &p;
    return nullptr;
}

QString TInvokableClassRegistry::Entry::operationExternalName(const QString& op) const
{
    const MethodInfo* m = method(op);
    // Falls back to the declared name both when the method has no registered info and when its
    // external name is empty.
    return m && !m->externalName.isEmpty() ? m->externalName : op;
}

QString TInvokableClassRegistry::Entry::soapActionFor(const QString& op) const
{
    QString action = soapActionTemplate;
    // With the template "urn:demo#%operationName%" and an operation Add that has no external name,
    // the result is "urn:demo#Add". A template without the placeholder yields the same action for
    // every operation.
    action.replace(QLatin1String("%operationName%"), operationExternalName(op));
    return action;
}

QString TInvokableClassRegistry::Entry::returnName(const QString& op) const
{
    const MethodInfo* m = method(op);
    if (m && !m->returnName.isEmpty())
        return m->returnName;
    // For an operation Add this gives "AddResult" in document style and "return" otherwise. It
    // builds on the declared name, not the external one.
    return document ? op + QLatin1String("Result") : QStringLiteral("return");
}

TInvokableClassRegistry::Entry* TInvokableClassRegistry::entry(const InterfaceDecl& decl)
{
    // Entries are matched by the address of the declaration, not its contents, so a copy of a
    // declaration counts as a different interface.
    for (auto& e : m_entries)
        if (e->decl == &decl)
            return e.get();
    return nullptr;
}

const TInvokableClassRegistry::Entry* TInvokableClassRegistry::find(const InterfaceDecl& decl) const
{
    return const_cast<TInvokableClassRegistry*>(this)->entry(decl);
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceDecl& decl, const QString& ns, const QString& encoding,
                                                const QString& documentation, const QString& externalName)
{
    if (entry(decl))
        return; // the same declaration again
    auto e = std::make_unique<Entry>();
    // Just the address is kept, so the declaration must outlive the registry's use of it.
    e->decl = &decl;
    e->ns = ns;
    e->encoding = encoding;
    e->documentation = documentation;
    e->externalName = externalName;
    e->stamp = nextStamp();
    m_entries.push_back(std::move(e));
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceDecl& decl, const QString& actionTemplate)
{
    if (Entry* e = entry(decl)) {
        e->soapActionTemplate = actionTemplate;
        e->stamp = nextStamp();
    }
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceDecl& decl, InvokeOption option)
{
    // Options other than ioDocument leave both the entry and its stamp untouched, and document
    // style is not switched off again here.
    if (Entry* e = entry(decl))
        if (option == ioDocument) {
            e->document = true;
            e->stamp = nextStamp();
        }
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceDecl& decl, const QString& op,
                                                 const QString& externalName, const QString& optionText,
                                                 unsigned returnFlags)
{
    Entry* e = entry(decl);
    if (!e)
        return;
    MethodInfo m;
    m.name = op;
    m.externalName = externalName;
    m.returnName = parseOptionText(optionText).value(QStringLiteral("ReturnName"));
    m.returnFlags = returnFlags;
    // The stamp moves even when the new values equal the old ones.
    e->stamp = nextStamp();
    for (auto& old : e->methods)
        if (old.name == op) {
            // The new info replaces the old as a whole. A return name set earlier is lost if this
            // option text has none.
            old = m;
            return;
        }
    e->methods.push_back(m);
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceDecl& decl, const QString& op, const QString& param,
                                                const QString& externalName, const QString& optionText, unsigned flags)
{
    Entry* e = entry(decl);
    if (!e)
        return;
    const auto options = parseOptionText(optionText);
    ParamInfo p;
    p.name = param;
    p.externalName = externalName;
    p.ns = options.value(QStringLiteral("Namespace"));
    p.itemName = options.value(QStringLiteral("ArrayItemName"));
    p.flags = flags;
    e->stamp = nextStamp();
    // The key is operation plus parameter name, since different operations may use the same
    // parameter name.
    for (auto& [o, old] : e->params)
        if (o == op && old.name == param) {
            old = p;
            return;
        }
    e->params.emplace_back(op, p);
}

const TInvokableClassRegistry::Entry* TInvokableClassRegistry::findByGuid(const QString& guid) const
{
    for (const auto& e : m_entries)
        if (guid.compare(QLatin1String(e->decl->guid), Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

const TInvokableClassRegistry::Entry* TInvokableClassRegistry::findByName(const QString& name,
                                                                          const QString& unit) const
{
    for (const auto& e : m_entries)
        if (name == QLatin1String(e->decl->name) && unit == QLatin1String(e->decl->unit))
            return e.get();
    return nullptr;
}

const TInvokableClassRegistry::Entry* TInvokableClassRegistry::findByName(const QString& name) const
{
    // Searches from the newest entry back, so when units share an interface name the one
    // registered last wins. Registering a declaration again does not move it to the end.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (name == QLatin1String((*it)->decl->name))
            return it->get();
    return nullptr;
}

TInvokableClassRegistry& InvRegistry()
{
    // Built on first use, so registrations that run during static initialization in other units
    // find it ready.
    static TInvokableClassRegistry registry;
    return registry;
}

} // namespace platform::soap
