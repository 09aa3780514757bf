// The service contracts that the module's start-up registers, as the process's registries hold them
// once the module has started; a further start-up or registration changes nothing.
#include "ATMWebSvr.h"
#include "ApisulLog.h"
#include "ApisulLogProd.h"
#include "CTe.h"
#include "Cargas.h"
#include "InvoiceCareServices1.h"
#include "MDFe.h"
#include "NFe.h"
#include "SiviraFullWebService.h"
#include "VisiLogRotas.h"
#include "WSIntegracaoSafeTrace.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"
#include "manifests/MonitoramentoServico.h"
#include "manifests/RotasServico.h"
#include "module/EntryCall.h"
#include "module/StartUp.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/TypeRegistry.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform::soap;

namespace {

// Gives the full namespace of a data-contract type: ZUR.WebService becomes
// DataContractNamespaceBase followed by ZUR.WebService.
QString dataContract(const char* clr)
{
    return QString::fromLatin1(ns::DataContractNamespaceBase) + QLatin1String(clr);
}

// One row of expectations: where a contract's declaration, type list and registration functions
// are, then the numbers the registries must hold for it. The table fills the fields by position,
// so a new field belongs at the end with a default; one put in the middle would shift the values
// of the existing rows.
struct Contract {
    const char* interfaceName;
    const char* guid;
    const InterfaceDecl* decl;
    // The functions are stored, not their results, so nothing of a contract is evaluated while the
    // table is initialized.
    std::vector<DeclaredType> (*types)();
    // The guarded overload, which registers once per process. registerInto takes the registries as
    // arguments and passes that guard.
    void (*registerOnce)();
    void (*registerInto)(TInvokableClassRegistry&, TRemotableTypeRegistry&);
    ContractCounts (*counts)();
    // Operations declared, which may be more than the methods registered: one row declares 27 and
    // registers 26, another declares 2 and registers none.
    std::size_t operations;
    std::size_t methods; // method registrations
    std::size_t params;  // parameter registrations, result elements included
    int records, arrays, enumerations, itemNames;
    // Compared with what the contract's own counts() reports, not with the registries. In the
    // cargo row 101 methods, 187 parameters, 234 records, 234 element records, 89 arrays, 91
    // enumerations and 117 item names add up to 1053, three short of its 1056, so a change to one
    // of those numbers normally means a change here too.
    int registrationCalls;
    // The binding: the interface's namespace (null: DefaultServiceNamespace), encoding, style, and the
    // action of its first operation: "@x" for DefaultServiceNamespace followed by x and the operation,
    // another text followed by the operation, or null for the empty action.
    const char* ns = nullptr;
    // An empty text means no encoding. The comparison is case-sensitive, so utf-8 in one row and
    // UTF-8 in another are different values.
    const char* encoding = "utf-8";
    bool document = true;
    const char* action = nullptr;
    // A row needs its own number where some records have no element record, such as the one with
    // 31 records and 4 element records.
    int elementRecords = -1; // -1: one per record
    int textAliases = 0;
    // A namespace known only at run time (a setting); the actions are then it, `action` (a slash when
    // null) and the operation.
    QString (*nsOf)() = nullptr;
};

// Works out the SOAP action a row predicts for an operation by trying the forms in turn: run-time
// namespace, no action, default namespace, literal text. With "@INFe/" and BuscarCanhoto the
// result is DefaultServiceNamespace followed by INFe/BuscarCanhoto; with "urn:U_KRV-IKRV#" it is
// that text followed by the operation.
QString expectedAction(const Contract& c, const QString& op)
{
    // Has to come before the null check below, because with a run-time namespace a null action
    // means a slash and not an empty action. An action that is empty but not null puts nothing
    // between the namespace and the operation.
    if (c.nsOf)
        return c.nsOf() + QLatin1String(c.action ? c.action : "/") + op;
    // The null QString returned here compares equal to an empty one, so either form from
    // soapActionFor matches.
    if (!c.action)
        return {};
    // The mark itself is skipped with action + 1, so "@" alone gives the default namespace
    // followed directly by the operation.
    if (c.action[0] == '@')
        return QLatin1String(ns::DefaultServiceNamespace) + QLatin1String(c.action + 1) + op;
    return QLatin1String(c.action) + op;
}

// The two ISMP rows share name and GUID and differ in the declaration they point to, which is why
// the checks find an entry by its declaration. Sums such as 86 + 101 keep the arguments apart from
// the result elements. A row's position also matters: the start-up test pairs it with its first
// snapshot by index.
const Contract kContracts[] = {
    {"ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}", &contracts::cargo::ICargas::s_decl,
     contracts::cargo::contractTypes, contracts::cargo::registerContract, contracts::cargo::registerContract,
     contracts::cargo::contractCounts, 101, 101, 86 + 101, 234, 89, 91, 117, 1056, nullptr, "utf-8", true, "@ICargas/"},
    // StreamBody, a byte stream, counts among the NF-e contract's thirty arrays.
    {"INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", &contracts::nfe::INFe::s_decl, contracts::nfe::contractTypes,
     contracts::nfe::registerContract, contracts::nfe::registerContract, contracts::nfe::contractCounts, 34, 34,
     48 + 34, 87, 30, 50, 32, 405, nullptr, "utf-8", true, "@INFe/"},
    // So does the CT-e contract's StreamBody among its 49.
    {"ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", &contracts::cte::ICTe::s_decl, contracts::cte::contractTypes,
     contracts::cte::registerContract, contracts::cte::registerContract, contracts::cte::contractCounts, 42, 42,
     68 + 42, 119, 49, 62, 53, 557, nullptr, "utf-8", true, "@ICTe/"},
    {"IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", &contracts::mdfe::IMDFe::s_decl, contracts::mdfe::contractTypes,
     contracts::mdfe::registerContract, contracts::mdfe::registerContract, contracts::mdfe::contractCounts, 11, 11,
     17 + 11, 47, 17, 32, 21, 206, nullptr, "utf-8", true, "@IMDFe/"},
    // The trip-monitoring contract twice, each unit with its own copy.
    {"ISMP", "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}", &contracts::smp::ApisulLogProd::ISMP::s_decl,
     contracts::smp::ApisulLogProd::contractTypes, contracts::smp::ApisulLogProd::registerContract,
     contracts::smp::ApisulLogProd::registerContract, contracts::smp::ApisulLogProd::contractCounts, 12, 12, 11 + 12,
     44, 19, 0, 29, 174, nullptr, "utf-8", true, "@ISMP/"},
    {"ISMP", "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}", &contracts::smp::ApisulLog::ISMP::s_decl,
     contracts::smp::ApisulLog::contractTypes, contracts::smp::ApisulLog::registerContract,
     contracts::smp::ApisulLog::registerContract, contracts::smp::ApisulLog::contractCounts, 12, 12, 11 + 12, 44, 19, 0,
     29, 174, nullptr, "utf-8", true, "@ISMP/"},
    // No method or parameter information; two text types.
    {"InvoiceCareServicesSoap",
     "{FD8528D2-28B5-6B58-DB7B-2B480F856475}",
     &contracts::custody::InvoiceCareServicesSoap::s_decl,
     contracts::custody::contractTypes,
     contracts::custody::registerContract,
     contracts::custody::registerContract,
     contracts::custody::contractCounts,
     2,
     0,
     0,
     0,
     0,
     0,
     0,
     5,
     nullptr,
     "utf-8",
     true,
     "@",
     0,
     2},
    // rpc/encoded in the maker's own namespaces; NFeStruct has no element record.
    {"IKRV",
     "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}",
     &contracts::invoicequery::IKRV::s_decl,
     contracts::invoicequery::contractTypes,
     contracts::invoicequery::registerContract,
     contracts::invoicequery::registerContract,
     contracts::invoicequery::contractCounts,
     9,
     0,
     0,
     1,
     1,
     0,
     0,
     4,
     "urn:U_KRV-IKRV",
     "utf-8",
     false,
     "urn:U_KRV-IKRV#",
     0},
    // In the provider's namespace (a setting, unset here), with no encoding and an empty action.
    {"WSTransacional",
     "{A6A849BF-5D18-B19D-674A-39B261FB9539}",
     &contracts::cardpayment::WSTransacional::s_decl,
     contracts::cardpayment::contractTypes,
     contracts::cardpayment::registerContract,
     contracts::cardpayment::registerContract,
     contracts::cardpayment::contractCounts,
     1,
     1,
     2,
     2,
     1,
     0,
     1,
     10,
     "",
     "",
     true,
     nullptr,
     0},
    // The trip-monitoring provider: the service's own address, a setting, is its namespace; GravarLog, with no
    // result, registers no method information.
    {"SiviraFullWebServiceSoap",
     "{5702B25C-D9B7-4FF8-BE82-19846E552224}",
     &manifests::sivira::SiviraFullWebServiceSoap::s_decl,
     manifests::sivira::contractTypes,
     manifests::sivira::registerContract,
     manifests::sivira::registerContract,
     manifests::sivira::contractCounts,
     27,
     26,
     0,
     31,
     16,
     0,
     6,
     90,
     nullptr,
     "utf-8",
     true,
     nullptr,
     4,
     0,
     manifests::monitoramentoNamespace},
    // The routing provider: its namespace is a setting, and the action that namespace and the operation.
    {"VisiLog_Rotas_PRO_WSSoap",
     "{9FF66BDC-ABAF-429D-80A4-5F265A37BB9B}",
     &manifests::rotas::VisiLog_Rotas_PRO_WSSoap::s_decl,
     manifests::rotas::contractTypes,
     manifests::rotas::registerContract,
     manifests::rotas::registerContract,
     manifests::rotas::contractCounts,
     3,
     0,
     0,
     0,
     0,
     0,
     0,
     3,
     nullptr,
     "utf-8",
     true,
     "",
     0,
     0,
     manifests::rotasNamespace},
    // The insurance endorsement service: rpc/encoded in ISO-8859-1.
    {"ATMWebSvrPortType",
     "{D84559BD-875D-4BAB-B940-84F988B67E99}",
     &manifests::averbacao::ATMWebSvrPortType::s_decl,
     manifests::averbacao::contractTypes,
     manifests::averbacao::registerContract,
     manifests::averbacao::registerContract,
     manifests::averbacao::contractCounts,
     7,
     0,
     0,
     0,
     0,
     0,
     0,
     2,
     "urn:ATMWebSvr",
     "ISO-8859-1",
     false,
     "urn:ATMWebSvr#",
     0},
    // The meat-traceability service: nothing calls it; its namespace is a setting, its action empty.
    {"LeitorCarnesWS",
     "{895931B3-F30E-4D1A-86DC-DCFAC4916B40}",
     &manifests::safetrace::LeitorCarnesWS::s_decl,
     manifests::safetrace::contractTypes,
     manifests::safetrace::registerContract,
     manifests::safetrace::registerContract,
     manifests::safetrace::contractCounts,
     1,
     0,
     0,
     5,
     3,
     0,
     0,
     11,
     "http://ws.safetrace.com.br/",
     "UTF-8",
     true,
     nullptr,
     0,
     0,
     nullptr},
};

// What the process's registries hold of a contract.
struct Held {
    // Both stay 0 when the interface has no entry, and also for a contract that registers no
    // method information.
    std::size_t methods = 0, params = 0;
    // Has an entry only for kinds that occurred, since held() creates one at the first increment.
    std::map<DeclaredType::Kind, int> types;
    int itemNames = 0;
    // Compares two snapshots as a whole, so a change in one kind's count is enough to make them
    // differ.
    bool operator==(const Held& o) const
    {
        return methods == o.methods && params == o.params && types == o.types && itemNames == o.itemNames;
    }
};

// Takes a snapshot of one contract. Method and parameter counts come from the interface's entry;
// the type counts come from looking up each type the contract declares. Namespace, name and XML
// name are checked on the way, so the second round of snapshots in the start-up test repeats those
// checks as well.
Held held(const Contract& c)
{
    Held h;
    // Found by declaration, so each of the two ISMP copies gives its own entry although they share
    // a GUID.
    if (const auto* e = InvRegistry().find(*c.decl)) {
        h.methods = e->methods.size();
        h.params = e->params.size();
    }
    for (const DeclaredType& d : c.types()) {
        // Looked up by the type's info, not by its name, so a type with the same name in another
        // contract is not taken for this one.
        const auto* t = RemClassRegistry().find(d.info);
        if (!t) {
            // ASSERT_NE cannot be used here: it leaves with a bare return, and this function
            // returns a value. Going on with the loop also reports each missing type and not just
            // the first.
            ADD_FAILURE() << c.interfaceName << ": " << d.name << " is not registered";
            continue;
        }
        EXPECT_EQ(t->ns, d.ns) << d.name;
        EXPECT_EQ(t->name, QLatin1String(d.name)) << d.name;
        EXPECT_EQ(t->xmlName(), d.xmlName) << d.name;
        ++h.types[d.kind];
        // Item names belong to the members of a record, and only for this kind is the info read as
        // a RecordInfo.
        if (d.kind == DeclaredType::Record)
            for (const MemberInfo& m : static_cast<const RecordInfo*>(d.info)->members)
                h.itemNames += !RemClassRegistry().itemName(*static_cast<const RecordInfo*>(d.info), m.name).isEmpty();
    }
    return h;
}

} // namespace

