// The look-up fields of the manifest detail: searches, exit rules, the shipping place, and the master and
// freight manifest links.
#include "base/PesquisaGlobais.h"
#include "base/PesquisaTypes.h"
#include "base/TF_PesquisaGlobal.h"
#include "base/TF_PesquisaGlobal5.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/PesquisaRomaneio.h"
#include "manifests/RomaneioDetalheSql.h"
#include "manifests/RomaneioEquipe.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/RadioGroup.h"

#include <QLabel>
#include <QToolButton>

using manifests::escolhe;
using manifests::pesquisaAntiga;

namespace {

using platform::data::Field;
using platform::data::Query;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

using frame::openQuery;
using platform::lit;
using platform::ui::refuse;

// The key is the third column, and b_transportadoraClick asks for column 3. Column order and that
// number must change together in all these searches. The dialog's word search supplies
// :wordsearch.
const char* const kPesquisaTransportadora =
    R"(SELECT E.FANTASIA "Nome Fantasia", E.RAZAO_SOCIAL "Razão Social", T.SEQUENCIAL_TRANSPORTADORA "Código"
  FROM TORVA_VEN.TRANSPORTADORA T
  JOIN TORVA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE
 WHERE E.FANTASIA LIKE :wordsearch
 ORDER BY E.FANTASIA)";

// The key comes first here, so its caller asks for column 1.
const char* const kPesquisaRegiao = R"(SELECT SEQUENCIAL_REGIAO_VENDA "Código Região", NOME "Nome"
  FROM TORVA_FIN.REGIAO_VENDA
 WHERE NOME LIKE :wordsearch
 ORDER BY NOME)";

// Returns the sector's code, which is what the edit holds; the exit finds the internal
// ID_SETOR_ENTREGA from it.
const char* const kPesquisaSetor = R"(SELECT DESCRICAO "Descrição", CODIGO_SETOR_ENTREGA "Código"
  FROM TORVA_VEN.SETOR_ENTREGA
 WHERE DESCRICAO LIKE :wordsearch
 ORDER BY DESCRICAO)";

// Only active vehicles.
QString pesquisaVeiculo()
{
    // Appended at the end, so the shared base statement must stop before any WHERE or ORDER BY.
    return QString::fromUtf8(manifests::equipe_sql::kPesquisaVeiculo)
           + QStringLiteral("\n WHERE EQ.ATIVO_INATIVO = 'A'");
}

const char* const kPesquisaArmazem = R"(SELECT NOME "Nome", ID_ARMAZEM_EXPORTACAO "Código"
  FROM TORVA_VEN.ARMAZEM_EXPORTACAO)";

// Weighings with a tare, not cancelled, from the last seven days and today: on the 15th that is
// from the 8th at 00:00 up to, but not including, the 16th at 00:00. The PLACA marker is an
// ordinary SQL comment, so the statement also runs, without a plate filter, when it is not
// replaced.
const char* const kPesquisaPesagem =
    R"(SELECT P.PLACA "Placa", P.UF_PLACA "UF", P.ID_PESAGEM "Pesagem", P.DATA_TARA "Data Pesagem Tara",
       P.OBSERVACAO "Observação"
  FROM TORVA_PEC.PESAGEM P
  JOIN TORVA_PEC.CATEGORIA_PESAGEM C ON C.ID_CATEGORIA_PESAGEM = P.ID_CATEGORIA_PESAGEM
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NVL(P.CANCELADO, 0) = 0
   AND P.TARA > 0
   AND P.DATA_CRIACAO >= TRUNC(SYSDATE) - 7 AND P.DATA_CRIACAO < TRUNC(SYSDATE) + 1
   /*PLACA*/
 ORDER BY P.ID_PESAGEM DESC)";

// Its conditions match the checks in edtPedidoCTeExit: the chosen carrier as issuer, a balance
// above zero, and neither F nor C as state. btnPesquisaPedidoCTeClick skips that exit on the
// strength of this, so change both together.
const char* const kPesquisaPedidoCTe =
    R"(SELECT C.ID_CTE_PEDIDO "Pedido", C.DATA_EMISSAO "Data Emissao", E.NOME "Emitente",
       TORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(C.ID_CTE_PEDIDO) "Saldo Pedido"
  FROM TORVA_FIS.CTE_PEDIDO C
  LEFT JOIN TORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_REMETENTE
 WHERE TORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(C.ID_CTE_PEDIDO) > 0
   AND C.SITUACAO IN ('P', 'A')
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.ID_EMITENTE = (SELECT T.ID_ENTIDADE FROM TORVA_VEN.TRANSPORTADORA T
                         WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA)
 ORDER BY C.ID_CTE_PEDIDO)";

