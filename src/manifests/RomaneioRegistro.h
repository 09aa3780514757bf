#pragma once
// The manifest record: the register's list of manifests, whose current row is the record every manifest
// screen works on (Q_Romaneio, cached updates through Upd_Romaneio), and the companies the user may work
// on with their parameters (Q_Empresa, its current row the chosen company). It owns the values a new
// manifest starts with, the checks of every save and the guard against deleting a manifest that still
// carries orders or certificates, whatever screen posts the record. It has no widget: the screens tell it
// what the user sees (the company chosen, the release box, the transport-bill order field shown) as data,
// and a refusal about one field names it (platform::FieldAbort), so the screen in front focuses its control.
#include "platform/data/UpdateSql.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace platform::data {
class Dataset;
class Query;
class Session;
} // namespace platform::data

namespace manifests {

// The register's list filter.
struct FiltroRomaneios {
    int empresa = 0;
    QDate inicio, fim;
    double numero = 0; // 0: any manifest
    bool cancelados = false;
};

class RomaneioRegistro : public QObject {
public:
    explicit RomaneioRegistro(platform::data::Session& sessao, QObject* parent = nullptr);
    ~RomaneioRegistro() override;

    platform::data::Query* Q_Romaneio = nullptr;
    platform::data::Dataset* DS_Romaneio = nullptr;
    platform::data::UpdateSql Upd_Romaneio;
    platform::data::Query* Q_Empresa = nullptr;
    platform::data::Dataset* DS_Empresa = nullptr;

    // ---- what the screens tell the record ----
    // The company chosen in the register (0 when none).
    int EmpresaSelecionada = 0;
    // The detail's release box when the detail was shown, and now.
    double LiberadoOld = 0;
    double LiberadoNew = 0;
    // Whether the detail shows the transport-bill order field (its carrier issues transport bills).
    bool ExibindoPedidoCTe = false;
    // The caption of the detail's release box.
    QString LegendaLiberacao = QStringLiteral("Liberar para o Faturamento");

    // The manifests of the filter, read again.
    void LeRomaneios(const FiltroRomaneios& filtro);
    // The companies read again.
    void LeEmpresas();

    // ---- the record's events (RomaneioRegras.cpp) ----
    void Q_RomaneioAfterOpen();
    void Q_RomaneioAfterInsert();
    void Q_RomaneioBeforePost();
    void Q_RomaneioBeforeDelete();

    // What a change of the current manifest's load is: the detail's load commands, or taking orders off.
    enum class AlteracaoCarga { Carga, RemocaoPedidos };
    // A cancelled manifest's load is never changed: refuses with the message of that kind of change.
    void VerificaAlteracaoCarga(AlteracaoCarga alteracao) const;

private:
    // Steps of the checks before saving.
    bool isento() const;
    void verificaLacre();
    void verificaPedidoCTeObrigatorio();
    void verificaPedidoCTe();
    void verificaLocaisESetor();
    void verificaConsultaSefaz();
    void verificaPesagemRomaneio();
    void verificaEntidadesAtivas();
    void verificaVeiculoPesagemData();
    void atualizaContainer();
    void confirmaDataAlterada();
    void verificaTipoOperacao();
};

} // namespace manifests
