// The NF-e contract's records as the service sees them, sent and answered through the generated
// client against a loopback server: fresh records, item names, member order, dates, the members taken
// from the cargo contract's tables and the result wrappers' payloads; and what destroying a record frees.
#include "ContractKit.h"
#include "NfeService.h"

#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapError.h"

#include <type_traits>

using namespace contracttest;
using namespace contracts::nfe;
using namespace platform::soap;

namespace {

// Throws instead of failing an expectation because callers use the returned reference straight
// away. An empty or crowded array then ends the test with the parent's name in the message. The
// reference points into the parent's tree, so the envelope must outlive it.
const XmlNode& only(const XmlNode& node)
{
    if (node.children.size() != 1)
        throw std::runtime_error(node.name.toStdString() + " does not hold exactly one element");
    return *node.children.front();
}

// Sends an order with an empty token and gives the order's element.
struct SentOrder {
    // Owns the parsed tree that order() points into. A test has to keep the SentOrder in a named
    // variable for as long as it uses nodes taken from it.
    std::unique_ptr<XmlNode> envelope;
    const XmlNode& order() const { return childOf(operationOf(*envelope), "Pedido"); }
};

} // namespace

// Nothing is set on the order or the token, so their elements must be there but hold no children,
// not even nil ones. The second half asks the same of an item inside an array.
TEST_F(NfeService, FreshProductsAndOrdersAreWrittenWithoutChildElements)
{
    // The answer is laid down before the call because the client waits for it. Only after the call
    // does lastEnvelope() have this request to give.
    result("IntegrarNotaFiscalPorPedido", "<a:Status>true</a:Status>");
    Pedido2 order;
    TokenNF2 token;
    client().IntegrarNotaFiscalPorPedido(&order, &token);
    const auto env = lastEnvelope();
    const XmlNode& call = operationOf(*env);
    EXPECT_EQ(childNames(call), (std::vector<QString>{"Pedido", "TokenXMLNotaFiscal"}));
    EXPECT_TRUE(childOf(call, "Pedido").children.empty());
    // The two arguments of one call live in different namespaces: the order in that of the cargo
    // web service, the token in that of the NF-e objects. Swapping them would leave the local
    // names right and the message wrong.
    EXPECT_EQ(childOf(call, "Pedido").ns, dataContract("Dominio.ObjetosDeValor.WebService.Carga"));
    EXPECT_TRUE(childOf(call, "TokenXMLNotaFiscal").children.empty());
    EXPECT_EQ(childOf(call, "TokenXMLNotaFiscal").ns, dataContract("Dominio.ObjetosDeValor.Embarcador.NFe"));

    result("RemoverNotaFiscal", "<a:Status>true</a:Status>");
    NotaFiscal3 invoice;
    ArrayOfProduto products;
    // append() without an argument adds a fresh item and returns a pointer to it. The pointer is
    // dropped here because the item has to stay untouched.
    products.append();
    invoice.SetProdutos(std::move(products));
    client().RemoverNotaFiscal(&invoice);
    const auto env2 = lastEnvelope();
    // The second request is kept in its own variable, since the nodes read above still belong to
    // the first envelope.
    const XmlNode& product = only(childOf(childOf(operationOf(*env2), "notaFiscal"), "Produtos"));
    EXPECT_EQ(product.name, QStringLiteral("Produto"));
    EXPECT_TRUE(product.children.empty());
}