// The NVLs turn an unset flag into 0, so DBEdit2Exit can compare with 1 without a null case.
const char* const kTransportadora =
    R"(SELECT T.RAZAO_SOCIAL, NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) GERAR_CONHECIMENTO_TRANSPORTE,
       NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0) UTILIZA_SISTEMA_MONITORAMENTO, T.ID_ENTIDADE, T.PLACA_VEICULO, T.UF_PLACA
  FROM TORVA_VEN.TRANSPORTADORA T
 WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA)";

// Reads the active mark instead of filtering on it, so the exit can tell an inactive vehicle from
// an unknown one.
const char* const kVeiculo = R"(SELECT SUBSTR(TORVA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO), 1, 30) DESCRICAO,
       NUMERO_PLACA, UF_PLACA, ATIVO_INATIVO
  FROM TORVA_FRO.EQUIPAMENTO
 WHERE CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO)";

// Cancelled weighings are returned too, because DBEdit13Exit answers them with a message of their
// own.
const char* const kPesagem = R"(SELECT P.ID_PESAGEM, P.PLACA, P.UF_PLACA, NVL(P.CANCELADO, 0) CANCELADO
  FROM TORVA_PEC.PESAGEM P
  LEFT JOIN TORVA_PEC.CATEGORIA_PESAGEM C ON C.ID_CATEGORIA_PESAGEM = P.ID_CATEGORIA_PESAGEM
 WHERE P.ID_PESAGEM = :ID_PESAGEM)";

// The LEFT JOIN keeps an order whose issuer is not a registered carrier, so it is not reported as
// an order that does not exist.
const char* const kPedidoCTe = R"(SELECT C.SITUACAO, T.SEQUENCIAL_TRANSPORTADORA,
       TORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(C.ID_CTE_PEDIDO) SALDO
  FROM TORVA_FIS.CTE_PEDIDO C
  LEFT JOIN TORVA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = C.ID_EMITENTE
 WHERE C.ID_CTE_PEDIDO = :ID_CTE_PEDIDO)";

const char* const kArmazem = R"(SELECT NOME, FORMA_INTEGRACAO
  FROM TORVA_VEN.ARMAZEM_EXPORTACAO
 WHERE ID_ARMAZEM_EXPORTACAO = :ID_ARMAZEM_EXPORTACAO)";

const char* const kSetor = R"(SELECT DESCRICAO, ID_SETOR_ENTREGA
  FROM TORVA_VEN.SETOR_ENTREGA
 WHERE CODIGO_SETOR_ENTREGA = :CODIGO_SETOR_ENTREGA)";

// An invalid QVariant and a null one both count as no value.
bool temValor(const QVariant& v) { return v.isValid() && !v.isNull(); }

// Shortens the call of the newer search dialog: coluna is the column whose value comes back, and
// the word search is on throughout.
QVariant pesquisa5(const QString& texto, int coluna, const PesquisaParametros& parametros = {}, int campoPadrao = 1)
{
    return F_PesquisaGlobal5->Open(texto, coluna, campoPadrao, 1, pgWordSearch, QString(), parametros);
}

} // namespace

// ---- searches ----

void TF_Romaneio_Detalhe::b_transportadoraClick()
{
    platform::ui::setFocusIfCan(DBEdit2);
    // The chosen code goes through DBEdit2Exit, so a picked carrier meets the same checks as a
    // typed one.
    escolhe(*this, DBEdit2, pesquisaAntiga(kPesquisaTransportadora, 3), &TF_Romaneio_Detalhe::DBEdit2Exit);
}

void TF_Romaneio_Detalhe::b_veiculoClick()
{
    platform::ui::setFocusIfCan(DBEdit4);
    // The exit does more than fill the description: it replaces the plate, clears the weighing and
    // may bring in the crew.
    escolhe(*this, DBEdit4, pesquisa5(pesquisaVeiculo(), 2), &TF_Romaneio_Detalhe::DBEdit4Exit);
}

void TF_Romaneio_Detalhe::b_motoristaClick()
{
    platform::ui::setFocusIfCan(DBEdit5);
    // Driver and both deliverers share one employee search and differ in the edit that receives
    // the key and in the exit that follows.
    escolhe(*this, DBEdit5, pesquisaAntiga(manifests::equipe_sql::kPesquisaFuncionario, 2),
            &TF_Romaneio_Detalhe::DBEdit5Exit);
}

