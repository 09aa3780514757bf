// The order header record on its own, with no screen built: its posting checks refuse with their messages
// and name the field the editor focuses, follow what the editor told it it shows, stand aside for the
// list's print tick, and hold a ticked delivery date to the company's limit after the post.
#include "OrdersFixture.h"

#include "frame/Globals.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/data/Query.h"

#include <memory>

using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// The customer's limits as the editor would work them out: a limit per order that the order exceeds or not.
class LimitePorPedido : public orders::LimitesCliente {
public:
    explicit LimitePorPedido(bool ultrapassa) : ultrapassa_(ultrapassa) {}
    // The credit and daily limits answer false whatever the amount, so among the limits only the
    // one per order can refuse a post made with this object.
    bool UltrapassouLimiteCredito(double, bool) override { return false; }
    bool UltrapassouLimitePedido(double) override { return ultrapassa_; }
    bool UltrapassouLimiteDia(double) override { return false; }

private:
    bool ultrapassa_;
};

} // namespace

// Each test works on order 10: SetUp lays down its rows, abre() builds a header over them in edit,
// the test alters fields or flags, and recusa() or a plain post() runs the checks. Flags live in
// the header and go when abre() replaces it; rows changed by SQL stay for the following cases
// until the test puts them back.
class CabecalhoTest : public OrdersTest {
public:
    // Public, like itens(), because the case tables reach it through a CabecalhoTest reference,
    // and a test class derived from this one may not use protected members that way. Call abre()
    // first: until then cabecalho_ is null.
    platform::data::Field* campo(const char* nome) { return cabecalho_->MainTable->fieldByName(nome); }

    // The order's items, as the editor lists them.
    platform::data::Dataset* itens()
    {
        // The fixture owns the query and the caller gets a bare pointer, so a second call destroys
        // the dataset that the first one returned.
        itens_ = std::make_unique<platform::data::Query>(&Data_Base());
        itens_->setSqlText(
            QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10"));
        itens_->open();
        return itens_.get();
    }

protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        vinculosDoPedido();
        // Freight mode 0 is one the freight check accepts. The order posts as it stands, which
        // lets a case break one rule at a time.
        pedido(10, {{"FECHADO", 0}, {"PEDIDO_CLIENTE", "A1"}, {"CODIGO_MODALIDADE_FRETE", 0}});
        item(101, 10, 10, 10);
    }
    void TearDown() override
    {
        // The query and the header both work on the database, so they go before the base fixture
        // is torn down.
        itens_.reset();
        cabecalho_.reset();
        OrdersTest::TearDown();
    }

    // The header of order 10 as the register holds it from a manifest (company 1, its parameters and the
    // user's rights read), in edit.
    orders::PedidoCabecalho& abre()
    {
        // Replaces the header of the case before, so a reference from an earlier call is dead
        // afterwards. Parameters are read here: a test that changes them in the database must do
        // so before calling this.
        cabecalho_ = otest::cabecalhoDeManifesto(10, hoje);
        orders::PedidoCabecalho& c = *cabecalho_;
        c.MainTable->edit();
        return c;
    }

    // Posts the header and expects a refusal with this message and kind; returns the field it names (empty
    // when it names none). The row stays in edit.
    QString recusa(basetest::Script& script, const QString& texto, MsgKind tipo)
    {
        // Queued before the post because the message comes up while post() is running.
        script.answer(Answer::Ok);
        QString nomeado;
        try {
            cabecalho_->MainTable->post();
            // Records the failure without leaving, so the message and the edit state are still
            // checked below.
            ADD_FAILURE() << "no refusal: " << texto.toStdString();
        } catch (const platform::FieldAbort& recusa) {
            // Only an abort that carries a field gets here. A plain Abort falls to the empty
            // handler below and leaves the name empty, which is what cases expecting "" compare
            // with.
            nomeado = recusa.field();
        } catch (const platform::Abort&) {
        }
        EXPECT_EQ(script.last().text, texto);
        EXPECT_EQ(script.last().kind, tipo) << qPrintable(texto);
        EXPECT_TRUE(cabecalho_->MainTable->isEditing());
        return nomeado;
    }

    std::unique_ptr<orders::PedidoCabecalho> cabecalho_;
    std::unique_ptr<platform::data::Query> itens_;
};