// Fills four arrays of one order and checks the item elements in each. An item takes its name from
// the element type and not from the member that holds it, so the names can't be derived from the
// order's own member list.
TEST_F(NfeService, AnOrderNamesTheItemsOfEachOfItsArrays)
{
    Pedido2 order;
    order.SetCNPJsDestinatariosNaoAutorizados({"11222333000181", "44555666000172", "77888999000163"});
    ArrayOfCargaPedidoProduto lines;
    // The new item is changed in place through the pointer from append(). The array is moved into
    // the order only afterwards, as the setter takes it over.
    lines.append()->SetProduto(QStringLiteral("Picanha"));
    order.SetProdutos(std::move(lines));
    ArrayOfProduto products;
    products.append()->SetCodigoProduto(QStringLiteral("1001"));
    order.SetProdutosPedido(std::move(products));
    ArrayOfNotaFiscal2 invoices;
    invoices.append()->SetNumero(123);
    order.SetNotasFiscais(std::move(invoices));
    result("IntegrarNotaFiscalPorPedido", "<a:Status>true</a:Status>");
    client().IntegrarNotaFiscalPorPedido(&order, nullptr);
    const SentOrder sent{lastEnvelope()};

    // One row for each array: the order's member, the name expected of its items, how many were
    // put in above, and the namespace the items must carry.
    struct Case {
        const char* member;
        const char* item;
        std::size_t count;
        QString ns;
    };
    // Produtos and ProdutosPedido are easily confused: the first holds CargaPedidoProduto items,
    // the second Produto items, and their namespaces differ too. Plain strings belong to no
    // contract record, so they use the general serialization arrays namespace.
    const Case cases[] = {
        {"CNPJsDestinatariosNaoAutorizados", "string", 3, QLatin1String(ns::SerializationArraysNamespace)},
        {"Produtos", "CargaPedidoProduto", 1, dataContract("Dominio.ObjetosDeValor.Embarcador.Carga")},
        {"ProdutosPedido", "Produto", 1, dataContract("Dominio.ObjetosDeValor.Embarcador.Pedido")},
        {"NotasFiscais", "NotaFiscal", 1, dataContract("Dominio.ObjetosDeValor.WebService.Carga")},
    };
    for (const Case& c : cases) {
        const XmlNode& member = childOf(sent.order(), c.member);
        // The count is asserted first. With an empty array the inner loop would run zero times and
        // the row would pass without checking a name.
        ASSERT_EQ(member.children.size(), c.count) << c.member;
        for (const auto& item : member.children) {
            EXPECT_EQ(item->name, QString::fromLatin1(c.item)) << c.member;
            EXPECT_EQ(item->ns, c.ns) << c.member;
        }
    }
    // Besides the name, the value must have travelled: the number 123 set on the invoice comes out
    // as the text of its Numero element.
    EXPECT_EQ(childOf(only(childOf(sent.order(), "NotasFiscais")), "Numero").text, QStringLiteral("123"));
}

// Builds one invoice from the inside out, because each setter takes over a finished object by
// move. The sent tree is then walked from the outside in, and only() checks at each array that
// exactly one item arrived.
TEST_F(NfeService, InvoiceProductAndVehicleArraysNameTheirItemsAfterTheirElementTypes)
{
    auto product = std::make_unique<Produto2>();
    ArrayOfFiliais branches;
    branches.append();
    product->SetFiliais(std::move(branches));
    ArrayOfLote lots;
    lots.append();
    product->SetProdutoLotes(std::move(lots));
    auto vehicle = std::make_unique<Veiculo2>();
    // A vehicle's trailers are vehicles themselves, so the item under Reboques is again called
    // Veiculo.
    ArrayOfVeiculo trailers;
    trailers.append()->SetPlaca(QStringLiteral("REB0001"));
    vehicle->SetReboques(std::move(trailers));
    auto driver = std::make_unique<Motorista2>();
    // Marks the driver's members as present so that the whole list is written. A fresh driver
    // would write no children, and the count and order below could not be checked.
    markEveryMemberPresent(*driver);
    ArrayOfMotorista drivers;
    drivers.append(std::move(driver));
    vehicle->SetMotoristas(std::move(drivers));

    ArrayOfNotaFiscal invoices;
    // The array owns the invoice and this pointer only borrows it. It is used to fill in the
    // invoice while the array stays in place, before the call.
    NotaFiscal4* invoice = invoices.append();
    ArrayOfProduto products;
    products.append(std::move(product));
    invoice->SetProdutos(std::move(products));
    ArrayOfContainer containers;
    containers.append();
    invoice->SetContaineres(std::move(containers));
    invoice->SetVeiculo(std::move(vehicle));
    result("InformarDadosContabeisNotaFiscal", "<a:Status>true</a:Status>");
    client().InformarDadosContabeisNotaFiscal(invoices);

    const auto env = lastEnvelope();
    const XmlNode& sent = only(childOf(operationOf(*env), "notasFiscais"));
    EXPECT_EQ(sent.name, QStringLiteral("NotaFiscal"));
    EXPECT_EQ(sent.ns, dataContract("Dominio.ObjetosDeValor.Embarcador.NFe"));
    const XmlNode& sentProduct = only(childOf(sent, "Produtos"));
    // Here the member and its item share one name, Filiais inside Filiais, unlike the lots, where
    // ProdutoLotes holds Lote.
    EXPECT_EQ(only(childOf(sentProduct, "Filiais")).name, QStringLiteral("Filiais"));
    EXPECT_EQ(only(childOf(sentProduct, "ProdutoLotes")).name, QStringLiteral("Lote"));
    EXPECT_EQ(only(childOf(sent, "Containeres")).name, QStringLiteral("Container"));
    const XmlNode& sentVehicle = childOf(sent, "Veiculo");
    EXPECT_EQ(only(childOf(sentVehicle, "Reboques")).name, QStringLiteral("Veiculo"));
    const XmlNode& sentDriver = only(childOf(sentVehicle, "Motoristas"));
    EXPECT_EQ(sentDriver.name, QStringLiteral("Motorista"));
    // Asserted, not just expected, because the lines below index from the end and need at least
    // two children.
    ASSERT_EQ(sentDriver.children.size(), 30u);
    // Members are ordered by character code, in which capitals come before small letters. So
    // tipoMotorista follows Transportador, although a dictionary order would put it first.
    EXPECT_EQ(sentDriver.children.back()->name, QStringLiteral("tipoMotorista"));
    EXPECT_EQ(sentDriver.children[sentDriver.children.size() - 2]->name, QStringLiteral("Transportador"));
}