// Checks each row against the registries and keeps a snapshot of it, then repeats the registration
// in several ways and compares totals and snapshots with the first ones.
TEST(ContractWiring, StartUpRegistersEachServiceContractOnce)
{
    ASSERT_TRUE(module::runEntryPoint([] {}));

    // Filled in table order, one snapshot for each row.
    std::vector<Held> first;
    for (const Contract& c : kContracts) {
        const auto* e = InvRegistry().find(*c.decl);
        ASSERT_NE(e, nullptr) << c.interfaceName;
        EXPECT_STREQ(e->decl->guid, c.guid) << c.interfaceName;
        EXPECT_EQ(c.counts().registrationCalls, c.registrationCalls) << c.interfaceName;
        // A null ns stands for the default namespace, while an empty one expects an empty
        // namespace, as in the row whose setting is unset. A run-time namespace is asked for here,
        // after the start-up, and takes precedence over both.
        EXPECT_EQ(e->ns, c.nsOf ? c.nsOf() : QLatin1String(c.ns ? c.ns : ns::DefaultServiceNamespace))
            << c.interfaceName;
        EXPECT_EQ(e->encoding, QLatin1String(c.encoding)) << c.interfaceName;
        EXPECT_EQ(e->document, c.document) << c.interfaceName;
        EXPECT_EQ(c.decl->operations.size(), c.operations) << c.interfaceName;
        // One action is checked for each contract, that of its first operation. front() needs at
        // least one operation, so a contract without operations cannot go in the table.
        const QString op = QString::fromUtf8(c.decl->operations.front().name);
        EXPECT_EQ(e->soapActionFor(op), expectedAction(c, op)) << c.interfaceName;

        const Held h = held(c);
        EXPECT_EQ(h.methods, c.methods) << c.interfaceName;
        EXPECT_EQ(h.params, c.params) << c.interfaceName;
        std::map<DeclaredType::Kind, int> kinds;
        const auto expect = [&](DeclaredType::Kind k, int n) {
            // A zero is left out on purpose. Held::types has no entry for a kind that never
            // occurred, so writing the kind with 0 would make the two maps differ although the
            // counts agree.
            if (n)
                kinds[k] = n;
        };
        expect(DeclaredType::Record, c.records);
        // The default is -1 and not 0 because 0 is a real expectation: the cargo row leaves the
        // default and expects 234, the same as its records, while the IKRV row has one record and
        // expects 0.
        expect(DeclaredType::ElementRecord, c.elementRecords < 0 ? c.records : c.elementRecords);
        expect(DeclaredType::Array, c.arrays);
        expect(DeclaredType::Enumeration, c.enumerations);
        expect(DeclaredType::TextAlias, c.textAliases);
        // Comparing whole maps also catches a kind that is not listed above, such as a
        // PendingRecord left among the types.
        EXPECT_EQ(h.types, kinds) << c.interfaceName;
        EXPECT_EQ(h.itemNames, c.itemNames) << c.interfaceName;
        first.push_back(h);
    }

    // A second initialization, by the start-up or of the same registries, also past the
    // once-per-process guard, changes nothing.
    const auto& types = RemClassRegistry();
    // Totals over the whole registry. They would show a type or item name added outside the
    // contracts' own lists, which the snapshots do not see.
    const std::size_t typeCount = types.typeCount(), itemCount = types.itemNameCount();
    ASSERT_TRUE(module::runEntryPoint([] {}));
    // Without this exit the module would still be running, and startUp would not be a fresh start.
    // What the registries hold after it must be what they held before.
    module::libExit();
    module::startUp();
    for (const Contract& c : kContracts) {
        // Guarded call first, then the one with explicit registries, which registers into entries
        // that are already there.
        c.registerOnce();
        c.registerInto(InvRegistry(), RemClassRegistry());
    }
    EXPECT_EQ(types.typeCount(), typeCount);
    EXPECT_EQ(types.itemNameCount(), itemCount);
    // Both sequences have the same length here: a contract without an entry would have ended the
    // test at the ASSERT_NE above, before its snapshot was missing.
    for (std::size_t i = 0; i < std::size(kContracts); ++i)
        EXPECT_TRUE(held(kContracts[i]) == first[i]) << kContracts[i].interfaceName;
    module::libExit();
}

