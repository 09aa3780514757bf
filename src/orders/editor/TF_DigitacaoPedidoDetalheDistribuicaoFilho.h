#pragma once
// The deliveries of an order split into child orders for its own customer: one delivery date per child
// order, at most 50. Every change until "&Confirma" runs in one transaction, which leaving rolls back;
// confirming makes delivery k (by date) the destination of distribution column k. The editor creates it,
// hands over the order's values, shows it modally and releases it.
#include "base/TF_Single_Form5.h"
#include "platform/data/UpdateSql.h"

#include <QDate>

#include <memory>

class QToolButton;

namespace platform::data {
class Dataset;
class Query;
class TransactionScope;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
}

class TF_DigitacaoPedidoDetalheDistribuicaoFilho : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheDistribuicaoFilho(QWidget* owner = nullptr);
    ~TF_DigitacaoPedidoDetalheDistribuicaoFilho() override;

    double SequencialPedidoOrigem() const { return FSequencialPedido; }
    void setSequencialPedidoOrigem(double v) { FSequencialPedido = v; }
    QDate DataEmissaoPedidoOrigem() const { return FDataEmissaoPedido; }
    void setDataEmissaoPedidoOrigem(const QDate& v) { FDataEmissaoPedido = v; }
    double CodigoClienteOrigem() const { return FCodigoCliente; }
    void setCodigoClienteOrigem(double v) { FCodigoCliente = v; }
    QString NomeClienteOrigem() const { return FNomeCliente; }
    void setNomeClienteOrigem(const QString& v) { FNomeCliente = v; }
    bool PossuiDistribuicao() const { return FPossuiDistribuicao; }
    void setPossuiDistribuicao(bool v) { FPossuiDistribuicao = v; }

    platform::data::Query* Q_Entregas = nullptr;
    platform::data::UpdateSql UPD_Entregas;
    platform::ui::DataGrid* cxGridEntregas = nullptr;
    QToolButton *B_Adiciona = nullptr, *B_Altera = nullptr, *B_Exclui = nullptr, *B_Confirma = nullptr;

    void FormShow() override;
    void B_AdicionaClick();
    void B_AlteraClick();
    void B_ExcluiClick();
    void B_ConfirmaClick();
    void B_SairClick() override;
    void Q_EntregasAfterInsert(platform::data::Dataset& DataSet);
    void Q_EntregasBeforePost(platform::data::Dataset& DataSet);
    void Q_EntregasAfterPost(platform::data::Dataset& DataSet);

private:
    void createComponents();
    void reabreEntregas();

    double FSequencialPedido = 0;
    QDate FDataEmissaoPedido;
    double FCodigoCliente = 0;
    QString FNomeCliente;
    bool FPossuiDistribuicao = false;
    std::unique_ptr<platform::data::TransactionScope> transacao_;
};
