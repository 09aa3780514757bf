#pragma once
// Invokable interfaces: their static declarations (operations, parameters, result) and the registry
// that binds them to namespaces, SOAP actions, the message style and per-parameter options.
#include "platform/soap/Kinds.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform::soap {

enum class ParamDirection : quint8 { In, InOut, Out };

struct ParamDecl {
    const char* name;
    TypeRef type;
    ParamDirection direction = ParamDirection::In;
};

struct OperationDecl {
    const char* name;
    std::vector<ParamDecl> params;
    bool hasResult = false;
    TypeRef result;
};

struct InterfaceDecl {
    const char* name;
    const char* guid; // "{XXXXXXXX-...}"
    const char* unit; // the declaring unit; two units may declare the same interface
    std::vector<OperationDecl> operations;

    const OperationDecl* operation(const QString& name) const;
};

enum InvokeOption { ioDocument };

class TInvokableClassRegistry {
public:
    struct ParamInfo {
        QString name; // parameter name, or the ReturnName for the result element
        QString externalName;
        QString ns;       // "Namespace" option
        QString itemName; // "ArrayItemName" option
        unsigned flags = 0;
        QString elementName() const { return externalName.isEmpty() ? name : externalName; }
    };
    struct MethodInfo {
        QString name;
        QString externalName;
        QString returnName; // "ReturnName" option
        unsigned returnFlags = 0;
    };
    struct Entry {
        const InterfaceDecl* decl = nullptr;
        QString ns;
        QString encoding;
        QString documentation;
        QString externalName;
        QString soapActionTemplate;
        bool document = false; // document/literal; rpc/encoded otherwise
        std::vector<MethodInfo> methods;
        std::vector<std::pair<QString, ParamInfo>> params; // (operation, info)
        // Differs between entries and changes with every registration that touches this one, so that what
        // a writer derived from the entry can be kept while the stamp stays the same; 0: never kept.
        quint64 stamp = 0;

        const MethodInfo* method(const QString& op) const;
        const ParamInfo* param(const QString& op, const QString& name) const;
        QString operationExternalName(const QString& op) const;
        QString soapActionFor(const QString& op) const;
        QString returnName(const QString& op) const;
    };

    void RegisterInterface(const InterfaceDecl& decl, const QString& ns, const QString& encoding,
                           const QString& documentation = {}, const QString& externalName = {});
    void RegisterDefaultSOAPAction(const InterfaceDecl& decl, const QString& actionTemplate);
    void RegisterInvokeOptions(const InterfaceDecl& decl, InvokeOption option);
    void RegisterMethodInfo(const InterfaceDecl& decl, const QString& op, const QString& externalName,
                            const QString& optionText, unsigned returnFlags = 0);
    void RegisterParamInfo(const InterfaceDecl& decl, const QString& op, const QString& param,
                           const QString& externalName, const QString& optionText, unsigned flags = 0);

    const Entry* find(const InterfaceDecl& decl) const;
    // The first entry registered with that identifier.
    const Entry* findByGuid(const QString& guid) const;
    // That unit's entry.
    const Entry* findByName(const QString& name, const QString& unit) const;
    // The last entry registered under that name.
    const Entry* findByName(const QString& name) const;

private:
    Entry* entry(const InterfaceDecl& decl);
    std::vector<std::unique_ptr<Entry>> m_entries;
};

TInvokableClassRegistry& InvRegistry();

} // namespace platform::soap