TEST(ContractWiring, TheNfeContractsResultElementsAndRenamedTypesAfterStartUp)
{
    ASSERT_TRUE(module::runEntryPoint([] {}));
    const auto* e = InvRegistry().find(contracts::nfe::INFe::s_decl);
    ASSERT_NE(e, nullptr);
    for (const OperationDecl& op : e->decl->operations) {
        const QString name = QString::fromUtf8(op.name);
        // The result element is named after its operation, BuscarCanhoto giving
        // BuscarCanhotoResult, and is held in two places: as the method's return name and as a
        // parameter entry of that name.
        const QString resultName = name + QStringLiteral("Result");
        const auto* m = e->method(name);
        ASSERT_NE(m, nullptr) << op.name;
        EXPECT_EQ(m->returnName, resultName);
        // The same element carries Opt and Nil on the method's return but Nil alone on its
        // parameter entry, so the two must not be made alike.
        EXPECT_EQ(m->returnFlags, unsigned(Opt | Nil)) << op.name;
        const auto* result = e->param(name, resultName);
        ASSERT_NE(result, nullptr) << op.name;
        EXPECT_EQ(result->ns, dataContract("ZUR.WebService")) << op.name;
        EXPECT_EQ(result->flags, unsigned(Nil)) << op.name;
    }
    EXPECT_EQ(e->soapActionFor(QStringLiteral("BuscarCanhoto")),
              QLatin1String(ns::DefaultServiceNamespace) + QStringLiteral("INFe/BuscarCanhoto"));

    const auto& types = RemClassRegistry();
    // The C++ names end in a number that the XML names lack; what goes into the XML is the name
    // registered with the type.
    EXPECT_EQ(types.find(&contracts::nfe::Empresa2::s_info)->xmlName(), QStringLiteral("Empresa"));
    EXPECT_EQ(types.find(&contracts::nfe::NotaFiscal2::s_info)->xmlName(), QStringLiteral("NotaFiscal"));
    EXPECT_EQ(types.find(&contracts::nfe::OrgaoEmissorRG_info)->ns, dataContract("Dominio.ObjetosDeValor.Enumerador"));
    module::libExit();
}

