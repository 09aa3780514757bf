// The manifest record's rules: the values a new manifest starts with, the checks of every save, and the
// guard against deleting a manifest that still carries orders or certificates.
#include "manifests/RomaneioRegistro.h"

#include "lookups/TF_ExpedicaoNovoConsultaClienteSefaz.h"
#include "manifests/RomaneioExclusao.h"
#include "manifests/Statements.h"

#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

#include <optional>

namespace {

using platform::data::Field;
using platform::data::Query;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// NVL covers a null default; a company without a parameter row is covered in
// Q_RomaneioAfterInsert. Both end as 0.
const char* const kFretePadrao = R"(SELECT NVL(FRETE_PADRAO, 0) FRETE_PADRAO
  FROM TORVA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Orders not yet closed at the expedition, of the manifest and of its sub-manifests.
const char* const kPedidosNaoExpedidos = R"(SELECT COUNT(*) QTDE
  FROM TORVA_VEN.PEDIDO P
 WHERE P.EXPEDIDO = 0
   AND (P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
        OR P.SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO
                                       FROM TORVA_VEN.ROMANEIO R
                                      WHERE R.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO
                                         OR (R.SEQUENCIAL_ROMANEIO_MESTRE IS NULL
                                             AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO))))";

// A carrier issues transport bills when it is none of the companies.
const char* const kTransportadoraGeraCTe = R"(SELECT T.SEQUENCIAL_TRANSPORTADORA
  FROM TORVA_VEN.TRANSPORTADORA T
 WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA
   AND NOT EXISTS (SELECT 1
                     FROM TORVA_FIS.EMPRESA E
                    WHERE TORVA.SO_NUMERO(E.CGC) = TORVA.SO_NUMERO(T.CGC)))";

// The LEFT JOIN keeps the row when the issuer is no registered carrier. That lets
// verificaPedidoCTe tell an unknown CT-e order (no row) from one with a foreign issuer (null
// carrier).
const char* const kPedidoCTe = R"(SELECT C.SITUACAO,
       T.SEQUENCIAL_TRANSPORTADORA,
       TORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(C.ID_CTE_PEDIDO) SALDO
  FROM TORVA_FIS.CTE_PEDIDO C
  LEFT JOIN TORVA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = C.ID_EMITENTE
 WHERE C.ID_CTE_PEDIDO = :ID_CTE_PEDIDO)";

// No filter on the flag, so the caller can tell a vehicle that does not exist from an inactive
// one.
const char* const kVeiculo = R"(SELECT ATIVO_INATIVO
  FROM TORVA_FRO.EQUIPAMENTO
 WHERE CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO)";

// A null CANCELADO counts as not cancelled. Missing and cancelled tickets both give no row, which
// is why they share one message.
const char* const kPesagem = R"(SELECT ID_PESAGEM
  FROM TORVA_PEC.PESAGEM
 WHERE ID_PESAGEM = :ID_PESAGEM
   AND NVL(CANCELADO, 0) = 0)";

// The inner join on PARAMETRO_EXPORTACAO drops orders whose company has no row there; a manifest
// with only such orders counts as having no container.
const char* const kContainer = R"(SELECT C.NUMERO_CONTAINER, C.LACRE, C.LACRE_SIF
  FROM TORVA_VEN.CONTAINER C
 INNER JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO
 INNER JOIN TORVA_VEN.PARAMETRO_EXPORTACAO PE ON PE.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// A COUNT without GROUP BY returns one row even for no orders, so callers read QTDE without
// testing for an empty result. Unlike kPedidosNaoExpedidos, this ignores sub-manifests.
const char* const kQtdePedidos = R"(SELECT COUNT(*) QTDE
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

const char* const kQtdeCertificados = R"(SELECT COUNT(*) QTDE
  FROM TORVA_VEN.ROMANEIO_CERTIFICADO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// Title shared by the seal warning and the two delete refusals.
const char* const kAdvertencia = ".:: Advertência ::.";