void TF_Romaneio_Detalhe::b_entregadorClick()
{
    platform::ui::setFocusIfCan(DBEdit6);
    escolhe(*this, DBEdit6, pesquisaAntiga(manifests::equipe_sql::kPesquisaFuncionario, 2),
            &TF_Romaneio_Detalhe::DBEdit6Exit);
}

void TF_Romaneio_Detalhe::b_entregador2Click()
{
    platform::ui::setFocusIfCan(DBE_Entregador2);
    escolhe(*this, DBE_Entregador2, pesquisaAntiga(manifests::equipe_sql::kPesquisaFuncionario, 2),
            &TF_Romaneio_Detalhe::DBE_Entregador2Exit);
}

void TF_Romaneio_Detalhe::b_regiao_vendaClick()
{
    platform::ui::setFocusIfCan(DBEdit7);
    escolhe(*this, DBEdit7, pesquisaAntiga(kPesquisaRegiao, 1), &TF_Romaneio_Detalhe::DBEdit7Exit);
}

void TF_Romaneio_Detalhe::b_setor_entregaClick()
{
    platform::ui::setFocusIfCan(edt_SetorEntrega);
    // Column 2 is the code, not the description shown first.
    escolhe(*this, edt_SetorEntrega, pesquisaAntiga(kPesquisaSetor, 2), &TF_Romaneio_Detalhe::edt_SetorEntregaExit);
}

void TF_Romaneio_Detalhe::btn_pesagemClick()
{
    platform::ui::setFocusIfCan(DBEdit13);
    QString texto = lit(kPesquisaPesagem);
    PesquisaParametros parametros{{QStringLiteral("CODIGO_EMPRESA"),
                                   Registro.Q_Romaneio->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value()}};
    // The edit's text decides whether to filter by plate; empty or 0 means no vehicle, and then
    // recent weighings of all plates are offered. The plate compared is the record's
    // PLACA_VEICULO, not the vehicle code in the edit.
    const QString veiculo = DBEdit4->text().trimmed();
    if (!veiculo.isEmpty() && veiculo != u"0") {
        QString filtro = QStringLiteral("AND P.PLACA = :PLACA");
        parametros.emplace_back(QStringLiteral("PLACA"),
                                Registro.Q_Romaneio->fieldByName(QStringLiteral("PLACA_VEICULO"))->value());
        // The state joins the filter only when filled, since comparing a column with an empty
        // value in Oracle matches no row.
        const QVariant uf = Registro.Q_Romaneio->fieldByName(QStringLiteral("UF_PLACA"))->value();
        if (!uf.toString().isEmpty()) {
            filtro += QStringLiteral(" AND P.UF_PLACA = :UF_PLACA");
            parametros.emplace_back(QStringLiteral("UF_PLACA"), uf);
        }
        // Filter text and parameters are built side by side: a vehicle with plate and state yields
        // :PLACA and :UF_PLACA in both, one without a state yields :PLACA in both. A parameter
        // without its marker in the text, or the reverse, would break the search.
        texto.replace(QStringLiteral("/*PLACA*/"), filtro);
    }
    escolhe(*this, DBEdit13, pesquisa5(texto, 3, parametros), &TF_Romaneio_Detalhe::DBEdit13Exit);
}

void TF_Romaneio_Detalhe::btnPesquisaPedidoCTeClick()
{
    platform::ui::setFocusIfCan(edtPedidoCTe);
    const PesquisaParametros parametros{
        {QStringLiteral("CODIGO_EMPRESA"), Registro.Q_Romaneio->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value()},
        {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
         Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->value()}};
    // Column 1, the order number, is returned. The company and the carrier come from the record,
    // so the list depends on the carrier chosen before.
    const QVariant chave = pesquisa5(lit(kPesquisaPedidoCTe), 1, parametros, 2);
    // Its list holds only orders that pass the exit's checks, so the exit does not run; a cancel clears it.
    Registro.Q_Romaneio->fieldByName(QStringLiteral("ID_CTE_PEDIDO"))->setValue(temValor(chave) ? chave : QVariant());
}

void TF_Romaneio_Detalhe::B_ArmazemClick()
{
    platform::ui::setFocusIfCan(DBELocalExpedicao);
    // The exit that follows fetches the warehouse's name and decides whether the file buttons are
    // visible.
    escolhe(*this, DBELocalExpedicao, pesquisa5(lit(kPesquisaArmazem), 2), &TF_Romaneio_Detalhe::DBELocalExpedicaoExit);
}