TEST(ContractWiring, TheTripMonitoringCopyOfApisulLogProdIsRegisteredFirst)
{
    ASSERT_TRUE(module::runEntryPoint([] {}));
    // Two entries carry this GUID. The lookup must give the copy that was registered first, so the
    // order of the registrations in the start-up is part of the behaviour.
    const auto* e = InvRegistry().findByGuid(QStringLiteral("{5B2B023F-CFF0-626F-907F-6461A5C8AB92}"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->decl, &contracts::smp::ApisulLogProd::ISMP::s_decl);
    // By name the other copy is found, the one registered later. Code that goes by name and code
    // that goes by GUID therefore reach different declarations.
    EXPECT_EQ(InvRegistry().findByName(QStringLiteral("ISMP"))->decl, &contracts::smp::ApisulLog::ISMP::s_decl);
    // Types behave like the GUID lookup: both copies declare this contract's types, and the
    // namespace with the XML name leads to the record of the copy registered first.
    const auto* smp =
        RemClassRegistry().findXml(dataContract("ApisulLog.Integracao.Modelo"), QStringLiteral("SMPModeloIntegracao"));
    ASSERT_NE(smp, nullptr);
    EXPECT_EQ(smp->record, &contracts::smp::ApisulLogProd::SMPModeloIntegracao2::s_info);
    module::libExit();
}

TEST(ContractWiring, TheCargoContractsOrderIsFoundByItsNamespaceAndXmlName)
{
    ASSERT_TRUE(module::runEntryPoint([] {}));
    // Asked for by namespace and XML name together, because the XML name alone need not be unique
    // among the contracts registered by the start-up.
    const auto* pedido =
        RemClassRegistry().findXml(dataContract("Dominio.ObjetosDeValor.WebService.Carga"), QStringLiteral("Pedido"));
    ASSERT_NE(pedido, nullptr);
    EXPECT_EQ(pedido->record, &contracts::cargo::Pedido7::s_info);
    module::libExit();
}

// The routing and insurance services' arguments, per operation, as the providers take them.
TEST(ContractWiring, TheRoutingAndInsuranceOperationsTakeTheirArgumentsInOrder)
{
    // The cases read the static declarations alone, so this test needs neither a start-up nor an
    // exit.
    const struct {
        const InterfaceDecl* decl;
        const char* operation;
        // May stop short of the full list: getRotas names 4 and its last argument makes 5, whereas
        // averbaATM names 11 of 49.
        std::vector<const char*> first; // the leading arguments
        std::size_t count;
        const char* last;
    } casos[] = {
        {&manifests::rotas::VisiLog_Rotas_PRO_WSSoap::s_decl,
         "getRotas",
         {"SeacAut", "Lote", "status", "codRota"},
         5,
         "date"},
        {&manifests::rotas::VisiLog_Rotas_PRO_WSSoap::s_decl,
         "deletePedidosLote",
         {"SeacAut", "Lote"},
         3,
         "Justificativa"},
        {&manifests::rotas::VisiLog_Rotas_PRO_WSSoap::s_decl,
         "getRotasPer",
         {"SeacAut", "Lote", "status", "codRota", "dateI"},
         6,
         "dateF"},
        {&manifests::averbacao::ATMWebSvrPortType::s_decl, "averbaCTe", {"usuario", "senha", "codatm"}, 4, "xmlCTe"},
        {&manifests::averbacao::ATMWebSvrPortType::s_decl, "averbaCTe20", {"usuario", "senha", "codatm"}, 4, "xmlCTe"},
        {&manifests::averbacao::ATMWebSvrPortType::s_decl, "averbaNFe", {"usuario", "senha", "codatm"}, 4, "xmlNFe"},
        {&manifests::averbacao::ATMWebSvrPortType::s_decl, "averbaNFe20", {"usuario", "senha", "codatm"}, 4, "xmlNFe"},
        {&manifests::averbacao::ATMWebSvrPortType::s_decl,
         "averbaATM",
         {"usuario", "senha", "codatm", "Serie", "Numero", "UFOrigem", "UFDestino", "Urbano", "TipoMercadoria",
          "ValorMercadoria", "Placa"},
         49,
         "TipoDeViagem"},
        {&manifests::averbacao::ATMWebSvrPortType::s_decl, "listaErros", {"usuario", "senha"}, 3, "codatm"},
        {&manifests::averbacao::ATMWebSvrPortType::s_decl,
         "AddBackMail",
         {"usuario", "senha", "codatm", "aplicacao"},
         10,
         "chaveresp"},
    };
    for (const auto& c : casos) {
        const OperationDecl* op = c.decl->operation(QString::fromLatin1(c.operation));
        ASSERT_NE(op, nullptr) << c.operation;
        // An assertion that stops the test, because the loop below indexes params by the length of
        // first. Once the count is right the index is in range, as no row names more arguments
        // than it counts.
        ASSERT_EQ(op->params.size(), c.count) << c.operation;
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_STREQ(op->params[i].name, c.first[i]) << c.operation << " " << i;
        EXPECT_STREQ(op->params.back().name, c.last) << c.operation;
        EXPECT_TRUE(op->hasResult) << c.operation;
    }
    // The case above names only the first 11 arguments and the last, so two positions in between
    // are checked here. Indexes start at 0: 28 is the 29th argument and 46 the 47th of 49.
    const OperationDecl* atm = manifests::averbacao::ATMWebSvrPortType::s_decl.operation(QStringLiteral("averbaATM"));
    EXPECT_STREQ(atm->params[28].name, "Ramo");
    EXPECT_STREQ(atm->params[46].name, "CNPJDDR");
}