// Covers three things that must not depend on how a record was filled: the order of its members, a
// date-time with a zone, and a date kept as free text.
TEST_F(NfeService, MembersKeepTheirOrderAndDatesTheirForm)
{
    Protocolos4 protocol;
    // The setters are called out of order on purpose. The output must still begin with
    // Destinatario and end with the two names in small letters, where Carga precedes Pedido.
    protocol.SetprotocoloIntegracaoPedido(2);
    protocol.SetprotocoloIntegracaoCarga(1);
    // Fresh parties are enough here: a member that was set writes its element even when the object
    // in it has nothing set.
    protocol.SetRemetente(std::make_unique<Pessoa2>());
    protocol.SetDestinatario(std::make_unique<Pessoa2>());
    protocol.SetRastreamentoPedido(QStringLiteral("R1"));
    protocol.SetParametroIdentificacaoCliente(QStringLiteral("P1"));
    result("ConfirmarRecebimentoCargaAguardandoNotasFiscais", "<a:Status>true</a:Status>");
    client().ConfirmarRecebimentoCargaAguardandoNotasFiscais(&protocol);
    const auto env = lastEnvelope();
    EXPECT_EQ(childNames(childOf(operationOf(*env), "protocolo")),
              (std::vector<QString>{"Destinatario", "ParametroIdentificacaoCliente", "RastreamentoPedido", "Remetente",
                                    "protocoloIntegracaoCarga", "protocoloIntegracaoPedido"}));

    // NotaFiscal3's issue date is a date-time that keeps its zone; NotaFiscal4's is text as set.
    NotaFiscal3 removed;
    // The time is picked so that a change of zone would show in the date as well: 23:15 at -03:00
    // is 02:15 on 1 July in UTC. The text must come back with the same day and offset.
    removed.SetDataEmissao(std::make_unique<TXSDateTime>(QStringLiteral("2024-06-30T23:15:00-03:00")));
    result("RemoverNotaFiscal", "<a:Status>true</a:Status>");
    client().RemoverNotaFiscal(&removed);
    const auto env2 = lastEnvelope();
    EXPECT_EQ(childOf(childOf(operationOf(*env2), "notaFiscal"), "DataEmissao").text,
              QStringLiteral("2024-06-30T23:15:00-03:00"));

    ArrayOfNotaFiscal invoices;
    // No calendar has 31 February and no clock 25:61, so parsing and formatting this value again
    // could not give the same text. It has to pass through untouched.
    invoices.append()->SetDataEmissao(QStringLiteral("31/02/2024 25:61"));
    result("InformarDadosContabeisNotaFiscal", "<a:Status>true</a:Status>");
    client().InformarDadosContabeisNotaFiscal(invoices);
    const auto env3 = lastEnvelope();
    EXPECT_EQ(childOf(only(childOf(operationOf(*env3), "notasFiscais")), "DataEmissao").text,
              QStringLiteral("31/02/2024 25:61"));
}

