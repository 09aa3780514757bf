// The description check: the cargo contract's descriptions, and the platform's enumeration library as
// the four platform contracts take it, held against the totals their tables give. A failure names the
// description file (or record, enumeration, namespace) and the count that differs.
#include "ContractKit.h"

#include "Cargas.h"
#include "CteEnumerations.h"
#include "MdfeEnumerations.h"
#include "NFe.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace contracttest;
using platform::soap::DeclaredType;

namespace {

const std::vector<DeclaredType>& cargo()
{
    static const std::vector<DeclaredType> types = contracts::cargo::contractTypes();
    return types;
}

void expectTotals(const char* what, const Totals& t, int records, int members, int fields, int owned, int items)
{
    EXPECT_EQ(t.records, records) << what << ": records";
    EXPECT_EQ(t.elementRecords, records) << what << ": element records";
    EXPECT_EQ(t.members, members) << what << ": members";
    EXPECT_EQ(t.fieldMembers, fields) << what << ": field members";
    EXPECT_EQ(t.ownedMembers, owned) << what << ": owned members";
    EXPECT_EQ(t.itemNames, items) << what << ": item names";
}

Totals ofFile(const char* file)
{
    return sum(cargo(), [&](const DeclaredType& d) { return qstrcmp(d.file, file) == 0; });
}

// The four records of the contract's second half that the records of this half hold.
const std::set<std::string> kBorrowed{"Componente2", "ComponenteAdicional2", "MotoristaContato2", "Carregamento3"};

} // namespace

TEST(CargoDescriptions, EachRecordFileHoldsTheRecordsAndMembersOfItsTables)
{
    struct Row {
        const char* file;
        int records, members, fields, owned, items;
    };
    // BookingPortageCargoDetails2 (one field member) belongs to both the loads and the bookings
    // tables; it is described once, with the bookings.
    const Row firstHalf[] = {
        {"PartiesAndPlaces", 19, 226, 0, 21, 4},
        {"ShipperMasterData", 25, 170, 0, 36, 6},
        {"LoadsFreightAndProducts", 30 - 1, 236 - 1, 0, 88, 20},
        {"PortsVesselsContainersAndBookings", 19, 162, 56, 56, 2},
        {"InvoicesLoadRecordsAndReplies", 11, 199, 0, 58, 4},
        {"CancellationsOrdersAndTransportDocuments", 17, 114, 0, 33, 7},
    };
    // The CT-e records and the orders hold the four records the first half borrowed.
    const Row secondHalf[] = {
        {"CteDocumentsCargoAndModalDetails", 18, 109, 0, 35, 5},
        {"CteDocuments", 14, 143, 0, 52, 14},
        {"CteRecords", 8, 174, 0, 57, 9},
        {"OrdersLoadingsAndProtocols", 16, 148, 0, 53, 9},
        {"ServiceResultsPagesAndLoads", 57, 254, 0, 55, 26},
        {"LoadRecord", 1, 269, 0, 92, 11},
    };
    const auto check = [](const Row* begin, const Row* end) {
        Totals half;
        for (const Row* r = begin; r != end; ++r) {
            const Totals t = ofFile(r->file);
            expectTotals(r->file, t, r->records, r->members, r->fields, r->owned, r->items);
            half.records += t.records;
            half.members += t.members;
        }
        return half;
    };
    const Totals first = check(std::begin(firstHalf), std::end(firstHalf));
    const Totals second = check(std::begin(secondHalf), std::end(secondHalf));
    const Totals borrowed = sum(cargo(), [](const DeclaredType& d) { return kBorrowed.count(d.name) > 0; });
    EXPECT_EQ(first.records + borrowed.records, 124) << "records of the first half";
    EXPECT_EQ(first.members + borrowed.members, 1133) << "members of the first half";
    EXPECT_EQ(second.records - borrowed.records, 110) << "records of the second half";

    const auto counts = contracts::cargo::contractCounts();
    EXPECT_EQ(counts.records, 234);
    EXPECT_EQ(counts.elementRecords, 234);
    EXPECT_EQ(counts.pendingRecords, 0);
    EXPECT_EQ(counts.setterMembers, 2147);
    EXPECT_EQ(counts.fieldMembers, 56);
    EXPECT_EQ(counts.itemNames, 117);
    EXPECT_EQ(counts.arrays, 89);
    EXPECT_EQ(counts.enumerations, 91);
}

