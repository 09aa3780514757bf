#pragma once
// One title, that is one bank slip: its parties, dates, amounts and texts, and what the bank makes of
// them (the barcode and the our-number's check digit).
#include "boleto/Enumeracoes.h"
#include "boleto/Parte.h"
#include "boleto/Pessoas.h"
#include "boleto/PixDados.h"
#include "boleto/TgbCobCodBar.h"
#include "boleto/Tipos.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace boleto {

class FormularioBoleto;
class TConsultaImediata;

class TgbTitulo {
public:
    TgbTitulo() = default;
    virtual ~TgbTitulo() = default; // a collection's list may hold titles of derived classes
    TgbTitulo(const TgbTitulo&) = delete;
    TgbTitulo& operator=(const TgbTitulo&) = delete;

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    TgbCedente Cedente;
    TgbPessoa Sacado;
    Parte<TgbPessoa> SacadoAvalista; // few titles have a guarantor
    QString SeuNumero;
    QString NossoNumero; // without its check digit
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TDateTime DataProcessamento;
    TDateTime DataDocumento;
    TDateTime DataVencimento;
    TDateTime DataOcorrencia;
    TDateTime DataCredito;
    TDateTime DataAbatimento;
    TDateTime DataDesconto;
    TDateTime DataMoraJuros;
    TDateTime DataProtesto;
    TDateTime DataBaixa;
    Currency ValorDocumento;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorMoraJuros;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1; // 1: registered collection
    QString DataJuliana;
    QString ChaveASBACE; // set by CodigoBarra
    int GeraObsevacaoPadraoVariaveis = 0;
    Parte<TEmissaoQrCode> EmissaoQrCode; // only a PIX charge fills these two
    Parte<TQrCodePIX> QRCodePix;
    int TipoImpressaoBoleto = 0;

    // The title's 44-digit barcode. Refuses an amount or a due date the barcode cannot hold and a bank
    // free field that is not 25 digits. Sets ChaveASBACE (the free field for bank 021, else "").
    TgbCobCodBar CodigoBarra();
    // The our-number's check digit by the bank's rule.
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

    // The slip (the form of the title's bank, filled for this call): shown in a preview that returns when
    // it is closed; printed on the form's printer; written as a PDF file in the temporary folder, whose path
    // is returned, with its instruction lines copied into MensagemInstrucao and then printed ("I") or
    // previewed ("V") as Operacao says.
    void Visualizar();
    void Imprimir();
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao);
    // The general form's first page at 96 dpi in black and white, whatever the bank; and the compensation
    // slip cut out of its page, as wide as that and 719 pixels lower.
    QImage ImagemBoleto();
    QImage ImagemFichaCompensacao();
    // The sum of three numbers written with a decimal comma.
    QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const;
    // Points the form at the first installed printer whose name holds "PDF" in any case; it keeps its
    // printer when there is none.
    void SelecionarImpressoraPDF(FormularioBoleto& relatorio) const;

    // Copies the title's data; leaves DataJuliana, ChaveASBACE, the PIX objects and TipoImpressaoBoleto.
    void Assign(const TgbTitulo& source);

    // The PIX charge of EmissaoQrCode at the bank (bank 341 only; off unless Gerar is 1). The result goes
    // to QRCodePix; EmissaoQrCode.TXID is emptied, the new txid is QRCodePix.IdTX.
    TQrCodePIX& GerarCobrancaImediataPix(); // reuses the stored charge while it is active
    TQrCodePIX& GerarCobrancaPix();         // due date: removes the stored charge, creates a new one
    TQrCodePIX& GerarLocationPix();         // rebuilds the stored location's code or creates one
    // These two raise nothing: an error ends them and its text is left in Erro.
    TQrCodePIX& ConsultarLocation();
    std::unique_ptr<TConsultaImediata> ConsultarCobrancaImediataTXId();
};

} // namespace boleto