TEST_F(NfeService, MembersTakenFromTheCargoTablesAreWrittenWithThisContractsTypes)
{
    // Checked by the compiler: if one of these accessors gave another type, such as a class of the
    // cargo contract, this file would not build. Single records are handed out as pointers, arrays
    // as references.
    static_assert(std::is_same_v<decltype(std::declval<FreteValor2&>().ICMS()), ICMS2*>);
    static_assert(std::is_same_v<decltype(std::declval<FreteValor2&>().ISS()), ISS2*>);
    static_assert(std::is_same_v<decltype(std::declval<ModeloVeicular2&>().DivisaoCapacidade()),
                                 ArrayOfDivisaoCapacidadeModeloVeicular&>);

    auto freight = std::make_unique<FreteValor2>();
    // The marks come first, so that the name list further down shows the place of members that are
    // never given a value, such as FreteProprio.
    markEveryMemberPresent(*freight);
    auto icms = std::make_unique<ICMS2>();
    icms->SetCST(QStringLiteral("00"));
    freight->SetICMS(std::move(icms));
    freight->SetISS(std::make_unique<ISS2>());
    auto operation = std::make_unique<TipoOperacao2>();
    operation->SetCNPJsDaOperacao({"11222333000181", "44555666000172"});
    Pedido2 order;
    order.SetValorFrete(std::move(freight));
    order.SetTipoOperacao(std::move(operation));
    result("IntegrarNotaFiscalPorPedido", "<a:Status>true</a:Status>");
    client().IntegrarNotaFiscalPorPedido(&order, nullptr);
    const SentOrder sent{lastEnvelope()};

    const XmlNode& sentFreight = childOf(sent.order(), "ValorFrete");
    EXPECT_EQ(childNames(sentFreight),
              (std::vector<QString>{"ComponentesAdicionais", "FreteFilialEmissora", "FreteProprio", "ICMS", "ISS",
                                    "ValorAReceberSemImpostoIncluso", "ValorPrestacaoServico", "ValorTotalAReceber"}));
    // An element carries the namespace of the record that declares the member, not that of the
    // member's type. ICMS is therefore in the freight namespace, while CST inside it is in the tax
    // namespace.
    EXPECT_EQ(childOf(sentFreight, "ICMS").ns, dataContract("Dominio.ObjetosDeValor.Embarcador.Frete"));
    EXPECT_EQ(childOf(childOf(sentFreight, "ICMS"), "CST").ns, dataContract("Dominio.ObjetosDeValor.Embarcador.ICMS"));
    const XmlNode& cnpjs = childOf(childOf(sent.order(), "TipoOperacao"), "CNPJsDaOperacao");
    // Both entries must be there before the first is indexed. They are plain strings, so the item
    // is called string here as well.
    ASSERT_EQ(cnpjs.children.size(), 2u);
    EXPECT_EQ(cnpjs.children[0]->name, QStringLiteral("string"));
}

