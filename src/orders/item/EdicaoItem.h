#pragma once
// What the item editor tells the order's items record while it is open: its figures and its own checks.
#include "orders/PedidoItens.h"

class TF_DigitacaoPedidoDetalheProduto;

namespace orders::item {

class EdicaoItem : public ItemEmEdicao {
public:
    explicit EdicaoItem(TF_DigitacaoPedidoDetalheProduto& editor);

    QString textoMedia() const override;
    void mostraMedia(const QString& texto) override;
    double mediaQuantidade() const override;
    double mediaPeso() const override;
    double pesoPorPeca() const override;
    double quantidadeAbertura() const override;
    bool criterioFaturamento() const override;
    QString unidadeMedida() const override;
    std::optional<double> disponivel(bool unidade) const override;
    void focaAposMensagem() override;
    void checaTabelaPrecoItem() override;
    void checaExpedicao() override;
    bool checaPermissaoUsuario(const QVariant& comissao) override;

private:
    TF_DigitacaoPedidoDetalheProduto& editor_;
};

} // namespace orders::item