TEST(CargoDescriptions, RecordsHaveTheMemberAndOwnedCountsTheirHeadingsGive)
{
    struct Row {
        const char* record;
        int members, owned;
    };
    const Row rows[] = {
        // parties and places
        {"Pessoa2", 43, 4},
        {"Empresa3", 19, 3},
        {"Empresa4", 37, 0},
        {"Cliente2", 46, 1},
        {"Filial3", 4, 0},
        {"Filial4", 7, 1},
        {"Motorista5", 5, 0},
        {"DadosBancarios2", 6, 2},
        {"Endereco2", 18, 2},
        {"EnderecoDadosComplementares2", 4, 0},
        {"Localidade2", 9, 2},
        {"Regiao2", 4, 0},
        {"Pais2", 3, 0},
        {"Fronteira2", 5, 2},
        {"SubareaCliente2", 5, 0},
        {"Certificado2", 3, 2},
        {"Banco2", 2, 0},
        {"GrupoPessoa2", 4, 2},
        {"MesoRegiao2", 2, 0},
        // invoices, load records and replies
        {"NotaFiscal5", 90, 42},
        {"Canhoto2", 12, 0},
        {"NotaFiscal4", 15, 7},
        {"Documentacao2", 13, 3},
        {"DadosTransporteMaritimo2", 32, 0},
        {"FreteRota2", 16, 6},
        {"CargaCancelamento4", 6, 0},
        {"RetornoBooking2", 4, 0},
        {"AjusteDatasPedido2", 3, 0},
        {"RetornoAlteracaoPedido2", 3, 0},
        {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2", 5, 0},
        // records that other groups name by their size
        {"ModeloVeicular2", 7, 2},
        {"Motorista6", 30, 5},
        {"TipoOperacao2", 11, 0},
        {"Produto3", 63, 29},
        {"FreteValor2", 8, 8},
        // the borrowed four
        {"Componente2", 3, 0},
        {"ComponenteAdicional2", 4, 2},
        {"MotoristaContato2", 6, 0},
        {"Carregamento3", 14, 4},
        // CT-e documents
        {"CTe3", 67, 36},
        {"InformacaoCarga2", 9, 3},
        {"InformacaoModal2", 25, 0},
        {"ModalRodoviario2", 6, 2},
        {"ModalAquaviarioContainer2", 6, 1},
        {"ModalAquaviarioContainerDocumento2", 5, 1},
        {"ModalDutoviario2", 3, 3},
        {"CTeComplementar2", 1, 0},
        {"CTeAnulacao2", 2, 1},
        {"CTeSubstituicao2", 11, 2},
        {"Duplicata2", 3, 2},
        {"Observacao3", 2, 0},
        {"ContaContabil2", 1, 0},
        {"CentroResultado4", 2, 1},
        // CT-e records, orders and the load record
        {"CTe4", 127, 43},
        {"CargaDocumentos2", 9, 8},
        {"Pedido7", 88, 36},
        {"CargaIntegracao2", 269, 92},
    };
    for (const Row& r : rows) {
        const DeclaredType* d = find(cargo(), r.record);
        ASSERT_NE(d, nullptr) << r.record;
        EXPECT_EQ(d->members, r.members) << r.record << ": members";
        EXPECT_EQ(d->ownedMembers, r.owned) << r.record << ": owned members";
    }
}

TEST(CargoDescriptions, EnumerationsAndArraysFileDeclaresTheContractsEnumerationsAndArrays)
{
    const Totals t = ofFile("EnumerationsAndArrays");
    EXPECT_EQ(t.enumerations, 91) << "EnumerationsAndArrays: enumerations";
    EXPECT_EQ(t.arrays, 89) << "EnumerationsAndArrays: arrays";

    std::map<QString, int> perNamespace;
    for (const DeclaredType& d : cargo())
        if (d.kind == DeclaredType::Enumeration)
            ++perNamespace[d.ns];
    EXPECT_EQ(perNamespace[dataContract("Dominio.ObjetosDeValor.Enumerador")], 1);
    EXPECT_EQ(perNamespace[dataContract("Dominio.Enumeradores")], 20);
    EXPECT_EQ(perNamespace[dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores")], 70);

    int ofRecords = 0, ofEnumerations = 0, ofValues = 0, underOtherName = 0;
    std::map<QString, int> xmlNames;
    for (const DeclaredType& d : cargo()) {
        if (d.kind != DeclaredType::Array)
            continue;
        const auto* a = static_cast<const platform::soap::ArrayInfo*>(d.info);
        (a->itemKind == platform::soap::Kind::Record ? ofRecords
         : a->itemKind == platform::soap::Kind::Enum ? ofEnumerations
                                                     : ofValues)++;
        if (d.xmlName != QLatin1String(d.name))
            ++underOtherName;
        ++xmlNames[d.xmlName];
    }
    EXPECT_EQ(ofRecords, 85);
    EXPECT_EQ(ofEnumerations, 1);
    EXPECT_EQ(ofValues, 3);
    EXPECT_EQ(underOtherName, 13);
    std::map<QString, int> shared;
    for (const auto& [name, n] : xmlNames)
        if (n > 1)
            shared[name] = n;
    const std::map<QString, int> expected{
        {QStringLiteral("ArrayOfPedido"), 4},     {QStringLiteral("ArrayOfNotaFiscal"), 3},
        {QStringLiteral("ArrayOfMotorista"), 3},  {QStringLiteral("ArrayOfVeiculo"), 2},
        {QStringLiteral("ArrayOfObservacao"), 2}, {QStringLiteral("ArrayOfCTe"), 2},
        {QStringLiteral("ArrayOfProtocolos"), 2}, {QStringLiteral("ArrayOfBlocoCarregamento"), 2},
        {QStringLiteral("ArrayOfProduto"), 2}};
    EXPECT_EQ(shared, expected);
}

namespace {

const platform::soap::RecordInfo& recordInfo(const DeclaredType& d)
{
    return *static_cast<const platform::soap::RecordInfo*>(d.info);
}

std::vector<std::string> memberNames(const platform::soap::RecordInfo& info)
{
    std::vector<std::string> out;
    for (const auto& m : info.members)
        out.push_back(m.name);
    return out;
}

} // namespace

TEST(CargoDescriptions, ResultsAndPagesAreBuiltAlikeAndDifferOnlyInTheirPayload)
{
    using Names = std::vector<std::string>;
    const Names result{"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"};
    const Names page{"Itens", "NumeroTotalDeRegistro"};
    int results = 0, pages = 0, resultsHere = 0, pagesHere = 0;
    for (const DeclaredType& d : cargo()) {
        if (d.kind != DeclaredType::Record)
            continue;
        const std::string name = d.name;
        const bool here = qstrcmp(d.file, "ServiceResultsPagesAndLoads") == 0;
        if (name.rfind("RetornoOf", 0) == 0) {
            EXPECT_EQ(memberNames(recordInfo(d)), result) << name;
            ++results;
            resultsHere += here;
        } else if (name.rfind("PaginacaoOf", 0) == 0) {
            EXPECT_EQ(memberNames(recordInfo(d)), page) << name;
            ++pages;
            pagesHere += here;
        } else {
            continue;
        }
        EXPECT_EQ(d.ns, dataContract("ZUR.WebService")) << name;
    }
    EXPECT_EQ(results, 29);
    EXPECT_EQ(pages, 9);
    EXPECT_EQ(resultsHere, 25);
    EXPECT_EQ(pagesHere, 6);
    EXPECT_EQ(sum(cargo(),
                  [](const DeclaredType& d) {
                      return qstrcmp(d.file, "ServiceResultsPagesAndLoads") == 0
                             && std::string(d.name).rfind("RetornoOf", 0) != 0
                             && std::string(d.name).rfind("PaginacaoOf", 0) != 0;
                  })
                  .records,
              26);
}

TEST(CargoDescriptions, LoadRecordHasTheMembersOfItsTableByType)
{
    using platform::soap::Kind;
    std::map<std::string, int> byType;
    int ownedRecordsAndDecimals = 0, arraysOfRecords = 0;
    for (const auto& m : contracts::cargo::CargaIntegracao2::s_info.members) {
        switch (m.type.kind) {
        case Kind::String: ++byType["string"]; break;
        case Kind::Integer: ++byType["Integer"]; break;
        case Kind::Int64: ++byType["Int64"]; break;
        case Kind::Boolean: ++byType["Boolean"]; break;
        case Kind::Enum: ++byType["enumeration"]; break;
        case Kind::Decimal: ++byType["decimal"], ++ownedRecordsAndDecimals; break;
        case Kind::Record: ++byType["record"], ++ownedRecordsAndDecimals; break;
        case Kind::RecordArray: ++byType["array"], ++arraysOfRecords; break;
        case Kind::ValueArray: ++byType["array"]; break;
        default: ++byType["other"]; break;
        }
    }
    const std::map<std::string, int> expected{{"string", 106}, {"Integer", 21},     {"Int64", 1},   {"decimal", 24},
                                              {"Boolean", 29}, {"enumeration", 16}, {"record", 61}, {"array", 11}};
    EXPECT_EQ(byType, expected);
    EXPECT_EQ(ownedRecordsAndDecimals, 85);
    EXPECT_EQ(arraysOfRecords, 7);
}

TEST(CargoDescriptions, NamesNumbersAndNamespacesOfTheWholeContract)
{
    int endIn2 = 0, endIn3To8 = 0, numberedElements = 0, numberedArrays = 0, recordsWithItems = 0;
    std::set<QString> recordNamespaces;
    for (const DeclaredType& d : cargo()) {
        const std::string name = d.name;
        switch (d.kind) {
        case DeclaredType::Record:
            if (name.back() == '2')
                ++endIn2;
            else if (name.back() >= '3' && name.back() <= '8')
                ++endIn3To8;
            recordNamespaces.insert(d.ns);
            recordsWithItems += d.itemNames > 0;
            break;
        case DeclaredType::ElementRecord: numberedElements += d.xmlName != QLatin1String(d.name); break;
        case DeclaredType::Array: numberedArrays += d.xmlName != QLatin1String(d.name); break;
        default: break;
        }
    }
    EXPECT_EQ(endIn2, 199);
    EXPECT_EQ(endIn3To8, 35);
    EXPECT_EQ(numberedElements, 19);
    EXPECT_EQ(numberedArrays, 13);
    EXPECT_EQ(recordsWithItems, 67);
    EXPECT_EQ(recordNamespaces.size(), 32u);
}

TEST(CargoDescriptions, OnlyARecordAndItsElementRecordShareANamespaceAndAnXmlName)
{
    const XmlNameHolders holders = byXmlName(cargo());
    EXPECT_EQ(sharedXmlNames(holders), std::vector<std::string>{});
    EXPECT_EQ(holders.size(), 234u + 89u + 91u);
}

namespace {

// Every enumeration of the platform's library once, from the four contracts that take copies of them.
std::map<std::string, DeclaredType> libraryEnumerations()
{
    std::map<std::string, DeclaredType> out;
    for (const auto& types : {contracts::cargo::contractTypes(), contracts::nfe::contractTypes(),
                              contracttest::cte::contractTypes(), contracttest::mdfe::contractTypes()})
        for (const DeclaredType& d : types)
            if (d.kind == DeclaredType::Enumeration)
                out.emplace(d.name, d);
    return out;
}

} // namespace

TEST(PlatformEnumerations, EachContractTakesItsOwnCopiesOfTheLibrarysEnumerations)
{
    EXPECT_EQ(contracts::cargo::contractCounts().enumerations, 91);
    EXPECT_EQ(contracts::nfe::contractCounts().enumerations, 50);
    EXPECT_EQ(contracttest::cte::contractCounts().enumerations, 62);
    EXPECT_EQ(contracttest::mdfe::contractCounts().enumerations, 32);
    // Copies, not one shared definition: each contract has its own value tables.
    EXPECT_NE(&contracts::cargo::TipoPessoa_info, &contracts::nfe::TipoPessoa_info);
    EXPECT_EQ(contracts::cargo::TipoPessoa_info.texts.size(), contracts::nfe::TipoPessoa_info.texts.size());
}

TEST(PlatformEnumerations, LibraryHoldsEachEnumerationWithTheValueCountOfItsTable)
{
    const auto all = libraryEnumerations();
    ASSERT_EQ(all.size(), 106u);
    std::map<QString, int> perNamespace;
    for (const auto& [name, d] : all)
        ++perNamespace[d.ns];
    EXPECT_EQ(perNamespace[dataContract("Dominio.ObjetosDeValor.Embarcador.Enumeradores")], 80);
    EXPECT_EQ(perNamespace[dataContract("Dominio.Enumeradores")], 25);
    EXPECT_EQ(perNamespace[dataContract("Dominio.ObjetosDeValor.Enumerador")], 1);

    const std::map<std::string, int> counts{
        {"AcondicionamentoCarga", 6},
        {"ClassificacaoNFe", 9},
        {"DiaSemana", 7},
        {"DirecaoViagemMultimodal", 5},
        {"Escolaridade", 7},
        {"EstadoCivil", 6},
        {"FerroviaResponsavel", 2},
        {"FretePrepaid", 3},
        {"IndicadorIE", 3},
        {"IndicativoColetaEntrega", 3},
        {"InformacaoManuseio", 16},
        {"ModalidadePagamentoFrete", 4},
        {"ModalPropostaMultimodal", 5},
        {"ModeloNotaFiscal", 2},
        {"ModoCompraValePedagioTarget", 4},
        {"PagamentoMaritimo", 4},
        {"ParametroRateioFormula", 12},
        {"RegimeTributario", 4},
        {"ResponsavelSeguro", 2},
        {"RetornoSolicitacaoCancelamento", 4},
        {"SeguradoraAverbacao", 6},
        {"SituacaoAlteracaoPedido", 4},
        {"SituacaoAverbacaoFechamento", 4},
        {"SituacaoCancelamentoCarga", 14},
        {"SituacaoCanhoto", 9},
        {"SituacaoCarga", 17},
        {"SituacaoCTeSefaz", 18},
        {"SituacaoDigitalizacaoCanhoto", 6},
        {"SituacaoDocumento", 4},
        {"SituacaoFatura", 9},
        {"SituacaoFilial", 9},
        {"SituacaoNFeSefaz", 3},
        {"SituacaoRetornoFreteRota", 6},
        {"SituacaoTrackingDocumentacao", 3},
        {"StatusEXP", 8},
        {"StatusNfe", 2},
        {"StatusPedidoEmbarcador", 8},
        {"StatusTitulo", 7},
        {"TipoArea", 3},
        {"TipoCalculoCargaFracionada", 3},
        {"TipoCancelamentoCarga", 2},
        {"TipoCanhoto", 5},
        {"TipoCarroceria", 8},
        {"TipoCobrancaMultimodal", 6},
        {"TipoComercial", 9},
        {"TipoComponenteFrete", 13},
        {"TipoContaBanco", 4},
        {"TipoDocumentoRetorno", 4},
        {"TipoEmbarcacao", 56},
        {"TipoEmissaoCTeDocumentos", 6},
        {"TipoFavorecidoCIOT", 2},
        {"TipoFilial", 3},
        {"TipoIMO", 3},
        {"TipoInclusaoPedagioBaseCalculoICMS", 3},
        {"TipoIntegracao", 117},
        {"TipoModal", 7},
        {"TipoModalMDFe", 3},
        {"TipoModeloVeicularCarga", 5},
        {"TipoMotorista", 3},
        {"TipoNotaFiscalIntegrada", 2},
        {"TipoOperacaoNotaFiscal", 2},
        {"TipoOutroDocumento", 3},
        {"TipoPagamentoCIOT", 4},
        {"TipoParentesco", 18},
        {"TipoPedido", 3},
        {"TipoProbe", 3},
        {"TipoPropostaMultimodal", 9},
        {"TipoPropriedadeContainer", 3},
        {"TipoPropriedadeVeiculo", 2},
        {"TipoRodado", 7},
        {"TipoServicoCarga", 9},
        {"TipoServicoMultimodal", 7},
        {"TipoTipoSubareaCliente", 6},
        {"TipoTrackingDocumentacao", 3},
        {"TipoTrafego", 4},
        {"TipoUltimoPontoRoteirizacao", 4},
        {"TipoVeiculo", 2},
        {"UnidadeDeMedidaCTeAereo", 5},
        {"UsoMaterial", 4},
        {"Vazio", 3},
        {"FormaAverbacaoCTE", 2},
        {"IntegradoraAverbacao", 6},
        {"OpcaoSimNao", 3},
        {"StatusAverbacaoCTe", 8},
        {"StatusCCe", 5},
        {"StatusMDFe", 13},
        {"TipoAmbiente", 3},
        {"TipoAverbacaoCTe", 2},
        {"TipoCampoCCe", 5},
        {"TipoCompraValePedagio", 4},
        {"TipoCTE", 5},
        {"TipoDocumentoAnulacao", 3},
        {"TipoDocumentoAverbacao", 2},
        {"TipoDocumentoCTe", 3},
        {"TipoImpressao", 2},
        {"TipoPagamento", 3},
        {"TipoPessoa", 2},
        {"TipoPropostaFeeder", 4},
        {"TipoProprietarioVeiculo", 3},
        {"TipoRateioProdutos", 3},
        {"TipoSeguro", 6},
        {"TipoServico", 8},
        {"TipoTomador", 7},
        {"UnidadeMedida", 7},
        {"UnidadeMedida2", 7},
        {"OrgaoEmissorRG", 17},
    };
    ASSERT_EQ(counts.size(), 106u);
    for (const auto& [name, count] : counts) {
        const auto it = all.find(name);
        ASSERT_NE(it, all.end()) << name;
        EXPECT_EQ(it->second.members, count) << name << ": values";
    }
}

TEST(PlatformEnumerations, IdentifiersSharedByEnumerationsAreCountedPerEnumeration)
{
    std::map<QString, int> occurrences;
    for (const auto& [name, d] : libraryEnumerations()) {
        std::set<QString> own;
        for (const char* text : static_cast<const platform::soap::EnumInfo*>(d.info)->texts)
            own.insert(QString::fromUtf8(text));
        for (const QString& t : own)
            ++occurrences[t];
    }
    int shared = 0;
    for (const auto& [text, n] : occurrences)
        shared += n > 1;
    EXPECT_EQ(shared, 64);
    EXPECT_EQ(occurrences[QStringLiteral("Todos")], 21);
    EXPECT_EQ(occurrences[QStringLiteral("Nenhum")], 14);
    EXPECT_EQ(occurrences[QStringLiteral("Outros")], 11);
    EXPECT_EQ(occurrences[QStringLiteral("NaoDefinido")], 8);
}