using frame::openQuery;
using platform::lit;
using platform::ui::refuse;

// DateTimeToStr: the date, and the time when it has one.
QString textoData(const QVariant& valor)
{
    // A null date prints as nothing, which confirmaDataAlterada relies on when the manifest had no
    // earlier date.
    if (!valor.isValid() || valor.isNull())
        return QString();
    const QDateTime dt = valor.toDateTime();
    // Midnight is taken as "no time given": only the day is printed, whereas 14:30 adds "
    // 14:30:00".
    if (dt.time() == QTime(0, 0))
        return dt.toString(QStringLiteral("dd/MM/yyyy"));
    return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

namespace manifests {

// ---- defaults ----

void RomaneioRegistro::Q_RomaneioAfterInsert()
{
    const auto campo = [this](const char* nome) { return Q_Romaneio->fieldByName(lit(nome)); };
    // EmpresaSelecionada has to be set by the screen before the insert; with no company chosen the
    // manifest starts with 0.
    campo("CODIGO_EMPRESA")->setAsInteger(EmpresaSelecionada);
    campo("EXPORTACAO")->setAsInteger(0);
    campo("TIPO_TRANSPORTE")->setAsString(QStringLiteral("PR"));
    campo("EXPEDIDO")->setAsInteger(0);
    campo("LIBERADO")->setAsInteger(0);
    campo("VALOR_FRETE")->setAsFloat(0);
    campo("LOCAL_EXPEDICAO")->setAsString(QStringLiteral("L"));
    campo("POSSUI_ROMANEIO_TRANSBORDO")->setAsInteger(0);
    campo("SITUACAO")->setAsString(QStringLiteral("A"));
    // Both sides of the release box go back to 0, so the state left by the manifest shown before
    // cannot look like a release to verificaConsultaSefaz.
    LiberadoNew = 0;
    LiberadoOld = 0;
    // The company's default also decides how strict the first save is: a default of 2 or 9 makes
    // the new manifest exempt under isento(), while the fallback 0 does not.
    const auto frete = openQuery(lit(kFretePadrao), {{"CODIGO_EMPRESA", EmpresaSelecionada}});
    campo("CODIGO_MODALIDADE_FRETE")
        ->setAsInteger(frete->isEmpty() ? 0 : frete->fieldByName(QStringLiteral("FRETE_PADRAO"))->asInteger());
    // Taken now: a number taken by a manifest that is never saved is lost.
    campo("SEQUENCIAL_ROMANEIO")->setAsFloat(ProximoSequencial(QStringLiteral("TORVA_VEN.SQ_ROMANEIO")));
}

// ---- the load of a cancelled manifest ----

void RomaneioRegistro::VerificaAlteracaoCarga(AlteracaoCarga alteracao) const
{
    // Only situation "C" is stopped; the "A" given to a new manifest returns here without a
    // message.
    if (Q_Romaneio->fieldByName(QStringLiteral("SITUACAO"))->asString() != u"C")
        return;
    refuse(alteracao == AlteracaoCarga::RemocaoPedidos
               ? QStringLiteral("Não é possível fazer alterações de em Romaneios cancelados!")
               : QStringLiteral("Não é possível fazer alterações de carga em Romaneios cancelados!"),
           MsgKind::Error);
}

// ---- checks before saving ----

void RomaneioRegistro::Q_RomaneioBeforePost()
{
    // A check stops the save by throwing, so the first refusal hides later ones and the user meets
    // one problem at a time. The steps are not all read-only: some clear or fill fields of the
    // record being posted. verificaVeiculoPesagemData must stay ahead of confirmaDataAlterada,
    // since it refuses a null DATA before the question about the date is built.
    verificaLacre();
    verificaPedidoCTeObrigatorio();
    verificaPedidoCTe();
    verificaLocaisESetor();
    verificaConsultaSefaz();
    verificaPesagemRomaneio();
    verificaEntidadesAtivas();
    verificaVeiculoPesagemData();
    // A manifest being inserted has no earlier date to compare, and its container data is not
    // looked up; both steps are for an existing record.
    if (Q_Romaneio->state() == platform::data::DatasetState::Edit) {
        atualizaContainer();
        confirmaDataAlterada();
    }
    verificaTipoOperacao();
}

// Freight modalities 2 and 9 are exempt from most checks.
bool RomaneioRegistro::isento() const
{
    // A modality not yet filled in gives no exemption. Seal, Sefaz, vehicle, date and
    // operation-type checks never ask this method, and verificaPesagemRomaneio asks it only for a
    // manifest being inserted.
    const Field* modalidade = Q_Romaneio->fieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    if (modalidade->isNull())
        return false;
    const qint64 m = modalidade->asInteger();
    return m == 2 || m == 9;
}

void RomaneioRegistro::verificaLacre()
{
    Field* lacre = Q_Romaneio->fieldByName(QStringLiteral("NUMERO_LACRE"));
    const QVariant antigo = lacre->oldValue();
    // True when a seal is entered for the first time: the stored value was null or empty and the
    // field now holds something. Replacing one seal by another does not count.
    const bool lacreNovo = (!antigo.isValid() || antigo.isNull() || antigo.toString().isEmpty()) && !lacre->isNull();
    // An insert goes on to the count whether or not a seal was typed; an edit does so only for a
    // first seal.
    if (Q_Romaneio->state() != platform::data::DatasetState::Insert && !lacreNovo)
        return;
    const auto abertos =
        openQuery(lit(kPedidosNaoExpedidos),
                  {{"SEQUENCIAL_ROMANEIO", Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value()}});
    // One open order is enough to refuse, even if it belongs to a sub-manifest.
    if (abertos->fieldByName(QStringLiteral("QTDE"))->asInteger() <= 0)
        return;
    platform::ui::messageBox(
        QStringLiteral("Não é permitido gravar o número do lacre no romaneio, pois existem pedidos "
                       "que não foram encerrados na Expedição. Por favor, verifique!"),
        MsgKind::Warning, MsgButtons::Ok, lit(kAdvertencia));
    // The seal is cleared between the message and the throw, so the record stays in edit without
    // the rejected number. This is why the refusal is done in separate steps and not through
    // refuseField.
    lacre->clear();
    throw platform::FieldAbort(QStringLiteral("NUMERO_LACRE"));
}

void RomaneioRegistro::verificaPedidoCTeObrigatorio()
{
    if (isento())
        return;
    // With no carrier informed the comparison with null matches no row, so no CT-e order is
    // demanded.
    const auto geraCTe = openQuery(
        lit(kTransportadoraGeraCTe),
        {{"SEQUENCIAL_TRANSPORTADORA", Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->value()}});
    // The CT-e order is demanded only when the carrier issues transport bills, the screen shows
    // the field and it is still empty. The middle condition avoids demanding a field the user
    // cannot see.
    if (geraCTe->isEmpty() || !ExibindoPedidoCTe || !Q_Romaneio->fieldByName(QStringLiteral("ID_CTE_PEDIDO"))->isNull())
        return;
    platform::ui::refuseField(QStringLiteral("ID_CTE_PEDIDO"),
                              QStringLiteral("Atenção! A Transportadora informada está parametrizada para gerar "
                                             "Conhecimento de Transporte.\r\nÉ necessário informar o Pedido CT-e. "),
                              MsgKind::Information);
}

void RomaneioRegistro::verificaPedidoCTe()
{
    const Field* pedidoCTe = Q_Romaneio->fieldByName(QStringLiteral("ID_CTE_PEDIDO"));
    // A missing order is accepted here; whether one is required was settled by
    // verificaPedidoCTeObrigatorio just before.
    if (isento() || pedidoCTe->isNull())
        return;
    const auto cte = openQuery(lit(kPedidoCTe), {{"ID_CTE_PEDIDO", pedidoCTe->value()}});
    // The lines below count on falha not returning: after the empty case they read the row
    // directly.
    const auto falha = [](const char* texto, MsgKind tipo) {
        platform::ui::refuseField(QStringLiteral("ID_CTE_PEDIDO"), lit(texto), tipo);
    };
    if (cte->isEmpty())
        falha("Atenção! Pedido CT-e não cadastrado.", MsgKind::Information);
    const Field* transportadora = Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    // Nulls are tested before the numbers, so two missing carriers are never taken for a match.
    if (cte->fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->isNull() || transportadora->isNull()
        || cte->fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->asFloat() != transportadora->asFloat())
        falha("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.", MsgKind::Confirmation);
    // Closed and cancelled orders get their own message; any other situation goes on to the
    // balance.
    const QString situacao = cte->fieldByName(QStringLiteral("SITUACAO"))->asString();
    if (situacao == u"F")
        falha("Atenção! O Pedido CT-e informado já está Fechado.", MsgKind::Confirmation);
    if (situacao == u"C")
        falha("Atenção! O Pedido CT-e informado foi Cancelado.", MsgKind::Confirmation);
    // A balance of exactly 0 is refused, 0.01 is accepted.
    if (cte->fieldByName(QStringLiteral("SALDO"))->asFloat() <= 0)
        falha("Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", MsgKind::Information);
}

void RomaneioRegistro::verificaLocaisESetor()
{
    if (isento())
        return;
    const auto campo = [this](const char* nome) { return Q_Romaneio->fieldByName(lit(nome)); };
    // Each rule here makes one field mandatory because of another's value. The defaults of a new
    // manifest, "L" for the place and 0 for transshipment, trigger neither this rule nor the next.
    if (campo("LOCAL_EXPEDICAO")->asString() == u"A" && campo("ID_ARMAZEM_EXPORTACAO")->isNull())
        refuse(QStringLiteral("Atenção: Para Local de Expedição Armazem, é necessário informar o Armazem! Por favor, "
                              "verifique!"),
               MsgKind::Error);
    if (campo("POSSUI_ROMANEIO_TRANSBORDO")->asInteger() == 1 && campo("ID_SETOR_ENTREGA")->isNull())
        refuse(QStringLiteral("Atenção: Para Romaneio que possui Transbordo de Carga é necessário informar o Setor de "
                              "Entrega! Por favor, verifique!"),
               MsgKind::Error);
    // Blanks count as empty on both sides: a plate of spaces needs no state, and a state of spaces
    // does not satisfy a real plate.
    if (!campo("PLACA_VEICULO")->asString().trimmed().isEmpty() && campo("UF_PLACA")->asString().trimmed().isEmpty())
        refuse(QStringLiteral("Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, "
                              "verifique!"),
               MsgKind::Error);
}

void RomaneioRegistro::verificaConsultaSefaz()
{
    // Acts only on the change from not released to released, as told by the screen. A manifest
    // that was already released when shown (1 and 1) is saved without a new consultation.
    if (!(LiberadoOld == 0 && LiberadoNew == 1))
        return;
    const double empresa = Q_Romaneio->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asFloat();
    if (!DeveConsultarSefaz(QStringLiteral("ROMANEIO"), empresa, 0))
        return;
    // The manifest itself must also ask for the consultation; a value of 0 or less skips it.
    if (Q_Romaneio->fieldByName(QStringLiteral("CONSULTA_SEFAZ"))->asInteger() <= 0)
        return;
    // Released in every case when this scope ends.
    const auto consulta = std::make_unique<TF_ExpedicaoNovoConsultaClienteSefaz>();
    // Runs the consultation for the whole manifest and leaves its outcome in bloqueado, sMsg and
    // qtdeNaoConsultado, which are read below.
    consulta->gerenciaConsultaClienteSefaz(Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat());
    // Blocked customers are refused before the question about unanswered orders, so a Yes there
    // cannot release them. With the default caption the text reads "Não é possível Liberar para o
    // Faturamento. O Romaneio possui...".
    if (consulta->bloqueado) {
        refuse(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! Não é possível ") + LegendaLiberacao
                   + QStringLiteral(". O Romaneio possui Cliente(s) Bloqueado(s). ") + u'\r' + consulta->sMsg,
               MsgKind::Error);
    }
    if (consulta->qtdeNaoConsultado > 0) {
        const auto resposta = platform::ui::messageBox(
            QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                           "Expedição?"),
            MsgKind::Confirmation, MsgButtons::YesNo);
        // The second test runs only after a Yes. A No, or a false from validarPedidosSemConsulta,
        // ends the save with no further message.
        if (resposta != platform::ui::Answer::Yes || !validarPedidosSemConsulta())
            throw platform::Abort();
    }
}

void RomaneioRegistro::verificaPesagemRomaneio()
{
    const Field* pesagem = Q_Romaneio->fieldByName(QStringLiteral("ID_PESAGEM"));
    const bool inserindo = Q_Romaneio->state() == platform::data::DatasetState::Insert;
    // The stored ticket decides whether an edit changed it: from 10 to 12, or from null to 12,
    // counts as a change; 10 kept as 10, or cleared, does not.
    const QVariant antiga = pesagem->oldValue();
    // A cleared ticket is no weighing, for an existing manifest as for a new one.
    const bool trocada = !inserindo && !pesagem->isNull()
                         && (!antiga.isValid() || antiga.isNull() || antiga.toDouble() != pesagem->asFloat());
    // On insert the exemption by freight modality applies. On edit it does not: a changed ticket
    // is validated whatever the modality.
    if (!((!isento() && !pesagem->isNull() && inserindo) || trocada))
        return;
    // Returns the problems as text for the user; an empty string lets the save go on.
    const QString problemas = ValidaPesagemRomaneio(
        pesagem->asFloat(), Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat());
    if (!problemas.isEmpty())
        refuse(problemas, MsgKind::Warning);
}

void RomaneioRegistro::verificaEntidadesAtivas()
{
    if (isento())
        return;
    // One role to check: codigo and nome are fields of the manifest, tabela and chave say where
    // that code leads to an entity, and mensagem is the refusal for that role.
    struct Pessoa {
        const char* codigo;
        const char* nome;
        const char* tabela;
        const char* chave;
        const char* mensagem;
    };
    // The driver and the two delivery helpers are looked up in the same employee table and differ
    // only in fields and message. Another role needs just another row.
    static const Pessoa pessoas[] = {
        {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA", "TORVA_VEN.TRANSPORTADORA",
         "SEQUENCIAL_TRANSPORTADORA",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "TORVA_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "TORVA_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Entregador 1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", "TORVA_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Entregador 2 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Pessoa& p : pessoas) {
        const Field* codigo = Q_Romaneio->fieldByName(lit(p.codigo));
        // A role is skipped when its code is null, zero or negative, or when the record carries no
        // name for it.
        if (codigo->isNull() || codigo->asFloat() <= 0 || Q_Romaneio->fieldByName(lit(p.nome))->asString().isEmpty())
            continue;
        // Activity is kept per entity, not per carrier or employee, so the code is first turned
        // into its ID_ENTIDADE. A lookup that finds nothing converts to 0 before EntidadeAtiva is
        // asked.
        const QVariant entidade =
            BuscaValor(lit(p.tabela), QStringLiteral("ID_ENTIDADE"), lit(p.chave), QString(), codigo->value());
        if (EntidadeAtiva(entidade.toDouble()) == 0)
            refuse(lit(p.mensagem), MsgKind::Error);
    }
}

void RomaneioRegistro::verificaVeiculoPesagemData()
{
    const Field* veiculo = Q_Romaneio->fieldByName(QStringLiteral("CODIGO_VEICULO"));
    // The vehicle is optional, but once given it must exist and be active, even for the exempt
    // freight modalities.
    if (!veiculo->isNull()) {
        const auto equipamento = openQuery(lit(kVeiculo), {{"CODIGO_EQUIPAMENTO", veiculo->asInteger()}});
        if (equipamento->isEmpty())
            refuse(QStringLiteral("Atenção! Veículo não localizado. Verifique!"), MsgKind::Warning);
        // Only "A" passes; any other content of the flag is treated as inactive.
        if (equipamento->fieldByName(QStringLiteral("ATIVO_INATIVO"))->asString() != u"A")
            refuse(QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"), MsgKind::Warning);
    }
    const Field* pesagem = Q_Romaneio->fieldByName(QStringLiteral("ID_PESAGEM"));
    // Looked up on each save, not only when the ticket changes, so one cancelled since the last
    // save stops this one. verificaPesagemRomaneio covers only new or changed tickets.
    if (!pesagem->isNull()) {
        const auto existe = openQuery(lit(kPesagem), {{"ID_PESAGEM", pesagem->asInteger()}});
        if (existe->isEmpty())
            refuse(QStringLiteral("Atenção! Pesagem Informada não encontrada, ou cancelada no Sistema!"),
                   MsgKind::Warning);
    }
    if (Q_Romaneio->fieldByName(QStringLiteral("DATA"))->isNull())
        refuse(QStringLiteral("Atenção! Data não informada, verifique!"), MsgKind::Warning);
    // A departure time holding just "0", with or without blanks around it, is stored as null. This
    // corrects the record silently instead of refusing it.
    for (const char* horario : {"HORARIO_SAIDA", "HORARIO_SAIDA_REMESSA"}) {
        Field* f = Q_Romaneio->fieldByName(lit(horario));
        if (f->asString().trimmed() == u"0")
            f->clear();
    }
}

// An export load takes its container and seals from its orders' container data.
void RomaneioRegistro::atualizaContainer()
{
    // Only the first row is used, so a manifest with several containers takes the data of
    // whichever the query returns first.
    const auto container =
        openQuery(lit(kContainer),
                  {{"SEQUENCIAL_ROMANEIO", Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value()}});
    Field* numero = Q_Romaneio->fieldByName(QStringLiteral("NUMERO_CONTAINER"));
    Field* lacreAgencia = Q_Romaneio->fieldByName(QStringLiteral("NUMERO_LACRE_AGENCIA"));
    // Without container data the container and the agency seal are emptied, but NUMERO_LACRE is
    // left alone because it may have been typed for an ordinary load.
    if (container->isEmpty()) {
        numero->clear();
        lacreAgencia->clear();
        return;
    }
    numero->setValue(container->fieldByName(QStringLiteral("NUMERO_CONTAINER"))->value());
    // The names cross over: LACRE goes to the agency seal, and LACRE_SIF to the manifest's main
    // NUMERO_LACRE, replacing what was typed there.
    lacreAgencia->setValue(container->fieldByName(QStringLiteral("LACRE"))->value());
    Q_Romaneio->fieldByName(QStringLiteral("NUMERO_LACRE"))
        ->setValue(container->fieldByName(QStringLiteral("LACRE_SIF"))->value());
}

void RomaneioRegistro::confirmaDataAlterada()
{
    const Field* data = Q_Romaneio->fieldByName(QStringLiteral("DATA"));
    const QVariant antiga = data->oldValue();
    // Date and time are compared together, so the same day with another hour also asks. A manifest
    // with no stored date always asks, with a blank after "de:".
    if (antiga.isValid() && !antiga.isNull() && antiga.toDateTime() == data->asDateTime())
        return;
    const auto resposta = platform::ui::messageBox(
        QStringLiteral("A Data do Romaneio Foi Alterada de: ") + textoData(antiga) + QStringLiteral(" para ")
            + textoData(data->value()) + QStringLiteral(" deseja Continuar?"),
        MsgKind::Information, MsgButtons::YesNo);
    // Anything but Yes drops the save; the user has already seen the question, so the abort
    // carries no text.
    if (resposta != platform::ui::Answer::Yes)
        throw platform::Abort();
}

void RomaneioRegistro::verificaTipoOperacao()
{
    // Settings come from the current row of Q_Empresa. When it is closed or empty both switches
    // stay false and the operation type is treated as not required.
    const bool temEmpresa = Q_Empresa->isActive() && !Q_Empresa->isEmpty();
    const bool multiCTe =
        temEmpresa && Q_Empresa->fieldByName(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"))->asInteger() == 1;
    const bool layoutA = temEmpresa && Q_Empresa->fieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->asString() == u"A";
    Field* tipoOperacao = Q_Romaneio->fieldByName(QStringLiteral("ID_TIPO_OPERACAO_TRANSP"));
    // Either integration setting is enough to make the operation type mandatory, and 0 counts as
    // not informed.
    if (multiCTe || layoutA) {
        if (tipoOperacao->isNull() || tipoOperacao->asFloat() <= 0)
            refuse(
                QStringLiteral("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique."),
                MsgKind::Information);
        return;
    }
    // Where the type is not used, a leftover value is removed. The null test avoids touching a
    // field that is already empty.
    if (!tipoOperacao->isNull())
        tipoOperacao->clear();
}

// ---- delete guard ----

void VerificaExclusaoRomaneio(const QVariant& romaneio)
{
    // Takes the number rather than the current record, so a caller without the register's dataset
    // can apply the same guard.
    const auto pedidos = openQuery(lit(kQtdePedidos), {{"SEQUENCIAL_ROMANEIO", romaneio}});
    const qint64 qtdePedidos = pedidos->fieldByName(QStringLiteral("QTDE"))->asInteger();
    // The count goes into the text: with 3 orders it reads "Este romaneio possui 3 pedidos
    // relacionados em sua carga!".
    if (qtdePedidos > 0)
        refuse(QStringLiteral("Este romaneio possui ") + QString::number(qtdePedidos)
                   + QStringLiteral(" pedidos relacionados em sua carga!") + u'\r'
                   + QStringLiteral("Remova esses pedidos da carga para excluir o romaneio."),
               MsgKind::Warning, nullptr, lit(kAdvertencia));
    // Reached only when no order is left, so a manifest with both orders and certificates reports
    // the orders first.
    const auto certificados = openQuery(lit(kQtdeCertificados), {{"SEQUENCIAL_ROMANEIO", romaneio}});
    const qint64 qtdeCertificados = certificados->fieldByName(QStringLiteral("QTDE"))->asInteger();
    if (qtdeCertificados > 0)
        refuse(QStringLiteral("Este romaneio possui ") + QString::number(qtdeCertificados)
                   + QStringLiteral(" certificados sanitários relacionados!") + u'\r'
                   + QStringLiteral("Remova esses certificados sanitários para excluir o romaneio."),
               MsgKind::Warning, nullptr, lit(kAdvertencia));
}

void RomaneioRegistro::Q_RomaneioBeforeDelete()
{
    // A refusal leaves this event by exception, before the row is deleted.
    VerificaExclusaoRomaneio(Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value());
}

} // namespace manifests

// Lists the SQL constants of the rules under readable labels. A new constant has to be added here
// by hand to appear in the catalogue.
platform::data::StatementList manifests::catalogue::RomaneioRegras()
{
    return {
        {"RomaneioRegistro.FretePadrao", kFretePadrao},
        {"RomaneioRegistro.PedidosNaoExpedidos", kPedidosNaoExpedidos},
        {"RomaneioRegistro.TransportadoraGeraCTe", kTransportadoraGeraCTe},
        {"RomaneioRegistro.PedidoCTe", kPedidoCTe},
        {"RomaneioRegistro.Veiculo", kVeiculo},
        {"RomaneioRegistro.Pesagem", kPesagem},
        {"RomaneioRegistro.Container", kContainer},
        {"RomaneioRegistro.QtdePedidos", kQtdePedidos},
        {"RomaneioRegistro.QtdeCertificados", kQtdeCertificados},
    };
}
