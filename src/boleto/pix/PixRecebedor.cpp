/*
 * Stores the receiver's details, normalising or checking them in the setters so that readers can
 * use them as they are. Name and city go through the BR Code helpers, and a refused state or
 * category code throws before anything is stored, leaving the old value in place.
 */
#include "boleto/pix/PixRecebedor.h"

#include "boleto/pix/BRCode.h"
#include "boleto/pix/PixExcecoes.h"

namespace boleto {

void TACBrPixRecebedor::setNome(const QString& value) { nome_ = NomeRecebedorPix(value); }

void TACBrPixRecebedor::setCidade(const QString& value) { cidade_ = CidadeRecebedorPix(value); }

void TACBrPixRecebedor::setUF(const QString& value)
{
    const QString uf = value.trimmed();
    if (uf == uf_)
        return;
    // An empty code skips validation, so the state can be unset.
    if (!uf.isEmpty()) {
        const QString erro = ValidarUF(uf);
        if (!erro.isEmpty())
            throw EACBrPixException(erro);
    }
    uf_ = uf;
}

void TACBrPixRecebedor::setCEP(const QString& value)
{
    QString digitos;
    // Compares with ASCII digits, so "01310-100" is kept as "01310100" and digits of other scripts
    // are dropped.
    for (const QChar c : value)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    cep_ = digitos;
}

void TACBrPixRecebedor::setCodCategoriaComerciante(int value)
{
    if (value == mcc_)
        return;
    // Zero stands for no category and is accepted; 99 is refused and 100 is the lowest real code.
    if (value != 0 && (value < 100 || value > 9999))
        throw EACBrPixException(QStringLiteral("MCC fora da Faixa, 0100-9999"));
    mcc_ = value;
}

void TACBrPixRecebedor::Clear()
{
    nome_.clear();
    cidade_.clear();
    cep_.clear();
    mcc_ = 0;
}

void TACBrPixRecebedor::Assign(const TACBrPixRecebedor& source)
{
    nome_ = source.nome_;
    cidade_ = source.cidade_;
    cep_ = source.cep_;
    mcc_ = source.mcc_;
}

} // namespace boleto