// Presence is tracked apart from the value: a payload of false or 0 equals the default, yet must
// be written once it was set and left out before. The test checks this when writing, in the member
// tables and when reading.
TEST_F(NfeService, PlainPayloadsOfResultWrappersArePresentOnlyOnceSet)
{
    Kit kit(registerContract);
    for (const bool set : {false, true}) {
        RetornoOfboolean2 flag;
        RetornoOfint2 number;
        // Sets exactly the default values. If the writer judged by value, both rounds of the loop
        // would give the same output and the round with set true would fail.
        if (set) {
            flag.SetObjeto(false);
            number.SetObjeto(0);
        }
        const auto flagXml = parseXml(kit.write(flag));
        const auto numberXml = parseXml(kit.write(number));
        EXPECT_EQ(valueNode(*flagXml).child(QStringLiteral("Objeto")) != nullptr, set);
        EXPECT_EQ(valueNode(*numberXml).child(QStringLiteral("Objeto")) != nullptr, set);
        // The child exists only in this round. In the other one child() gives null, and reading
        // its text would crash the test.
        if (set) {
            EXPECT_EQ(valueNode(*flagXml).child(QStringLiteral("Objeto"))->text, QStringLiteral("false"));
            EXPECT_EQ(valueNode(*numberXml).child(QStringLiteral("Objeto"))->text, QStringLiteral("0"));
        }
    }
    // The flags are compared whole, so the payload must be optional and nothing else. A nillable
    // flag next to it would fail here.
    EXPECT_EQ(memberInfo(RetornoOfboolean2::s_info, "Objeto").flags, unsigned(Opt));
    EXPECT_EQ(memberInfo(RetornoOfint2::s_info, "Objeto").flags, unsigned(Opt));

    // Reading follows the same rule. A payload of 0 counts as specified, while an answer without
    // the element leaves it unspecified even though Status next to it was read.
    result("IntegrarNotaFiscal", "<a:Objeto>0</a:Objeto><a:Status>true</a:Status>");
    const auto withObject = client().IntegrarNotaFiscal(nullptr);
    ASSERT_TRUE(withObject);
    EXPECT_TRUE(withObject->Objeto_Specified());
    result("IntegrarNotaFiscal", "<a:Status>false</a:Status>");
    const auto without = client().IntegrarNotaFiscal(nullptr);
    ASSERT_TRUE(without);
    EXPECT_FALSE(without->Objeto_Specified());
    EXPECT_TRUE(without->Status_Specified());
}

