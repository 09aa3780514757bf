/*
 * Prepares a database, a list form and a captured print job for the freight bill tests. Before
 * each test the master rows are seeded; bill() and receivable() then insert rows that refer to
 * them by fixed ids. list() opens a new form on the same session and marks the wanted bills, so
 * rows have to be inserted before it is called. A print routine run on that form writes to the
 * form's memory sink, and job() and cell() read the result back from there.
 */
#include "FreightFixture.h"

#include "host/FreightListSql.h"

namespace {

// Cities, parties, a rural property with its own CNPJ (1) and one with its owner's CPF (2), carrier,
// driver, truck, cargo nature, a transported invoice.
const char* const kCadastros = R"(
INSERT INTO TORVA.CIDADE (CODIGO_CIDADE, NOME, UF) VALUES (1, 'Dourados', 'MS'), (2, 'São Paulo', 'SP'),
    (3, 'Cuiabá', 'MT'), (4, 'Campo Grande', 'MS');
INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, CODIGO_CIDADE, CPF_CNPJ, RG_INSCRICAO, TELEFONE) VALUES
    (1, 'Remetente SA', 'Rua A, 10', 1, '11.111.111/0001-11', 'IE-REM', NULL),
    (2, 'Destino Ltda', 'Rua B, 20', 2, '22.222.222/0001-22', 'IE-DEST', NULL),
    (3, 'Consignado', NULL, NULL, NULL, NULL, NULL),
    (4, 'Produtor Dono', 'Rua P, 4', 3, '444.444.444-44', NULL, NULL),
    (5, 'Motorista Ent', NULL, NULL, '555.555.555-55', 'RG-MOT', '(67) 9999-0000');
INSERT INTO TORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CODIGO_CIDADE, INSCRICAO, CNPJ_PROPRIEDADE) VALUES
    (1, 4, 'Fazenda Sol', 3, 'INSC-1', '99.999.999/0001-99'),
    (2, 4, 'Sitio Lua', 1, 'INSC-2', NULL);
INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, CODIGO_CIDADE, CGC, TELEFONE) VALUES
    (1, 'Transp Ltda', 'Rod 1', 4, '77.777.777/0001-77', '(67) 3333-3333');
INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, CNH) VALUES (7, 'Motorista', 5, 'CNH-7');
INSERT INTO TORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA) VALUES (8, 'Caminhao', 'AAA1111');
INSERT INTO TORVA_PEC.NATUREZA_CARGA (CODIGO_NATUREZA_CARGA, DESCRICAO) VALUES (1, 'Bovinos');
INSERT INTO TORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (50, 1, 4521);
)";

} // namespace

TestFreightList::TestFreightList(platform::data::Session* session) : fretes(session), propriedade(session)
{
    // Both queries run the host's own SQL, so a change to those constants changes what these tests
    // read.
    fretes.setSqlText(QString::fromUtf8(host::kFretes));
    propriedade.setSqlText(QString::fromUtf8(host::kPropriedadeRural));
    // sink is declared after printer, but both are built before this body runs. The form keeps its
    // share of the sink, so a test can read the jobs once printing is over.
    printer.setSink(sink);
}

// Locates each number in the open list and keeps its bookmark, so the selection follows the order
// of numeros and not that of the list. A number that the list does not hold, for example one its
// filter left out, throws.
void TestFreightList::select(const QList<int>& numeros)
{
    // A second call on the same form replaces the earlier selection instead of adding to it.
    selected.clear();
    for (int n : numeros) {
        if (!fretes.locate(QStringLiteral("NUMERO_CTRC"), n))
            throw std::runtime_error("no bill " + std::to_string(n));
        // The bookmark is that of the current record, so it has to be taken right after locate has
        // moved there.
        selected << fretes.bookmark();
    }
    // Leaves the cursor on the first record rather than on the last bill located.
    fretes.first();
}

void FreightPrintTest::SetUp() { fx.execScript(QString::fromUtf8(kCadastros)); }

// Destroys the form, and with it the queries on the fixture's session, while fx is still alive.
void FreightPrintTest::TearDown() { form.reset(); }

