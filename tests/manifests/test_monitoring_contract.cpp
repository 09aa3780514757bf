// The trip-monitoring provider's contract: the ImportarViagem request as it reaches the provider, the
// answers and failures of a call, the endpoint, and what the registries hold once it is registered.
#include "support/MonitoringProvider.h"

#include "manifests/MonitoramentoServico.h"

#include "platform/soap/ContractCounts.h"
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"
#include "platform/soap/XmlTree.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <map>

using namespace manifests::sivira;
using platform::soap::TXSDateTime;
using platform::soap::TXSDecimal;
using platform::soap::XmlNode;

namespace {

// The time is built as UTC, so the text on the wire doesn't depend on the time zone of the machine
// running the test.
std::unique_ptr<TXSDateTime> when(int y, int mo, int d, int h, int mi, int s)
{
    return std::make_unique<TXSDateTime>(
        TXSDateTime::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC)));
}

// Building from text avoids a trip through binary floating point, so "12345.5" can be compared
// digit for digit in the request.
std::unique_ptr<TXSDecimal> dec(const char* text) { return std::make_unique<TXSDecimal>(QString::fromLatin1(text)); }

// A trip with one delivery of one invoice of one line; optional texts left unset but Identificador.
std::unique_ptr<Viagem> smallTrip()
{
    auto v = std::make_unique<Viagem>();
    v->SetIdentificador(QStringLiteral("1140"));
    v->SetEstimativaInicio(when(2024, 3, 5, 14, 7, 9));
    v->SetEstimativaFim(when(2024, 3, 5, 14, 7, 9));
    v->SetPeso(dec("12345.5"));
    v->SetValor(dec("300.1"));
    // The trip is built from the inside out. append() returns a pointer into the array, so each
    // element is filled before its array is moved into the parent.
    ArrayOfItem itens;
    Item* item = itens.append();
    item->SetSequencia(1);
    item->SetQuantidade(dec("2"));
    ArrayOfNotaFiscal notas;
    NotaFiscal* nota = notas.append();
    nota->SetNumero(QStringLiteral("7350"));
    nota->SetItens(std::move(itens));
    ArrayOfEntrega entregas;
    Entrega* entrega = entregas.append();
    entrega->SetCodigo(QStringLiteral("LOC-7"));
    entrega->SetNotasFiscais(std::move(notas));
    v->SetEntregas(std::move(entregas));
    return v;
}

// A missing element throws with its name and its parent's, which fails the test with a readable
// text instead of a null dereference. The reference points into the tree of n, so the parsed
// envelope must stay alive while it is used.
const XmlNode& child(const XmlNode& n, const char* name)
{
    const XmlNode* c = n.child(QString::fromLatin1(name));
    if (!c)
        throw std::runtime_error(std::string("no element ") + name + " under " + n.name.toStdString());
    return *c;
}

// The names keep document order, and the checks below compare that order as well as the presence
// of each element.
QStringList childNames(const XmlNode& n)
{
    QStringList out;
    for (const auto& c : n.children)
        out << c->name;
    return out;
}

struct MonitoringContract : ::testing::Test {
    monitoringtest::MonitoringProvider provider;

    std::unique_ptr<SiviraFullWebServiceSoap> service()
    {
        // Each call makes a new service aimed at the local provider, so nothing carries over from
        // one request to the next.
        return manifests::obterServicoMonitoramento(false, QString::fromStdString(provider.url()));
    }
    std::unique_ptr<XmlNode> lastEnvelope() const
    {
        // back() needs at least one recorded request, so this is called after a service call.
        return platform::soap::parseXml(QByteArray::fromStdString(provider.requests().back().body));
    }
};

} // namespace