// Reads a page with nested records, nil values and vehicles within vehicles, then reads it again
// under a tight depth limit. Last comes a round trip of two company classes that share one element
// name.
TEST_F(NfeService, AnswersAreReadIntoThisContractsOwnClasses)
{
    const char* nfe = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe";
    // The page binds the prefixes b, p and f itself. It uses a and i without declaring them, so
    // they have to be bound by the answer it is placed in.
    const std::string page =
        std::string(R"(<a:Objeto><a:Itens xmlns:b=")") + nfe
        + R"(" xmlns:p="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas" xmlns:f="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota">)"
          R"(<b:NotaFiscal><b:ClassificacaoNFe i:nil="true"/><b:DataEmissao>2024-06-30</b:DataEmissao>)"
          R"(<b:Destinatario><p:ExigeAgendamento i:nil="true"/><p:IndicadorIE i:nil="true"/><p:RazaoSocial>Frigorífico Sul</p:RazaoSocial></b:Destinatario>)"
          R"(<b:Transportador><p:CNPJ>11222333000181</p:CNPJ></b:Transportador>)"
          R"(<b:Veiculo><f:Placa>CAV0001</f:Placa><f:Reboques><f:Veiculo><f:Placa>REB0001</f:Placa><f:Reboques><f:Veiculo>)"
          R"(<f:Placa>REB0002</f:Placa></f:Veiculo></f:Reboques></f:Veiculo></f:Reboques></b:Veiculo>)"
          R"(</b:NotaFiscal></a:Itens><a:NumeroTotalDeRegistro>1</a:NumeroTotalDeRegistro></a:Objeto><a:Status>true</a:Status>)";
    result("BuscarNotasFiscaisVinculadas", page);
    const auto r = client().BuscarNotasFiscaisVinculadas(1, 2, QString(), 0, 50);
    // Both the result and its page must exist before the lines below follow the pointers.
    ASSERT_TRUE(r && r->Objeto());
    ASSERT_EQ(r->Objeto()->Itens().size(), 1u);
    // Borrowed from the page inside r, so r has to stay alive while the invoice is examined.
    const NotaFiscal4* invoice = r->Objeto()->Itens()[0];
    // A nillable value read as nil is present with its empty value.
    EXPECT_TRUE(invoice->ClassificacaoNFe_Specified());
    EXPECT_EQ(invoice->ClassificacaoNFe(), ClassificacaoNFe::Todos);
    ASSERT_NE(invoice->Destinatario(), nullptr);
    EXPECT_TRUE(invoice->Destinatario()->ExigeAgendamento_Specified());
    EXPECT_FALSE(invoice->Destinatario()->ExigeAgendamento());
    EXPECT_TRUE(invoice->Destinatario()->IndicadorIE_Specified());
    EXPECT_EQ(invoice->Destinatario()->RazaoSocial(), QStringLiteral("Frigorífico Sul"));
    ASSERT_NE(invoice->Transportador(), nullptr);
    // The address of the record description identifies the class. Comparing names would prove
    // little, as two company classes are both called Empresa.
    EXPECT_EQ(&invoice->Transportador()->recordInfo(), &Empresa3::s_info);
    QStringList plates;
    // Follows the first trailer at each level until a vehicle has none. The page nests REB0001 in
    // CAV0001 and REB0002 in REB0001, so the walk gives three plates in that order.
    for (const Veiculo2* v = invoice->Veiculo(); v; v = v->Reboques().empty() ? nullptr : v->Reboques()[0])
        plates << v->Placa();
    EXPECT_EQ(plates, (QStringList{"CAV0001", "REB0001", "REB0002"}));

    // The same answer nested beyond the read limit fails clearly.
    ReadLimits shallow;
    // The payload alone goes past this: from Objeto through Itens, NotaFiscal and three vehicles
    // with two Reboques between them, the innermost Placa is the ninth element down.
    shallow.maxDepth = 8;
    result("BuscarNotasFiscaisVinculadas", page);
    try {
        client(shallow).BuscarNotasFiscaisVinculadas(1, 2, QString(), 0, 50);
        // Reached only when the read did not throw. Without this line a reader that ignored the
        // limit would pass the test.
        ADD_FAILURE() << "read beyond the depth limit";
    } catch (const SoapError& e) {
        // The message must name the limit that was exceeded, so that the failure can be told from
        // any other SoapError.
        EXPECT_NE(std::string(e.what()).find("deeper than 8"), std::string::npos) << e.what();
    }

    // Both companies named "Empresa" read back each to its own class.
    Kit kit(registerContract);
    // The two members use different company classes, whose state registration members differ only
    // by an underscore. Each gets its own value, ST-1 or ST-2, so that a mix-up shows.
    Pedido2 order;
    auto responsible = std::make_unique<Empresa4>();
    responsible->SetInscricao_ST(QStringLiteral("ST-1"));
    order.SetEmpresaResponsavel(std::move(responsible));
    auto carrier = std::make_unique<Empresa3>();
    carrier->SetInscricaoST(QStringLiteral("ST-2"));
    order.SetTransportadoraEmitentePedido(std::move(carrier));
    const auto back = kit.roundTrip(order);
    ASSERT_TRUE(back->EmpresaResponsavel() && back->TransportadoraEmitentePedido());
    EXPECT_EQ(&back->EmpresaResponsavel()->recordInfo(), &Empresa4::s_info);
    EXPECT_EQ(back->EmpresaResponsavel()->Inscricao_ST(), QStringLiteral("ST-1"));
    EXPECT_EQ(&back->TransportadoraEmitentePedido()->recordInfo(), &Empresa3::s_info);
    EXPECT_EQ(back->TransportadoraEmitentePedido()->InscricaoST(), QStringLiteral("ST-2"));
}

// Ownership runs from the wrapper to its page and on to the page's invoices. The log must name the
// page before its items, and the items in the order they were added.
TEST(NfeRecords, DestroyingAWrapperFreesItsPageThenThePagesItems)
{
    struct Case {
        int items; // -1: Itens never set
        FreeLog expected;
    };
    // The rows cover a filled array, one that was never set and one that was set but empty. The
    // last two must free the page alone.
    const Case cases[] = {{2, {"page", "nf1", "nf2"}}, {-1, {"page"}}, {0, {"page"}}};
    for (const Case& c : cases) {
        // Declared outside the inner block, because the tracked objects write to it while the
        // block's end destroys them. Only then is it compared.
        FreeLog log;
        {
            RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2 wrapper;
            auto page = tracked<PaginacaoOfNotaFiscal6G1AQy_Sx2>("page", log);
            if (c.items >= 0) {
                ArrayOfNotaFiscal items;
                for (int i = 1; i <= c.items; ++i)
                    items.append(tracked<NotaFiscal4>("nf" + std::to_string(i), log));
                page->SetItens(std::move(items));
            }
            wrapper.SetObjeto(std::move(page));
        }
        EXPECT_EQ(log, c.expected) << c.items;
    }
}