// The number serves as both key and CTRC number, so it has to be unique within a test. Overrides
// may also name columns that the base row lacks, as SEQUENCIAL_NOTA_SAIDA_FRETE in PayerCross.
void FreightPrintTest::bill(int numero, const Columns& overrides)
{
    // The ids match the seeded rows, and the amounts agree: 1500 + 15 + 35.5 + 42 + 10 = 1602.5,
    // of which 12% is 192.3. Nothing is recalculated, so a test that overrides one amount must
    // override the totals too if it needs them to agree.
    Columns row{{QStringLiteral("SEQUENCIAL_FRETE"), numero},
                {QStringLiteral("CODIGO_EMPRESA"), 1},
                {QStringLiteral("NUMERO_CTRC"), numero},
                {QStringLiteral("DATA_EMISSAO"), QDate(2024, 3, 5)},
                {QStringLiteral("SITUACAO"), QStringLiteral("P")},
                {QStringLiteral("CODIGO_NATUREZA_OPERACAO"), 5353},
                {QStringLiteral("ID_REMETENTE"), 1},
                {QStringLiteral("ID_DESTINATARIO"), 2},
                {QStringLiteral("ID_CONSIGNATARIO"), 3},
                {QStringLiteral("ENDERECO_CONSIGNATARIO"), QStringLiteral("Rua C, 30")},
                {QStringLiteral("CIDADE_CONSIGNATARIO"), QStringLiteral("Cuiaba")},
                {QStringLiteral("UF_CONSIGNATARIO"), QStringLiteral("MT")},
                {QStringLiteral("QUEMPAGA"), 0},
                {QStringLiteral("PESO_FRETE"), 12500},
                {QStringLiteral("VALOR_SUBTOTAL"), 1500},
                {QStringLiteral("VALOR_SEC_CAT"), 15},
                {QStringLiteral("VALOR_DESPESAS"), 35.5},
                {QStringLiteral("VALOR_PEDAGIO"), 42},
                {QStringLiteral("VALOR_OUTROS"), 10},
                {QStringLiteral("VALOR_TOTAL"), 1602.5},
                {QStringLiteral("BASE_CALCULO"), 1602.5},
                {QStringLiteral("ALIQUOTA"), 12},
                {QStringLiteral("VALOR_ICMS"), 192.3},
                {QStringLiteral("CODIGO_NATUREZA_CARGA"), 1},
                {QStringLiteral("QTDE_VOLUMES"), 36},
                {QStringLiteral("ESPECIE"), QStringLiteral("Cabecas")},
                {QStringLiteral("PESO_FATURA"), 18000.25},
                {QStringLiteral("M3_LITROS"), 22.5},
                {QStringLiteral("TOTAL_FATURA"), 154000},
                {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 50},
                {QStringLiteral("OBSERVACAO"), QStringLiteral("Obs")},
                {QStringLiteral("CODIGO_TRANSPORTADORA"), 1},
                {QStringLiteral("CODIGO_MOTORISTA"), 7},
                {QStringLiteral("CODIGO_EQUIPAMENTO"), 8},
                {QStringLiteral("PLACA_CARRETA"), QStringLiteral("BBB2222")},
                {QStringLiteral("CIDADE_PLACA"), QStringLiteral("Campo Grande")}};
    fx.insert(QStringLiteral("TORVA_PEC.FRETE_CTRC"), test::overlaid(std::move(row), overrides));
}

// Each call adds one title with a species row of its own, so two calls with the same type still
// give the invoice two separate receivables.
void FreightPrintTest::receivable(int notaSaida, const QString& tipo)
{
    // Species and title share one number, because only the next line advances the counter: 1 and 1
    // on a test's first call, 2 and 2 on the second.
    const int especie = nextTitle_;
    const int titulo = nextTitle_++;
    fx.insert(QStringLiteral("TORVA_FIN.ESPECIE_COBRANCA"),
              {{QStringLiteral("CODIGO_ESPECIE"), especie}, {QStringLiteral("TIPO"), tipo}});
    fx.insert(QStringLiteral("TORVA_FIN.TITULO_RECEBER"),
              {{QStringLiteral("SEQUENCIAL_TITULO"), titulo}, {QStringLiteral("CODIGO_ESPECIE"), especie}});
    fx.insert(QStringLiteral("TORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"),
              {{QStringLiteral("SEQUENCIAL_TITULO"), titulo}, {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), notaSaida}});
}

// Replaces the form and so its sink, which lets job() find a single job after each print run.
// References from an earlier list() or job() are dead after this call.
TestFreightList& FreightPrintTest::list(const QList<int>& numeros)
{
    form = std::make_unique<TestFreightList>(&fx.session());
    // The list has to be read before select can locate bills in it.
    form->AtualizaListaFretes();
    form->select(numeros);
    return *form;
}

// Needs an earlier list() call, since it reads through form. Throws unless the form's sink holds
// exactly one job, so a test cannot go on to read a wrong one.
const platform::report::TextJob& FreightPrintTest::job() const
{
    if (form->sink->jobs.size() != 1)
        throw std::runtime_error("expected one delivered job, got " + std::to_string(form->sink->jobs.size()));
    return form->sink->jobs.front();
}

QString cell(const platform::report::TextPage& page, int line, int column, int length)
{
    // line() comes back without trailing blanks, so it is padded to the page width first; a run
    // past the text then yields blanks. Columns count from 1 and mid() from 0: column 120 with
    // length 6 reads indexes 119 to 124.
    return page.line(line).leftJustified(page.columnCount()).mid(column - 1, length);
}