TEST_F(CabecalhoTest, TheRefusalsAboutAFieldTheEditorShowsNameIt)
{
    // Category 2 is there to be inactive. User TESTE belongs to team T1 but not to T2, so T2 fails
    // on the user's permission, while T1 passes that check and lets the one on the agent be
    // reached.
    fx.execScript(
        "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (2, 'Parada', 0);"
        "INSERT INTO TORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 'T1', "
        "'Equipe Um'), (2, 'T2', 'Equipe Dois');"
        "INSERT INTO TORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'TESTE');");
    const struct Caso {
        const char* nome;
        QString aplica; // rows changed before the header is read
        // Runs on a header already in edit. What it sets there is dropped with the header, since
        // the post is refused and the next abre() reads the order again.
        std::function<void(CabecalhoTest&, orders::PedidoCabecalho&)> prepara;
        QString texto;
        MsgKind tipo;
        QString campo;
    } casos[] = {
        {"inactive category", "",
         [](CabecalhoTest& t, orders::PedidoCabecalho&) { t.campo("SEQUENCIAL_CATEGORIA_PEDIDO")->setValue(2); },
         "Atenção! Esta categoria está desativada!", MsgKind::Error, "SEQUENCIAL_CATEGORIA_PEDIDO"},
        {"no team", "", [](CabecalhoTest&, orders::PedidoCabecalho& c) { c.vFiltro_digitacao_pedido = "E"; },
         "Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.", MsgKind::Information, ""},
        {"a team of other users", "",
         [](CabecalhoTest& t, orders::PedidoCabecalho& c) {
             // With "E" the post demands a sales team. The cases that leave the filter as it was
             // read have no team either and are not refused for it.
             c.vFiltro_digitacao_pedido = "E";
             t.campo("CODIGO_EQUIPE_VENDA")->setAsString("T2");
         },
         "O usuário \"TESTE\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada ou a equipe de "
         "venda não existe.\r\rInforme uma Equipe de Venda válida!",
         MsgKind::Information, "CODIGO_EQUIPE_VENDA"},
        {"an agent out of the team", "",
         [](CabecalhoTest& t, orders::PedidoCabecalho& c) {
             c.vFiltro_digitacao_pedido = "E";
             t.campo("CODIGO_EQUIPE_VENDA")->setAsString("T1");
         },
         "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !", MsgKind::Warning,
         "CODIGO_ENTIDADE_REPRESENTANTE"},
        {"a species not the customer's", "",
         [](CabecalhoTest&, orders::PedidoCabecalho& c) { c.especie_pagamento_cliente = 1; },
         "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de Pagamento!",
         MsgKind::Error, "ID_ESPECIE_COBRANCA"},
        {"an unknown port on an export order", "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = 1;",
         [](CabecalhoTest& t, orders::PedidoCabecalho& c) {
             // The port case needs more than a wrong port: aplica marks the category for indirect
             // export, and here the export tab is told as shown and the order's items are handed
             // over before port 99 is set.
             c.ExibindoAbaExportacao = true;
             c.Itens = t.itens();
             t.campo("SEQUENCIAL_PORTO")->setValue(99);
         },
         "ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por favor verifique.",
         MsgKind::Warning, "SEQUENCIAL_PORTO"},
        {"no return note", "", [](CabecalhoTest&, orders::PedidoCabecalho& c) { c.ExibindoNotaDevolucao = true; },
         "Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!",
         MsgKind::Error, "NOTA_DEVOLUCAO"},
        {"no delivery date", "UPDATE TORVA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3;",
         [](CabecalhoTest&, orders::PedidoCabecalho&) {}, "É necessário informar a data de entrega!",
         MsgKind::Information, "DATA_ENTREGA"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        basetest::Script script;
        // Must come before abre(), which reads the parameters; a later change would not be seen by
        // this header.
        if (!caso.aplica.isEmpty())
            fx.execScript(caso.aplica);
        orders::PedidoCabecalho& c = abre();
        caso.prepara(*this, c);
        EXPECT_EQ(recusa(script, caso.texto, caso.tipo), caso.campo);
        // Puts back both columns whichever one the case changed. Layout 3 left in place, for
        // example, would make the final post below ask for a delivery date.
        if (!caso.aplica.isEmpty())
            fx.execScript("UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = 0;"
                          "UPDATE TORVA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = NULL;");
    }
    // Every case undone: the header posts.
    basetest::Script script;
    // The control for the whole table: the same order with nothing altered is accepted, so the
    // refusals above came from what each case set.
    abre();
    EXPECT_NO_THROW(cabecalho_->MainTable->post());
    EXPECT_TRUE(script.shown().isEmpty());
}

// A step on what the editor shows runs only while the editor has told the header it shows it.
TEST_F(CabecalhoTest, TheStepsOnWhatTheEditorShowsFollowWhatItTold)
{
    // Leaves the agent without price tables, so the order's table cannot be the agent's. That
    // refusal then depends only on whether the price-table button is told as enabled.
    fx.execScript("DELETE FROM TORVA_VEN.TABELA_PRECO_REPRESENTANTE;");
    const struct Caso {
        const char* nome;
        // Called in both passes with only the flag differing. Reserved number 5, for instance, is
        // written either way, and it is refused only when the editor says it shows that field.
        std::function<void(CabecalhoTest&, orders::PedidoCabecalho&, bool)> mostra;
        QString texto;
        MsgKind tipo;
    } casos[] = {
        {"the reserved invoice number",
         [](CabecalhoTest& t, orders::PedidoCabecalho& c, bool sim) {
             c.ExibindoNumeroReservado = sim;
             t.campo("NUMERO_RESERVADO_NOTA")->setValue(5);
         },
         "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!",
         MsgKind::Warning},
        {"the price-table button",
         [](CabecalhoTest&, orders::PedidoCabecalho& c, bool sim) { c.TabelaPrecoHabilitada = sim; },
         "Essa Tabela de Preço não pertence a este Representante!", MsgKind::Warning},
        {"the customer's limit per order",
         [](CabecalhoTest&, orders::PedidoCabecalho& c, bool sim) {
             // Static because the header keeps only a pointer and uses it in the post, after this
             // lambda has returned.
             static LimitePorPedido ultrapassa(true);
             c.Limites = sim ? &ultrapassa : nullptr;
         },
         "Valor do Pedido Ultrapassou o limite por pedido do Cliente !", MsgKind::Warning},
    };
    for (const Caso& caso : casos) {
        // The pass without the flag must post silently, which proves that the refusal in the
        // second pass comes from the flag and not from the data.
        for (const bool mostra : {false, true}) {
            SCOPED_TRACE(testing::Message() << caso.nome << (mostra ? " shown" : " not shown"));
            // A new script for each pass, so that shown() holds no messages from the pass before.
            basetest::Script script;
            orders::PedidoCabecalho& c = abre();
            caso.mostra(*this, c, mostra);
            if (mostra) {
                EXPECT_EQ(recusa(script, caso.texto, caso.tipo), "");
            } else {
                EXPECT_NO_THROW(c.MainTable->post());
                EXPECT_TRUE(script.shown().isEmpty());
            }
        }
    }
}

TEST_F(CabecalhoTest, TheChecksStandAsideForThePrintTickAndWhenSwitchedOff)
{
    // Charging freight is allowed with mode 0 or 3 only, so the order's own mode 0 has to become 1
    // for the breach. The fields are looked up at each call, so this acts on whichever header
    // abre() opened last.
    const auto cobraFrete = [this] {
        campo("CODIGO_MODALIDADE_FRETE")->setValue(1);
        campo("COBRAR_FRETE_VENDA")->setValue(1);
    };
    {
        basetest::Script script;
        // First the breach is refused with both switches untouched; without this the silent posts
        // below would prove nothing.
        abre();
        cobraFrete();
        EXPECT_EQ(recusa(script, "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ",
                         MsgKind::Error),
                  "");
    }
    // Each pass has a single reason to skip the checks: true sets the print tick and keeps
    // validation on, false drops the tick and turns validation off.
    for (const bool selecao : {true, false}) {
        basetest::Script script;
        orders::PedidoCabecalho& c = abre();
        cobraFrete();
        c.vSelecao = selecao;
        c.validarGravacaoPedido = selecao;
        EXPECT_NO_THROW(c.MainTable->post());
        EXPECT_TRUE(script.shown().isEmpty());
        // Only the first pass puts this to the test, as the second starts from false. A tick left
        // on would let the next post of the same header skip its checks too.
        EXPECT_FALSE(c.vSelecao); // cleared after each post
    }
}

// After a post its checks let through the header announces it; a delivery date the editor has ticked is
// then held to the company's limit.
TEST_F(CabecalhoTest, ATickedDeliveryDateIsHeldToTheLimitAfterThePost)
{
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET TIPO_DIAS_MAXIMO_ENTREGA = 'C', DIAS_MAXIMO_ENTREGA = 2;");
    const struct {
        // With a limit of 2 days, 3 days ahead is refused and exactly 2 is accepted. The last two
        // cases keep the 3 days but drop the tick or the open editor, and either is enough to skip
        // the limit.
        bool editor, marcada;
        int dias;
        bool recusa;
    } casos[] = {{true, true, 3, true}, {true, true, 2, false}, {true, false, 3, false}, {false, true, 3, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.editor << caso.marcada << caso.dias);
        basetest::Script script;
        orders::PedidoCabecalho& c = abre();
        int gravados = 0;
        // The lambda refers to a local of this round while the header lives until the next abre().
        // That holds because nothing posts on the old header once the round is over.
        QObject::connect(&c, &orders::PedidoCabecalho::gravado, [&gravados] { ++gravados; });
        c.EditorAberto = caso.editor;
        c.DataEntregaMarcada = caso.marcada;
        campo("DATA_ENTREGA")->setValue(hoje.addDays(caso.dias));
        if (caso.recusa) {
            script.answer(Answer::Ok);
            // recusa() does not fit here: it expects the row still in edit, whereas this abort
            // comes after the post.
            EXPECT_THROW(c.MainTable->post(), platform::Abort);
            EXPECT_EQ(script.last().text,
                      "Data de Entrega ultrapassou o limite permitido de 2 dias! Verificar o Parametro "
                      "\"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!");
        } else {
            EXPECT_NO_THROW(c.MainTable->post());
            EXPECT_TRUE(script.shown().isEmpty());
        }
        // One announcement is expected in the refused case as well, since the header announces the
        // post before it checks the date against the limit.
        EXPECT_EQ(gravados, 1);
    }
}