// The expected log is a depth-first walk: a vehicle is named first, then what hangs from its
// arrays, then its single members. Each of those is finished before the next begins, so brand
// comes before owner.
TEST(NfeRecords, DestroyingAVehicleFreesEachVehicleOnceArraysFirstThenItsSingleMembers)
{
    FreeLog log;
    {
        auto truck = tracked<Veiculo2>("truck", log);
        ArrayOfAnexo attachments;
        attachments.append(tracked<Anexo2>("attachment", log));
        truck->SetAnexos(std::move(attachments));
        auto first = tracked<Veiculo2>("trailer1", log);
        ArrayOfVeiculo second;
        second.append(tracked<Veiculo2>("trailer1.1", log));
        // Gives the first trailer a trailer of its own. It has to be freed as part of trailer1,
        // thus before trailer2.
        first->SetReboques(std::move(second));
        ArrayOfVeiculo trailers;
        trailers.append(std::move(first));
        trailers.append(tracked<Veiculo2>("trailer2", log));
        truck->SetReboques(std::move(trailers));
        auto model = tracked<Modelo2>("model", log);
        model->SetMarca(tracked<Marca2>("brand", log));
        truck->SetModelo(std::move(model));
        auto owner = tracked<Proprietario2>("owner", log);
        // The owner has three record members, two of them of the same type. Each gets a label of
        // its own, as otherwise the log could not show that both were freed.
        owner->SetFornecedorValePedagio(tracked<Pessoa2>("supplier", log));
        owner->SetResponsavelValePedagio(tracked<Pessoa2>("responsible", log));
        owner->SetTransportadorTerceiro(tracked<Empresa3>("carrier", log));
        truck->SetProprietario(std::move(owner));
    }
    EXPECT_EQ(log, (FreeLog{"truck", "attachment", "trailer1", "trailer1.1", "trailer2", "model", "brand", "owner",
                            "supplier", "responsible", "carrier"}));
}

TEST(NfeRecords, DestroyingAnOrderReleasesEachRecordMemberOnce)
{
    FreeLog log;
    Filled filled;
    {
        Pedido2 order;
        // Fills the owned members first, so that the setters below replace existing objects. What
        // a setter hands back is dropped at the end of its statement.
        filled = fillOwnedMembers(order);
        const char* parties[] = {"Destinatario", "Embarcador", "Expedidor", "ProvedorOS",
                                 "Recebedor",    "Remetente",  "Tomador"};
        order.SetDestinatario(tracked<Pessoa2>(parties[0], log));
        order.SetEmbarcador(tracked<Pessoa2>(parties[1], log));
        order.SetExpedidor(tracked<Pessoa2>(parties[2], log));
        order.SetProvedorOS(tracked<Pessoa2>(parties[3], log));
        order.SetRecebedor(tracked<Pessoa2>(parties[4], log));
        order.SetRemetente(tracked<Pessoa2>(parties[5], log));
        order.SetTomador(tracked<Pessoa2>(parties[6], log));
        // Set after the parties but expected third in the log, between Embarcador and Expedidor.
        // This shows that the order of the setter calls has no influence on the order of release.
        order.SetEmpresaResponsavel(tracked<Empresa4>("EmpresaResponsavel", log));
        order.SetTransportadoraEmitente(tracked<Empresa4>("TransportadoraEmitente", log));
        order.SetTransportadoraEmitentePedido(tracked<Empresa3>("TransportadoraEmitentePedido", log));
        EXPECT_TRUE(log.empty()); // the objects the setters handed back were not tracked
    }
    // Declaration order; every other owned member and array item is freed too (the sanitizer build
    // holds that nothing is freed twice or left behind).
    EXPECT_EQ(log, (FreeLog{"Destinatario", "Embarcador", "EmpresaResponsavel", "Expedidor", "ProvedorOS", "Recebedor",
                            "Remetente", "Tomador", "TransportadoraEmitente", "TransportadoraEmitentePedido"}));
    EXPECT_EQ(filled.arrays, 4);
}