TEST_F(MonitoringContract, ImportarViagemTravelsAsTheProviderExpects)
{
    // The answer is set before the call, because the request is sent and answered within
    // ImportarViagem().
    provider.answerRetorno(1234, "OK");
    const auto trip = smallTrip();
    const auto r = service()->ImportarViagem(QStringLiteral("conta"), QStringLiteral("segredo"), trip.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Id(), 1234);
    EXPECT_EQ(r->Mensagem(), QStringLiteral("OK"));

    const QString ns = manifests::monitoramentoNamespace();
    // The header value carries its own double quotes, so they are part of the expected string.
    EXPECT_EQ(provider.requests().back().header("SOAPAction").value_or(""),
              "\"" + (ns + QStringLiteral("/ImportarViagem")).toStdString() + "\"");
    const auto env = lastEnvelope();
    // In the document style the operation is the first element of the Body, and its children are
    // the parameters in the declared order.
    const XmlNode& op = *child(*env, "Body").children.at(0);
    EXPECT_EQ(op.name, QStringLiteral("ImportarViagem"));
    EXPECT_EQ(op.ns, ns);
    EXPECT_EQ(childNames(op), (QStringList{"Login", "Senha", "Viagem"}));
    EXPECT_EQ(child(op, "Senha").text, QStringLiteral("segredo"));

    const XmlNode& viagem = child(op, "Viagem");
    EXPECT_EQ(viagem.ns, ns);
    const QStringList members = childNames(viagem);
    // Optional texts never set stay out; Integer, Boolean and nillable members are always there.
    for (const char* absent : {"Origem", "CNPJUnidade", "Motorista", "NumeroOrdemCarregamento"})
        EXPECT_FALSE(members.contains(QLatin1String(absent))) << absent;
    // smallTrip() sets none of these three. A number goes out as 0 and a Boolean as false, so
    // leaving one unset still tells the provider something.
    EXPECT_EQ(child(viagem, "QtdCaixas").text, QStringLiteral("0"));
    EXPECT_EQ(child(viagem, "PossuiOrdemEspecial").text, QStringLiteral("false"));
    EXPECT_EQ(child(viagem, "ViagemPrioritaria").text, QStringLiteral("0"));
    // A member that is nil is present but marked empty, unlike the absent texts above, so both the
    // mark and the lack of children are checked.
    EXPECT_TRUE(child(viagem, "InicioCarregamento").isNil());
    EXPECT_TRUE(child(viagem, "InicioCarregamento").children.empty());
    EXPECT_TRUE(child(viagem, "Cubagem").isNil());
    // 14:07:09 UTC is written with milliseconds and a Z, with no shift of the hour.
    EXPECT_EQ(child(viagem, "EstimativaInicio").text, QStringLiteral("2024-03-05T14:07:09.000Z"));
    EXPECT_EQ(child(viagem, "Peso").text, QStringLiteral("12345.5"));
    // indexOf() gives -1 for a missing name, but ViagemPrioritaria was already found above, so
    // this really proves that Entregas comes right after it.
    EXPECT_EQ(members.indexOf(QStringLiteral("Entregas")), members.indexOf(QStringLiteral("ViagemPrioritaria")) + 1);

    // Each array is an element named after the member, holding one element per entry under the
    // entry's own name, such as Entregas and then Entrega.
    const XmlNode& entrega = child(child(viagem, "Entregas"), "Entrega");
    EXPECT_EQ(child(entrega, "Codigo").text, QStringLiteral("LOC-7"));
    const XmlNode& nota = child(child(entrega, "NotasFiscais"), "NotaFiscal");
    EXPECT_EQ(child(nota, "Numero").text, QStringLiteral("7350"));
    const XmlNode& item = child(child(nota, "Itens"), "Item");
    EXPECT_EQ(child(item, "Quantidade").text, QStringLiteral("2"));
    EXPECT_EQ(child(item, "Sequencia").text, QStringLiteral("1"));
}

