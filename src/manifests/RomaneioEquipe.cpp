/*
 * Fills the driver and deliverer fields of a manifest row. PreencheFuncionario does the shared
 * work: it reads a code from the row, looks up the name, writes it back and then tests the
 * employee's entity; the three exit functions call it with their own columns and message.
 * EquipePadrao reads the crew registered for the row's vehicle and stores the codes before it
 * calls the exits it was given, since exits such as SaidaMotorista take the code from the row.
 */
#include "manifests/RomaneioEquipe.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/Statements.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

namespace {

using platform::lit;

// There is no row unless both employees exist.
const char* const kEquipe =
    R"(SELECT NVL(PE.CODIGO_MOTORISTA, 0) CODIGO_MOTORISTA, NVL(PE.CODIGO_ENTREGADOR, 0) CODIGO_ENTREGADOR
  FROM TORVA_VEN.PARAMETRO_EQUIPAMENTO PE
  JOIN TORVA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA
  JOIN TORVA_RH.FUNCIONARIO E ON E.CODIGO_FUNCIONARIO = PE.CODIGO_ENTREGADOR
 WHERE PE.CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO)";

// Joins the driver alone, so the deliverer's registration has no effect on whether a row comes
// back.
const char* const kEquipeMotorista = R"(SELECT NVL(PE.CODIGO_MOTORISTA, 0) CODIGO_MOTORISTA
  FROM TORVA_VEN.PARAMETRO_EQUIPAMENTO PE
  JOIN TORVA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA
 WHERE PE.CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO)";

bool temValor(const QVariant& v) { return v.isValid() && !v.isNull(); }

} // namespace

void manifests::PreencheFuncionario(platform::data::Query* r, const char* codigo, const char* nome,
                                    const QString& mensagem)
{
    const QVariant chave = r->fieldByName(lit(codigo))->value();
    const QVariant achado = BuscaValor(QStringLiteral("TORVA_RH.FUNCIONARIO"), QStringLiteral("NOME"),
                                       QStringLiteral("CODIGO_FUNCIONARIO"), QString(), chave);
    // An unknown code blanks the name instead of keeping the previous employee's, and the return
    // below then skips the entity test, so it brings no refusal.
    r->fieldByName(lit(nome))->setValue(temValor(achado) ? achado : QVariant());
    if (!temValor(achado))
        return;
    const QVariant entidade = BuscaValor(QStringLiteral("TORVA_RH.FUNCIONARIO"), QStringLiteral("ID_ENTIDADE"),
                                         QStringLiteral("CODIGO_FUNCIONARIO"), QString(), chave);
    if (EntidadeAtiva(entidade.toDouble()) == 0)
        platform::ui::refuse(mensagem);
}

void manifests::SaidaMotorista(platform::data::Query* r)
{
    PreencheFuncionario(
        r, "CODIGO_MOTORISTA", "MOTORISTA_NOME",
        QStringLiteral(
            "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
}

void manifests::SaidaEntregador(platform::data::Query* r)
{
    PreencheFuncionario(
        r, "CODIGO_ENTREGADOR", "ENTREGADOR_NOME",
        QStringLiteral(
            "Atenção! Esse Entregador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
}

void manifests::SaidaEntregador2(platform::data::Query* r)
{
    PreencheFuncionario(
        r, "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2",
        QStringLiteral(
            "Atenção! Esse Entregador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
}

// The second deliverer is not part of the registered crew: CODIGO_ENTREGADOR2 and its name keep
// their values here.
void manifests::EquipePadrao(platform::data::Query* r, const std::function<void()>& saidaMotorista,
                             const std::function<void()>& saidaEntregador)
{
    const auto campo = [r](const char* nome) { return r->fieldByName(lit(nome)); };
    auto e = frame::openQuery(lit(kEquipe), {{"CODIGO_EQUIPAMENTO", campo("CODIGO_VEICULO")->value()}});
    // No row counts as two zero codes, which leads to the clearing branch below.
    const qint64 motorista = e->isEmpty() ? 0 : e->fieldByName(QStringLiteral("CODIGO_MOTORISTA"))->asInteger();
    const qint64 entregador = e->isEmpty() ? 0 : e->fieldByName(QStringLiteral("CODIGO_ENTREGADOR"))->asInteger();
    if (motorista == 0 && entregador == 0) {
        // The names are cleared directly because no exit runs in this branch.
        for (const char* c : {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
            campo(c)->setValue(QVariant());
    } else if (entregador != 0 || motorista <= 0) {
        // Both codes are stored before either exit runs. Driver 12 with deliverer 30 writes 12 and
        // 30, then calls the driver's exit and the deliverer's, in that order.
        campo("CODIGO_MOTORISTA")->setAsInteger(motorista);
        campo("CODIGO_ENTREGADOR")->setAsInteger(entregador);
        saidaMotorista();
        saidaEntregador();
    } else {
        auto m = frame::openQuery(lit(kEquipeMotorista), {{"CODIGO_EQUIPAMENTO", campo("CODIGO_VEICULO")->value()}});
        campo("CODIGO_MOTORISTA")
            ->setValue(m->isEmpty() ? QVariant() : m->fieldByName(QStringLiteral("CODIGO_MOTORISTA"))->value());
        saidaMotorista();
        campo("CODIGO_ENTREGADOR")->setValue(QVariant());
        campo("ENTREGADOR_NOME")->setValue(QVariant());
        saidaEntregador();
    }
}

platform::data::StatementList manifests::catalogue::RomaneioEquipe()
{
    return {
        {"EquipePadrao (crew)", kEquipe},
        {"EquipePadrao (driver)", kEquipeMotorista},
    };
}