// ---- exits ----

void TF_Romaneio_Detalhe::ExibePedidoCTe(bool visivel)
{
    Registro.ExibindoPedidoCTe = visivel; // the record asks for the order only while the field is shown
    lblPedidoCTe->setVisible(visivel);
    edtPedidoCTe->setVisible(visivel);
    btnPesquisaPedidoCTe->setVisible(visivel);
}

// Brings the record in line with the carrier code. No code or an unknown code clears the name and
// the CT-e order and hides the order field; a known carrier fills the name, shows the order field
// if it issues transport documents, and sets the monitoring flag.
void TF_Romaneio_Detalhe::DBEdit2Exit()
{
    Query* r = Registro.Q_Romaneio;
    const auto campo = [r](const char* nome) { return r->fieldByName(lit(nome)); };
    const QVariant transportadora = campo("SEQUENCIAL_TRANSPORTADORA")->value();
    // Declared outside the branches because the plate default further down reads the same row; it
    // stays null when no carrier is given.
    std::unique_ptr<Query> t;
    if (!temValor(transportadora)) {
        campo("RAZAO_SOCIAL_TRANSPORTADORA")->setValue(QVariant());
        campo("ID_CTE_PEDIDO")->setValue(QVariant());
        ExibePedidoCTe(false);
    } else {
        t = openQuery(lit(kTransportadora), {{"SEQUENCIAL_TRANSPORTADORA", transportadora}});
        if (!t->isEmpty()) {
            campo("RAZAO_SOCIAL_TRANSPORTADORA")->setValue(t->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->value());
            ExibePedidoCTe(t->fieldByName(QStringLiteral("GERAR_CONHECIMENTO_TRANSPORTE"))->asInteger() == 1);
            campo("UTILIZA_SISTEMA_MONITORAMENTO")
                ->setValue(t->fieldByName(QStringLiteral("UTILIZA_SISTEMA_MONITORAMENTO"))->value());
            // A result of 0 means inactive. The check follows the assignments, so the refused
            // carrier's name already stands in the record.
            if (EntidadeAtiva(t->fieldByName(QStringLiteral("ID_ENTIDADE"))->asFloat()) == 0)
                refuse(QStringLiteral(
                    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
        } else {
            campo("RAZAO_SOCIAL_TRANSPORTADORA")->setValue(QVariant());
            campo("ID_CTE_PEDIDO")->setValue(QVariant());
            campo("UTILIZA_SISTEMA_MONITORAMENTO")->setAsInteger(0);
            ExibePedidoCTe(false);
        }
    }
    // The carrier's own plate is only a default: a plate already in the record stays. The tests on
    // t must precede the reads, as t is null without a carrier.
    if (campo("PLACA_VEICULO")->isNull() && t && !t->isEmpty()) {
        campo("PLACA_VEICULO")->setValue(t->fieldByName(QStringLiteral("PLACA_VEICULO"))->value());
        campo("UF_PLACA")->setValue(t->fieldByName(QStringLiteral("UF_PLACA"))->value());
    }
    // Closing and opening makes the query run again now that the carrier has changed.
    Q_Peso->close();
    Q_Peso->open();
    // Comes last, once the carrier and its monitoring flag are settled.
    ExibeAbaMonitoramento();
}

// Checks the vehicle and copies its data into the record in a fixed order: description, plate and
// state, then the crew. The checks come first, so a refused vehicle changes none of these fields.
void TF_Romaneio_Detalhe::DBEdit4Exit()
{
    Query* r = Registro.Q_Romaneio;
    const auto campo = [r](const char* nome) { return r->fieldByName(lit(nome)); };
    // An emptied code takes away the description; the plate, the weighing and the crew are left as
    // they are.
    if (DBEdit4->text().trimmed().isEmpty()) {
        campo("VEICULO_DESCRICAO")->setValue(QVariant());
        return;
    }
    auto v = openQuery(lit(kVeiculo), {{"CODIGO_EQUIPAMENTO", campo("CODIGO_VEICULO")->value()}});
    // The search lists active vehicles only, but a code can also be typed, so existence and the
    // active mark are tested here. The lines below count on a row being there, so this test has to
    // stay first.
    if (v->isEmpty())
        refuse(QStringLiteral("Atenção! Veículo não localizado. Verifique!"), MsgKind::Warning);
    if (v->fieldByName(QStringLiteral("ATIVO_INATIVO"))->asString() != u"A")
        refuse(QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"), MsgKind::Warning);
    campo("VEICULO_DESCRICAO")->setValue(v->fieldByName(QStringLiteral("DESCRICAO"))->value());
    Q_Peso->close();
    Q_Peso->open();
    // The hyphen becomes a space: ABC-1234 is stored as ABC 1234.
    campo("PLACA_VEICULO")->setValue(v->fieldByName(QStringLiteral("NUMERO_PLACA"))->asString().replace(u'-', u' '));
    campo("UF_PLACA")->setValue(v->fieldByName(QStringLiteral("UF_PLACA"))->value());
    // A weighing belongs to a plate, so one chosen for the previous vehicle must not stay linked.
    campo("ID_PESAGEM")->setValue(QVariant());
    // The crew comes from the vehicle only while neither driver nor deliverer is filled.
    if (!DBEdit5->text().trimmed().isEmpty() || !DBEdit6->text().trimmed().isEmpty())
        return;
    // The two exits are passed as callbacks, so a crew taken from the vehicle can go through the
    // same rules as a typed one.
    manifests::EquipePadrao(
        r, [this] { DBEdit5Exit(); }, [this] { DBEdit6Exit(); });
}

// This exit and the two for the deliverers hand over the record alone; their rules work on its
// fields, not on the form's controls.
void TF_Romaneio_Detalhe::DBEdit5Exit() { manifests::SaidaMotorista(Registro.Q_Romaneio); }

void TF_Romaneio_Detalhe::DBEdit6Exit() { manifests::SaidaEntregador(Registro.Q_Romaneio); }

void TF_Romaneio_Detalhe::DBE_Entregador2Exit() { manifests::SaidaEntregador2(Registro.Q_Romaneio); }

void TF_Romaneio_Detalhe::DBEdit7Exit()
{
    Query* r = Registro.Q_Romaneio;
    const QVariant nome = BuscaValor(QStringLiteral("TORVA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                     QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(),
                                     r->fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->value());
    // A region number that is not found empties the name, so no earlier region's name stays beside
    // it.
    r->fieldByName(QStringLiteral("NOME_REGIAO"))->setValue(temValor(nome) ? nome : QVariant());
}

void TF_Romaneio_Detalhe::edt_SetorEntregaExit()
{
    Query* r = Registro.Q_Romaneio;
    const QVariant codigo = r->fieldByName(QStringLiteral("CODIGO_SETOR_ENTREGA"))->value();
    if (!temValor(codigo))
        return;
    auto s = openQuery(lit(kSetor), {{"CODIGO_SETOR_ENTREGA", codigo}});
    // Description and internal id are replaced together; an unknown code empties both, so the id
    // never belongs to another sector than the code.
    r->fieldByName(QStringLiteral("DESCRICAO_SETOR_ENTREGA"))
        ->setValue(s->isEmpty() ? QVariant() : s->fieldByName(QStringLiteral("DESCRICAO"))->value());
    r->fieldByName(QStringLiteral("ID_SETOR_ENTREGA"))
        ->setValue(s->isEmpty() ? QVariant() : s->fieldByName(QStringLiteral("ID_SETOR_ENTREGA"))->value());
}

// Lets a weighing dictate the plate and state and locks what it has filled. Without a weighing
// both controls are open for typing.
void TF_Romaneio_Detalhe::DBEdit13Exit()
{
    Query* r = Registro.Q_Romaneio;
    const auto campo = [r](const char* nome) { return r->fieldByName(lit(nome)); };
    if (campo("ID_PESAGEM")->isNull()) {
        DBEdit1->setEnabled(true);
        cmbUF->setEnabled(true);
        return;
    }
    auto p = openQuery(lit(kPesagem), {{"ID_PESAGEM", campo("ID_PESAGEM")->value()}});
    if (p->isEmpty())
        return;
    // A cancelled weighing is not kept: after the message, its number, the plate and the state are
    // emptied, and the focus returns to the edit. Abort then leaves the method, so the assignments
    // below do not put the plate back.
    if (p->fieldByName(QStringLiteral("CANCELADO"))->asInteger() == 1) {
        platform::ui::messageBox(QStringLiteral("ATENÇÃO! Pesagem Balanção informada foi Cancelada."), MsgKind::Error,
                                 MsgButtons::Ok);
        for (const char* c : {"ID_PESAGEM", "PLACA_VEICULO", "UF_PLACA"})
            campo(c)->setValue(QVariant());
        platform::ui::setFocusIfCan(DBEdit13);
        throw platform::Abort();
    }
    campo("UF_PLACA")->setValue(p->fieldByName(QStringLiteral("UF_PLACA"))->value());
    // A weighing without a plate leaves the record's plate in place.
    if (!p->fieldByName(QStringLiteral("PLACA"))->isNull())
        campo("PLACA_VEICULO")->setValue(p->fieldByName(QStringLiteral("PLACA"))->value());
    // Each control is locked on its own field: with a plate but no state, DBEdit1 is disabled
    // while cmbUF stays open so that the state can be entered.
    DBEdit1->setEnabled(campo("PLACA_VEICULO")->isNull());
    cmbUF->setEnabled(campo("UF_PLACA")->isNull());
}

// Checks a typed order from the general to the particular: it exists, its issuer is the record's
// carrier, it is neither closed nor cancelled, and it has a balance. The first check that fails
// gives the message, and refuse receives the edit it concerns.
void TF_Romaneio_Detalhe::edtPedidoCTeExit()
{
    Query* r = Registro.Q_Romaneio;
    const QVariant pedido = r->fieldByName(QStringLiteral("ID_CTE_PEDIDO"))->value();
    if (!temValor(pedido))
        return;
    auto c = openQuery(lit(kPedidoCTe), {{"ID_CTE_PEDIDO", pedido}});
    if (c->isEmpty())
        refuse(QStringLiteral("Atenção! Pedido CT-e não cadastrado."), MsgKind::Information, edtPedidoCTe);
    if (c->fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->asFloat()
        != r->fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->asFloat())
        refuse(QStringLiteral("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada."),
               MsgKind::Confirmation, edtPedidoCTe);
    const QString situacao = c->fieldByName(QStringLiteral("SITUACAO"))->asString();
    if (situacao == u"F")
        refuse(QStringLiteral("Atenção! O Pedido CT-e informado já está Fechado."), MsgKind::Confirmation,
               edtPedidoCTe);
    if (situacao == u"C")
        refuse(QStringLiteral("Atenção! O Pedido CT-e informado foi Cancelado."), MsgKind::Confirmation, edtPedidoCTe);
    // A balance of exactly 0 is refused too, as in the search's own condition.
    if (c->fieldByName(QStringLiteral("SALDO"))->asFloat() <= 0)
        refuse(QStringLiteral("Atenção! O Saldo do Pedido CT-e deve ser maior que zero."), MsgKind::Information,
               edtPedidoCTe);
}

// Adjusts the form to the shipping place. A and M need a warehouse and open its field and buttons;
// any other value closes them. M also shows the load grid's own shipping place column.
void TF_Romaneio_Detalhe::cxDBRGLocalExpedicaoClick()
{
    Query* r = Registro.Q_Romaneio;
    // Hidden first in all cases and shown again at the end for M, so changing from M to A takes
    // the column away.
    grdCarga->setColumnVisible(QStringLiteral("LOCAL_EXPEDICAO"), false);
    const QString local = r->fieldByName(QStringLiteral("LOCAL_EXPEDICAO"))->asString();
    const bool armazem = local == u"A" || local == u"M";
    // The old warehouse is removed when the place no longer uses one. The test for editing keeps
    // the handler from writing to a record that is merely displayed.
    if (!armazem && r->isEditing()) {
        r->fieldByName(QStringLiteral("ID_ARMAZEM_EXPORTACAO"))->setValue(QVariant());
        r->fieldByName(QStringLiteral("NOME_ARMAZEM"))->setValue(QVariant());
    }
    DBELocalExpedicao->setEnabled(armazem);
    platform::ui::setControlColor(DBELocalExpedicao, armazem ? platform::ui::clWindow() : platform::ui::clMenu());
    B_Armazem->setEnabled(armazem);
    // Enabled here, visible in DBELocalExpedicaoExit: a file button can be used only when both the
    // shipping place and the warehouse allow it.
    B_SalvarArquivo->setEnabled(armazem);
    B_EnviarArquivo->setEnabled(armazem);
    if (local == u"M")
        grdCarga->setColumnVisible(QStringLiteral("LOCAL_EXPEDICAO"), true);
}

void TF_Romaneio_Detalhe::DBELocalExpedicaoExit()
{
    Query* r = Registro.Q_Romaneio;
    // An empty warehouse key needs no case of its own: comparing with null matches no row, so the
    // name is emptied and the buttons are hidden, as for an unknown key.
    auto a = openQuery(lit(kArmazem),
                       {{"ID_ARMAZEM_EXPORTACAO", r->fieldByName(QStringLiteral("ID_ARMAZEM_EXPORTACAO"))->value()}});
    r->fieldByName(QStringLiteral("NOME_ARMAZEM"))
        ->setValue(a->isEmpty() ? QVariant() : a->fieldByName(QStringLiteral("NOME"))->value());
    // The warehouse file buttons serve only a warehouse that takes the file.
    const bool web = !a->isEmpty() && a->fieldByName(QStringLiteral("FORMA_INTEGRACAO"))->asString() == u"W";
    B_SalvarArquivo->setVisible(web);
    B_EnviarArquivo->setVisible(web);
}

// ---- master and freight manifest links ----

namespace {

// These two fill the same marker in the shared eligibility statement: the first for the search
// list, the second to test one number. Each brings a parameter that its caller must set.
const char* const kElegivelOutro = "AND R.SEQUENCIAL_ROMANEIO <> :PROPRIO";
const char* const kElegivelNumero = "AND R.SEQUENCIAL_ROMANEIO = :NUMERO";

// The manifests eligible as master or freight manifest, with one more condition.
QString elegiveis(const char* filtro)
{
    return lit(manifests::detalhe_sql::kElegiveis).replace(QStringLiteral("/*FILTRO*/"), lit(filtro));
}

// The search offers the eligible manifests other than this one.
QString pesquisaElegiveis()
{
    // Wraps the eligibility statement to give its columns readable headings, so that statement
    // must keep returning these three names. The number is column 1, which the search returns.
    return QStringLiteral(
               "SELECT SEQUENCIAL_ROMANEIO \"Romaneio\", PLACA_VEICULO \"Placa Veículo\", MOTORISTA \"Motorista\"\n  FROM (")
           + elegiveis(kElegivelOutro) + QStringLiteral(")");
}

// The values common to search and check, built in one place so that both judge eligibility by the
// same company, day and kind of link. The callers add PROPRIO or NUMERO themselves.
PesquisaParametros parametrosElegiveis(manifests::RomaneioRegistro& c, bool frete)
{
    const Field* data = c.Q_Romaneio->fieldByName(QStringLiteral("DATA"));
    // A manifest without a date is judged as of the server's current time.
    const QDateTime dia = data->isNull() ? DataHoraServidor() : data->asDateTime();
    return {{QStringLiteral("FRETE"), frete ? 1 : 0},
            {QStringLiteral("DIA"), dia},
            {QStringLiteral("CODIGO_EMPRESA"), c.EmpresaSelecionada},
            {QStringLiteral("FRETE_MESTRE"),
             c.Q_Empresa->fieldByName(QStringLiteral("FRETE_ROMANEIO_MESTRE"))->asInteger()}};
}

} // namespace

// One search for both links: frete selects the edit, the FRETE parameter and the exit, and these
// must agree, or the key would land in the wrong link.
void TF_Romaneio_Detalhe::PesquisaLinkRomaneio(bool frete)
{
    platform::ui::DBEdit* edit = frete ? edtRomaneioFrete : DBEdit8;
    platform::ui::setFocusIfCan(edit);
    const QString texto = pesquisaElegiveis();
    PesquisaParametros parametros = parametrosElegiveis(Registro, frete);
    // Goes with kElegivelOutro and keeps the manifest from being offered as its own master or
    // freight manifest.
    parametros.emplace_back(QStringLiteral("PROPRIO"),
                            Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value());
    const QVariant chave = F_PesquisaGlobal5->Open(texto, 1, 2, 1, pgWordSearch, QString(), parametros);
    escolhe(*this, edit, chave, frete ? &TF_Romaneio_Detalhe::edtRomaneioFreteExit : &TF_Romaneio_Detalhe::DBEdit8Exit);
}

// Tests a linked number with the same eligibility statement as the search and, when it passes,
// writes the link's description. The number may have been typed, so being in the record proves
// nothing yet.
void TF_Romaneio_Detalhe::VerificaLinkRomaneio(bool frete)
{
    Query* r = Registro.Q_Romaneio;
    Field* link = r->fieldByName(frete ? QStringLiteral("SEQUENCIAL_ROMANEIO_FRETE")
                                       : QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"));
    // The link is optional.
    if (link->isNull())
        return;
    Query q(&Data_Base());
    q.setSqlText(elegiveis(kElegivelNumero));
    for (const auto& [nome, valor] : parametrosElegiveis(Registro, frete))
        q.paramByName(nome).setValue(valor);
    // The marker was filled with kElegivelNumero, so this parameter narrows the eligible manifests
    // to the one linked.
    q.paramByName(QStringLiteral("NUMERO")).setValue(link->value());
    q.open();
    // No row means either that the number does not exist or that it fails a condition; the user
    // sees one message for both. The link is emptied and the edit focused before Abort leaves the
    // method.
    if (q.isEmpty()) {
        platform::ui::messageBox(frete ? QStringLiteral("Atenção! Romaneio Frete incompatível.")
                                       : QStringLiteral("Atenção! Romaneio mestre incompatível."),
                                 MsgKind::Information, MsgButtons::Ok);
        link->setValue(QVariant());
        platform::ui::setFocusIfCan(frete ? edtRomaneioFrete : DBEdit8);
        throw platform::Abort();
    }
    const QString placa = q.fieldByName(QStringLiteral("PLACA_VEICULO"))->asString();
    const QString motorista = q.fieldByName(QStringLiteral("MOTORISTA"))->asString();
    // Plate ABC1234 and driver X give "ABC1234 - X"; without a plate the driver stands alone, with
    // no leading dash.
    r->fieldByName(frete ? QStringLiteral("DESCRICAO_ROMANEIO_FRETE") : QStringLiteral("DESCRICAO_ROMANEIO_MESTRE"))
        ->setAsString(placa.isEmpty() ? motorista : placa + QStringLiteral(" - ") + motorista);
}

void TF_Romaneio_Detalhe::b_romaneio_mestreClick() { PesquisaLinkRomaneio(false); }
void TF_Romaneio_Detalhe::btnRomaneioFreteClick() { PesquisaLinkRomaneio(true); }
void TF_Romaneio_Detalhe::DBEdit8Exit()
{
    // The check comes first because it can empty the link; when it aborts, the monitoring tab is
    // not updated.
    VerificaLinkRomaneio(false);
    ExibeAbaMonitoramento();
}
void TF_Romaneio_Detalhe::edtRomaneioFreteExit() { VerificaLinkRomaneio(true); }

// The employee search is listed once, under the driver's button, though the deliverers' buttons
// run it too. Statements with a marker give a replacement, so the listed form is one that really
// runs; for the weighings it is the longest, with both plate and state.
platform::data::StatementList manifests::catalogue::RomaneioDetalheBuscas()
{
    using platform::data::Runs;
    return {
        {"TF_Romaneio_Detalhe.b_transportadoraClick (search)", kPesquisaTransportadora},
        {"TF_Romaneio_Detalhe.b_motoristaClick (search)", manifests::equipe_sql::kPesquisaFuncionario},
        {"TF_Romaneio_Detalhe.b_regiao_vendaClick (search)", kPesquisaRegiao},
        {"TF_Romaneio_Detalhe.b_setor_entregaClick (search)", kPesquisaSetor},
        {"TF_Romaneio_Detalhe.b_veiculoClick (search)", pesquisaVeiculo()},
        {"TF_Romaneio_Detalhe.B_ArmazemClick (search)", kPesquisaArmazem},
        {"TF_Romaneio_Detalhe.btn_pesagemClick (search)",
         kPesquisaPesagem,
         Runs::OnDemand,
         {{"/*PLACA*/", "AND P.PLACA = :PLACA AND P.UF_PLACA = :UF_PLACA"}}},
        {"TF_Romaneio_Detalhe.btnPesquisaPedidoCTeClick (search)", kPesquisaPedidoCTe},
        {"TF_Romaneio_Detalhe.DBEdit2Exit", kTransportadora, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe.DBEdit4Exit", kVeiculo},
        {"TF_Romaneio_Detalhe.DBEdit13Exit", kPesagem},
        {"TF_Romaneio_Detalhe.edtPedidoCTeExit", kPedidoCTe},
        {"TF_Romaneio_Detalhe.DBELocalExpedicaoExit", kArmazem},
        {"TF_Romaneio_Detalhe.edt_SetorEntregaExit", kSetor},
        {"TF_Romaneio_Detalhe.PesquisaLinkRomaneio (search)", pesquisaElegiveis()},
        {"TF_Romaneio_Detalhe.VerificaLinkRomaneio",
         manifests::detalhe_sql::kElegiveis,
         Runs::OnDemand,
         {{"/*FILTRO*/", kElegivelNumero}}},
    };
}