TEST_F(MonitoringContract, CancelarViagemAnswersAndEveryFailureBecomesAnError)
{
    provider.answerRetorno(0, "Viagem não encontrada");
    const auto r = service()->CancelarViagem(QStringLiteral("conta"), QStringLiteral("segredo"), 77,
                                             QStringLiteral("1140"), QString(), QStringLiteral("99"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Id(), 0); // a refusal is an answer; the callers judge it
    EXPECT_EQ(r->Mensagem(), QStringLiteral("Viagem não encontrada"));
    const auto env = lastEnvelope();
    const XmlNode& op = *child(*env, "Body").children.at(0);
    // The Cnpj argument was a null string, yet its element is still sent. Parameters of an
    // operation don't follow the rule for unset texts inside a Viagem.
    EXPECT_EQ(childNames(op), (QStringList{"Login", "Senha", "IdViagem", "Identificador", "Cnpj", "Anomalia"}));
    EXPECT_EQ(child(op, "IdViagem").text, QStringLiteral("77"));

    provider.answerFault("Login inválido");
    // A try block is used instead of EXPECT_THROW because the fault's text must be checked too.
    // ADD_FAILURE is reached when nothing was thrown.
    try {
        service()->Autenticar(QStringLiteral("conta"), QStringLiteral("x"));
        ADD_FAILURE() << "a fault must throw";
    } catch (const platform::soap::SoapError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Login inválido"))) << e.what();
    }

    // An answer without content must also raise an error, so a caller isn't left with an empty
    // result that looks like success.
    provider.answerEmpty();
    EXPECT_THROW(service()->Autenticar(QStringLiteral("conta"), QStringLiteral("x")), platform::soap::SoapError);

    // Stopping the provider comes last, since no later call could be answered. This failure has
    // its own type, which tells a connection problem from a fault sent by the provider.
    provider.stop();
    EXPECT_THROW(service()->Autenticar(QStringLiteral("conta"), QStringLiteral("x")),
                 platform::soap::SoapTransportError);
}

TEST(MonitoringService, AnEmptyAddressIsTheBuiltInEndpointAndAnotherIsUsedUnchanged)
{
    // Both calls fail at once (nothing listens on port 1 of the loopback); the error names no secret.
    const QString ns = manifests::monitoramentoNamespace();
    EXPECT_TRUE(ns.endsWith(QStringLiteral("/sivirafull/Service.asmx")));
    EXPECT_EQ(manifests::monitoramentoHost() + QStringLiteral("/sivirafull/Service.asmx"), ns);
    // These lines only read the settings. The built-in endpoint is the same text as the namespace,
    // so changing one without the other breaks this check.
    EXPECT_EQ(manifests::obterServicoMonitoramento(false, QString())->settings().endpoint, ns);
    const QString mine = QStringLiteral("http://127.0.0.1:1/outro/caminho.asmx");
    EXPECT_EQ(manifests::obterServicoMonitoramento(false, mine)->settings().endpoint, mine);
    EXPECT_EQ(manifests::obterServicoMonitoramento(false, mine)->settings().timeoutMs, 60000);
    // With true as the first argument and no address, the error is raised while the service is
    // being made, before any operation is called.
    EXPECT_THROW(manifests::obterServicoMonitoramento(true, QString()), platform::soap::SoapError);
}

TEST(MonitoringService, TheRegistriesHoldTheContractUnderItsXmlNames)
{
    // The registries are local and start empty, so what is found below was put there by
    // registerContract().
    platform::soap::TInvokableClassRegistry interfaces;
    platform::soap::TRemotableTypeRegistry types;
    registerContract(interfaces, types);
    const QString ns = manifests::monitoramentoNamespace();

    const auto* soap = interfaces.find(SiviraFullWebServiceSoap::s_decl);
    ASSERT_NE(soap, nullptr);
    EXPECT_TRUE(soap->document);
    EXPECT_EQ(soap->ns, ns);
    EXPECT_EQ(soap->encoding, QStringLiteral("utf-8"));
    EXPECT_EQ(soap->soapActionFor(QStringLiteral("CancelarViagem")), ns + QStringLiteral("/CancelarViagem"));
    EXPECT_EQ(SiviraFullWebServiceSoap::s_decl.operations.size(), 27u);
    // The GET and POST interfaces share the namespace but are not document style and have no
    // action text. Each declares 11 operations against 27 for SOAP.
    for (const auto* decl : {&SiviraFullWebServiceHttpGet::s_decl, &SiviraFullWebServiceHttpPost::s_decl}) {
        const auto* e = interfaces.find(*decl);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->document);
        EXPECT_EQ(e->ns, ns);
        EXPECT_TRUE(e->soapActionFor(QStringLiteral("Autenticar")).isEmpty());
        EXPECT_EQ(decl->operations.size(), 11u);
    }

    std::map<platform::soap::DeclaredType::Kind, int> kinds;
    // The map is keyed by class name because XML names repeat: Retorno and Retorno2 are both
    // "Retorno" on the wire.
    std::map<QString, QString> xmlOf;
    int itemNames = 0;
    for (const auto& t : contractTypes()) {
        ++kinds[t.kind];
        xmlOf[QString::fromLatin1(t.name)] = t.xmlName;
        EXPECT_EQ(t.ns, ns) << t.name;
        itemNames += t.itemNames;
        if (t.kind != platform::soap::DeclaredType::Enumeration) {
            EXPECT_NE(types.find(t.info), nullptr) << t.name;
        }
    }
    // The 35 records include the 4 of kind ElementRecord, which leaves 31 plain ones. A type added
    // to the contract changes these totals.
    EXPECT_EQ(kinds[platform::soap::DeclaredType::Record] + kinds[platform::soap::DeclaredType::ElementRecord], 35);
    EXPECT_EQ(kinds[platform::soap::DeclaredType::ElementRecord], 4);
    EXPECT_EQ(kinds[platform::soap::DeclaredType::Array], 16);
    EXPECT_EQ(itemNames, 6);
    const std::pair<const char*, const char*> renamed[] = {
        {"Retorno2", "Retorno"},
        {"StatusVeiculo2", "StatusVeiculo"},
        {"sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult"},
        {"sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult"},
        {"ReturnDataset2", "ReturnDataset"},
        {"ArrayOfAnomalia2", "ArrayOfAnomalia"},
        {"ArrayOfNotaEntregue2", "ArrayOfNotaEntregue"},
        {"ArrayOfRetornoDevolucao2", "ArrayOfRetornoDevolucao"},
        {"Retorno", "Retorno"},
        {"Viagem", "Viagem"},
    };
    // operator[] gives an empty string for a class that isn't in the map, so a missing type shows
    // up as a failed comparison with its name.
    for (const auto& [cls, xml] : renamed)
        EXPECT_EQ(xmlOf[QString::fromLatin1(cls)], QString::fromLatin1(xml)) << cls;

    // These six members name their entries differently from the default, which matches the total
    // of 6 counted above.
    const std::tuple<const platform::soap::RecordInfo*, const char*, const char*> items[] = {
        {&sgrRetornaReservasCliente::s_info, "Table", "Table1"},
        {&programacao::s_info, "destinatarios", "DestinatarioProgramacao"},
        {&Anomalia::s_info, "ItensDevolvidos", "ItemAnomalia"},
        {&RoteiroViagem::s_info, "Coordenadas", "CoordenadaRoteiro"},
        {&ViagemPlanejada::s_info, "Entregas", "EntregaPlanejada"},
        {&RetornoDevolucao::s_info, "ItensDevolvidos", "ItemDevolucao"},
    };
    for (const auto& [info, member, item] : items)
        EXPECT_EQ(types.itemName(*info, member), QString::fromLatin1(item)) << member;
    // The lookup depends on the record as well as the member: Entregas has an entry name in
    // ViagemPlanejada but none in Viagem, where the answer is empty.
    EXPECT_TRUE(types.itemName(Viagem::s_info, "Entregas").isEmpty());
}
