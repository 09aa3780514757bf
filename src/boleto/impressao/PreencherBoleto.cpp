// The four fills share one procedure: the working texts computed once, then the copies filled rule by
// rule, each rule taking the differences of the bank-specific forms where they have them.
#include "boleto/impressao/PreencherBoleto.h"

#include "boleto/Formatos.h"
#include "boleto/RegistroBancos.h"
#include "boleto/Rotinas.h"
#include "boleto/TgbTitulo.h"
#include "boleto/impressao/QrCodePix.h"
#include "boleto/impressao/TBoleto.h"
#include "boleto/impressao/TBoleto021.h"
#include "boleto/impressao/TBoleto104.h"
#include "boleto/impressao/TBoletoSemRegistro.h"

#include <QDate>
#include <QDateTime>
#include <QStringBuilder>

#include <algorithm>
#include <utility>

namespace boleto {

namespace {

using platform::report::ImageItem;
using platform::report::Label;
using platform::report::Memo;

const char* const kMascaraCPF = "!000\\.000\\.000\\-00;0; ";
const char* const kMascaraCNPJ = "!00\\.000\\.000\\/0000\\-00;0; ";
const char* const kMascaraCEP = "00000-000;0; ";

// Positions of the payee's name and address (name top and left, address top, caption top) per full copy.
struct PosicaoCedente {
    double nomeTopo, nomeEsquerda, enderecoTopo, legendaTopo;
};
const PosicaoCedente kComEndereco[] = {{}, {61, 48, 74, 63}, {59, 48, 72, 61}, {63, 48, 76, 65}};
const PosicaoCedente kSemEndereco[] = {{}, {71, 8, 74, 61}, {68, 8, 72, 59}, {72, 8, 76, 61}};

// The top of bank 594's name in each copy.
const double kTopoAsa[] = {5, 4, 1, 5};

// Today, read from the clock's local time once a second at most and never across a local midnight:
// that read is costly (time zone) and a form is filled many times a second.
QDate hoje()
{
    thread_local QDate dia;
    thread_local qint64 lido = 0, inicio = 0, fim = 0; // ms since the epoch: read at, the day's bounds
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    if (!dia.isValid() || agora < inicio || agora >= fim || agora - lido >= 1000) {
        dia = QDate::currentDate();
        lido = agora;
        inicio = dia.startOfDay().toMSecsSinceEpoch();
        fim = dia.addDays(1).startOfDay().toMSecsSinceEpoch();
    }
    return dia;
}

QString positivo(Currency valor) { return valor > Currency() ? formatarValor(valor) : QString(); }

class Preenchimento {
public:
    Preenchimento(TgbTitulo& titulo, FormularioBoleto& form, Modelo modelo)
        : t_(titulo), f_(form), m_(modelo), banco_(titulo.Cedente.ContaBancaria.Banco.Codigo()),
          correspondente_(titulo.Cedente.ContaBancaria.BancoCorrespondente)
    {}

    void executar()
    {
        f_.comecaPreenchimento();
        textos_.AgenciaCodigoCedente = textoAgencia();
        verificaNossoNumero();
        textos_.NossoNumero = textoNossoNumero();
        textos_.Carteira = t_.Carteira;
        if (auto doBanco = despacho::FormatarBoleto(t_, textos_))
            textos_ = std::move(*doBanco);
        instrucoes_ = linhasInstrucao();
        nomeBanco_ = t_.Cedente.ContaBancaria.Banco.Nome();
        f_.Relatorio.title = tituloRelatorio();
        // The barcode is built before any copy, so that bank 021's key is known to all of them.
        const TgbCobCodBar barras = t_.CodigoBarra();
        linhaDigitavel_ = barras.LinhaDigitavel();
        barras_ = barras.ImagemPretoEBranco();
        // The texts every copy shows alike, made once.
        FormularioBoleto::Lembrados& l = f_.lembrados;
        const auto data = [](TDateTime d) { return formatarData(d); };
        hoje_ = l.hoje(hoje(), [](const QDate& d) { return formatarData(TDateTime::fromDate(d)); });
        vencimento_ = l.vencimento(t_.DataVencimento, data);
        emissao_ = l.emissao(t_.DataDocumento, data);
        valor_ = l.valor(t_.ValorDocumento, [](Currency v) { return formatarValor(v); });
        const auto maiusculas = [](const QString& texto) { return texto.toUpper(); };
        sacadoNome_ = l.nomeSacado(t_.Sacado.Nome, maiusculas);
        localPagamento_ = l.localPagamento(t_.LocalPagamento, maiusculas);
        nomeCedente_ = l.nomeCedente(t_.Cedente.Nome, maiusculas);
        const TgbBanco& b = t_.Cedente.ContaBancaria.Banco;
        codigoBanco_ = b.Codigo() % u'-' % b.Digito();

        comprovanteEntrega();
        reciboPagador();
        fichaRegistro();
        fichaCompensacao();
    }

private:
    bool geral() const { return m_ == Modelo::Geral; }
    bool banco(const char* codigo) const { return banco_ == QLatin1String(codigo); }
    bool correspondente(const char* codigo) const { return correspondente_ == QLatin1String(codigo); }
    bool registrada() const { return t_.CobrancaRegistrada != 0; }

    Label& rotulo(const char* nome, Copia c) const { return f_.rotulo(nome, c); }
    void escreve(const char* nome, Copia c, const QString& texto) const { rotulo(nome, c).caption = texto; }

    // Preparation.

    QString textoAgencia() const
    {
        const TgbCedente& ced = t_.Cedente;
        if (m_ == Modelo::SemRegistro || (geral() && banco("399")))
            return ced.CodigoCedente;
        return ced.ContaBancaria.CodigoAgencia % u'/' % ced.CodigoCedente;
    }

    void verificaNossoNumero() const
    {
        const QString& nn = t_.NossoNumero;
        // A number of plain digits is zero only when all of them are: read as a number, it is costly.
        if (SoDigitos(nn) && std::any_of(nn.begin(), nn.end(), [](QChar c) { return c != u'0'; }))
            return;
        if (nn.trimmed().isEmpty() || lerNumero(nn) == 0)
            raise(QStringLiteral("Nosso Número em branco ou Inválido (") + nn + QStringLiteral(")!"));
    }

    QString textoNossoNumero() const
    {
        if (m_ != Modelo::SemRegistro && t_.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
            return t_.NossoNumero % u'-' % t_.CalcularDigitoNossoNumero();
        return t_.NossoNumero;
    }

    QStringList observacoesPadrao() const
    {
        QStringList linhas;
        if (t_.GeraObsevacaoPadraoVariaveis != 1)
            return linhas;
        const QString moeda = QString::fromLatin1(kMascaraMoeda);
        if (t_.DataProtesto.isSet())
            linhas << QStringLiteral("Protestar em ") + formatarData(t_.DataProtesto);
        if (t_.ValorAbatimento != Currency()) {
            const TDateTime ate = t_.DataAbatimento.isSet() ? t_.DataAbatimento : t_.DataVencimento;
            linhas << QStringLiteral("Conceder abatimento de ") + formatarValor(t_.ValorAbatimento, moeda)
                          + QStringLiteral(" para pagamento até ") + formatarData(ate);
        }
        if (t_.ValorDesconto != Currency()) {
            QString linha = QStringLiteral("Conceder desconto de ") + formatarValor(t_.ValorDesconto, moeda);
            if (t_.DataDesconto.isSet())
                linha += QStringLiteral(" para pagamento até ") + formatarData(t_.DataDesconto);
            linhas << linha;
        }
        if (t_.ValorMoraJuros != Currency()) {
            QString linha = QStringLiteral("Cobrar juros de ") + formatarValor(t_.ValorMoraJuros, moeda);
            if (t_.DataMoraJuros.isSet())
                linha +=
                    QStringLiteral(" por dia de atraso para pagamento a partir de ") + formatarData(t_.DataMoraJuros);
            else
                linha += QStringLiteral(" por dia de atraso");
            linhas << linha;
        }
        return linhas;
    }

    QString enderecoCedente() const
    {
        const TgbEndereco& e = t_.Cedente.Endereco;
        return e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP.text() + u' ' + e.Bairro + u' '
               + e.Cidade + u' ' + e.Estado.text();
    }

    QStringList linhasInstrucao() const
    {
        const bool instrucoesPrimeiro = geral() && banco("329");
        QStringList linhas;
        if (instrucoesPrimeiro)
            linhas << t_.Instrucoes;
        linhas << observacoesPadrao();
        if (!instrucoesPrimeiro)
            linhas << t_.Instrucoes;
        if (correspondente("320") && m_ != Modelo::Banco021) {
            // Fiduciary assignment: the slip names the assignee.
            const TgbCedente& ced = t_.Cedente;
            if (m_ != Modelo::SemRegistro)
                linhas << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + ced.RazaoSocial;
            linhas << ced.RazaoSocial + QStringLiteral(" CNPJ: ") + ced.NumeroCPFCGC << enderecoCedente();
        }
        return linhas;
    }

    QString tituloRelatorio() const
    {
        const QLatin1String sacado(" - Sacado: ");
        if (m_ == Modelo::SemRegistro)
            return QStringLiteral("Cobrança - ") % t_.NumeroDocumento % QLatin1String(" - ") % nomeBanco_ % sacado
                   % t_.Sacado.Nome;
        return QStringLiteral(" Cobrança - ") % t_.NumeroDocumento % QLatin1String("  ") % nomeBanco_ % sacado
               % t_.Sacado.Nome;
    }

    // The copies.

    void comprovanteEntrega()
    {
        if (t_.ImprimeComprovanteEntrega != aSim) {
            f_.QRBandComprovanteEntrega->enabled = false;
            return;
        }
        const Copia c = cEntrega;
        regrasDoCabecalho(c);
        escreve("txtNumeroDocumento", c, t_.NumeroDocumento);
        escreve("txtDataProcessamento", c, hoje_);
        escreve("txtNossoNumero", c, textos_.NossoNumero);
        escreve("txtEspecieMoeda", c, especieMoeda());
        escreve("txtValorDocumento", c, valor_);
        escreve("txtSacadoNome", c, sacadoNome_);
    }

    void reciboPagador()
    {
        const Copia c = cRecibo;
        regrasDoCabecalho(c);
        if (m_ == Modelo::Banco104)
            escreve("txtLinhaDigitavel4", c, linhaDigitavel_);
        else if (m_ != Modelo::SemRegistro)
            linhaDoRecibo();
        regrasDoCorpo(c);
        r16Avalista(c);
        chaveAsbace("txtChaveASBACE1");
    }

    void fichaRegistro()
    {
        if (t_.ImprimeFichaRegistro != tSim) {
            f_.QRFichaRegistro->enabled = false;
            return;
        }
        regrasDoCabecalho(cFicha);
        regrasDoCorpo(cFicha);
        chaveAsbace("txtChaveASBACE2");
    }

    void fichaCompensacao()
    {
        const Copia c = cCompensacao;
        regrasDoCabecalho(c);
        regrasDoCorpo(c);
        r16Avalista(c);
        chaveAsbace("txtChaveASBACE3");
        escreve("txtLinhaDigitavel", c, linhaDigitavel_);
        f_.imagem("imgCodigoBarras3", cRecibo).image = barras_;
    }

    void regrasDoCabecalho(Copia c)
    {
        r1Cabecalho(c);
        r2LegendaLocal(c);
        r3CodigoBanco(c);
        r4LocalPagamento(c);
        r5Vencimento(c);
        r6Cedente(c);
        if (c != cEntrega)
            r7EnderecoCedente(c);
        r8Agencia(c);
    }

    void regrasDoCorpo(Copia c)
    {
        r9LegendaInstrucoes(c);
        r10Linhas3e4(c);
        f_.memo("txtInstrucoes", c).lines = instrucoes_; // R11
        r12QrCode(c);
        r13Valores(c);
        r14Sacado(c);
        r15CodigoBaixa(c);
    }

    // The payer's receipt shows the digitable line or a plain caption, as the payee asks.
    void linhaDoRecibo()
    {
        auto& banda = f_.banda(cRecibo);
        Label& linha = rotulo("txtLinhaDigitavel", cRecibo);
        Label& reciboSacado = rotulo("lblReciboSacado", cRecibo);
        Label& reciboPagador = rotulo("lblReciboPagador", cRecibo);
        const bool mostra = t_.Cedente.LinhaDigitavelRecibPagador == QLatin1String("1");
        linha.caption = mostra ? linhaDigitavel_ : QString();
        linha.visible = mostra;
        reciboSacado.visible = !mostra;
        reciboPagador.caption = mostra ? QStringLiteral("Recibo Pagador") : QString();
        reciboPagador.visible = mostra;
        if (mostra) {
            banda.bringToFront(linha);
            banda.sendToBack(reciboSacado);
        } else {
            banda.sendToBack(linha);
            banda.bringToFront(reciboSacado);
        }
    }

    void chaveAsbace(const char* nome)
    {
        if (m_ == Modelo::Banco021)
            f_.rotulo(nome, cRecibo).caption = QStringLiteral("CHAVE ASBACE: ") + t_.ChaveASBACE;
    }

    // The rules.

    void r1Cabecalho(Copia c)
    {
        f_.esvaziaLogos(c);
        switch (m_) {
        case Modelo::Banco021: f_.recolocaLogo(banco_, c); return;
        case Modelo::Banco104:
            f_.recolocaLogo(banco_, c);
            escreve("txtNomeBanco", c, QString());
            return;
        case Modelo::SemRegistro:
            escreve("txtNomeBanco", c, nomeBanco_);
            f_.recolocaLogo(QStringLiteral("399"), c);
            return;
        case Modelo::Geral: break;
        }
        Label& nome = rotulo("txtNomeBanco", c);
        nome.caption = nomeBanco_;
        if (banco("399") || banco("356")) {
            f_.recolocaLogo(banco_, c);
        } else if (f_.temLogo(banco_)) {
            if (ImageItem* logo = f_.recolocaLogo(banco_, c))
                f_.banda(c).bringToFront(*logo);
            nome.caption.clear();
        } else if (banco("594")) {
            nome.caption = QStringLiteral("ASA");
            f_.banda(c).bringToFront(nome);
            f_.tamanhoFonte(nome, 19);
            nome.geometry.moveTop(kTopoAsa[c]);
        } else {
            f_.tamanhoFonte(nome, banco("004") ? 8 : 10);
        }
    }

    void r2LegendaLocal(Copia c)
    {
        QString legenda;
        switch (m_) {
        case Modelo::Banco021: return; // the designed caption stays
        case Modelo::Banco104: legenda = QStringLiteral("Local de Pagamento"); break;
        case Modelo::SemRegistro:
            legenda = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
            break;
        case Modelo::Geral:
            if (banco("341"))
                legenda = QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
            else if (banco("399"))
                legenda = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
            else if (banco("409"))
                legenda = QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
            else if (banco("001") || banco("329") || (banco("237") && (correspondente("229") || correspondente("707"))))
                legenda = QStringLiteral("Local de Pagamento");
            else
                legenda = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ")
                          + rotulo("txtNomeBanco", c).caption + u')';
            break;
        }
        escreve("lblLocalPagamento", c, legenda);
    }

    void r3CodigoBanco(Copia c)
    {
        QString codigo = codigoBanco_;
        if (geral()) {
            if (banco("237") && correspondente("229"))
                codigo = QStringLiteral("237-2");
            else if (banco("094"))
                codigo = c == cEntrega ? QStringLiteral("094-9") : QStringLiteral("094-1");
            else if (banco("748"))
                codigo = QStringLiteral("748-X");
            else if (banco("237") && correspondente("707"))
                codigo = QStringLiteral("237-4");
            else if (banco("329"))
                codigo = QStringLiteral("329-8");
            else if (banco("208"))
                codigo = QStringLiteral("208-1");
        }
        escreve("txtCodigoBanco", c, codigo);
    }

    void r4LocalPagamento(Copia c)
    {
        Label& local = rotulo("txtLocalPagamento", c);
        local.caption = localPagamento_;
        if (m_ == Modelo::Banco021) {
            f_.tamanhoFonte(local, 8);
        } else if (geral()) {
            const bool menor = banco("001") || (c == cEntrega && banco("637"));
            f_.tamanhoFonte(local, menor ? 7 : 8);
            if (banco("409"))
                local.caption = t_.LocalPagamento;
        }
    }

    void r5Vencimento(Copia c)
    {
        escreve("txtDataVencimento", c, vencimento_);
        if (m_ == Modelo::SemRegistro && c != cEntrega)
            escreve("txtParcela", c, t_.Parcela);
    }

    void r6Cedente(Copia c)
    {
        const TgbCedente& ced = t_.Cedente;
        QString nome = nomeCedente_;
        const bool comCorrespondente = !(m_ == Modelo::Banco021 && c != cFicha);
        if (comCorrespondente && correspondente("707")) {
            nome += QStringLiteral(" / BANCO DAYCOVAL S.A");
        } else if (c != cEntrega && !ced.NumeroCPFCGC.isEmpty()
                   && ((comCorrespondente && correspondente("637")) || m_ == Modelo::SemRegistro)) {
            nome += QStringLiteral("      CNPJ: ") + ced.NumeroCPFCGC;
        }
        escreve("txtNomeCedente", c, nome);
    }

    void r7EnderecoCedente(Copia c)
    {
        if (m_ == Modelo::SemRegistro) {
            if (c == cRecibo) {
                escreve("txtCedenteRuaNumeroComplementoBairro", c, t_.Cedente.Endereco.Rua);
                escreve("txtCedenteCEPEstado", c, t_.Cedente.Endereco.Complemento);
            }
            return;
        }
        const QString& endereco = t_.Cedente.EnderecoCedente;
        const bool mostra = !endereco.isEmpty() && !(m_ == Modelo::Banco021 && c == cCompensacao);
        Label& nome = rotulo("txtNomeCedente", c);
        Label& linha = rotulo("txtEnderecoCedente", c);
        const PosicaoCedente& p = (mostra ? kComEndereco : kSemEndereco)[c];
        linha.caption = mostra ? endereco : QString();
        linha.visible = mostra;
        if (!mostra)
            f_.banda(c).sendToBack(linha);
        nome.geometry.moveTo(p.nomeEsquerda, p.nomeTopo);
        linha.geometry.moveTop(p.enderecoTopo);
        rotulo("lblNomeCedente", c).geometry.moveTop(p.legendaTopo);
    }

    void r8Agencia(Copia c) { escreve("txtAgenciaCodigoCedente", c, textos_.AgenciaCodigoCedente); }

    void r9LegendaInstrucoes(Copia c)
    {
        const bool avalista = t_.Cedente.ContaBancaria.BoletoResponsabilidade == QLatin1String("S");
        QString legenda;
        if (m_ == Modelo::Banco104) {
            legenda = !avalista     ? QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)")
                      : c == cFicha ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                    : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)");
        } else {
            legenda =
                QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do ")
                + (avalista ? QStringLiteral("Sacador/Avalista.)") : QStringLiteral("beneficiário.)"));
        }
        escreve("lblInstrucoes", c, legenda);
    }

    QString especieMoeda() const
    {
        return m_ == Modelo::SemRegistro || (geral() && banco("399")) ? QStringLiteral("REAL") : QStringLiteral("R$");
    }

    void r10Linhas3e4(Copia c)
    {
        const bool semRegistro = m_ == Modelo::SemRegistro;
        escreve("txtDataDocumento", c, emissao_);
        escreve("txtNumeroDocumento", c, t_.NumeroDocumento);
        if (geral() || m_ == Modelo::Banco021)
            escreve("txtCIP", c, t_.Cedente.ContaBancaria.CIP);
        escreve("txtEspecieDocumento", c,
                semRegistro               ? QString()
                : geral() && banco("399") ? QStringLiteral("PD")
                                          : textos_.EspecieDocumento);
        escreve("txtAceite", c,
                semRegistro                   ? QString()
                : t_.AceiteDocumento == adSim ? QStringLiteral("S")
                                              : QStringLiteral("N"));
        escreve("txtDataProcessamento", c, semRegistro ? QString() : hoje_);
        escreve("txtNossoNumero", c, textos_.NossoNumero);
        escreve("txtUsoBanco", c, textos_.UsoBanco);
        escreve("txtEspecieMoeda", c, especieMoeda());
        escreve("txtQuantidadeMoeda", c, QString());
        escreve("txtValorMoeda", c, QString());
        escreve("txtValorDocumento", c, valor_);
    }

    void r12QrCode(Copia c)
    {
        if (!geral())
            return;
        ImageItem& qr = f_.imagem("ImgQRCode", c);
        Memo& instrucoes = f_.memo("txtInstrucoes", c);
        const QString& texto = t_.QRCodePix->QrCode;
        const bool mostra = t_.EmissaoQrCode->Gerar == 1 && !texto.isEmpty();
        if (mostra) {
            if (qrCode_.isNull())
                qrCode_ = imagemQrCodePix(texto);
            qr.image = qrCode_;
        }
        qr.visible = mostra;
        // The QR code lies over the right end of the instructions, which then end left of it.
        instrucoes.geometry.setWidth(mostra ? 368 : 502);
        f_.tamanhoFonte(instrucoes, mostra ? 6 : 7);
    }

    void r13Valores(Copia c)
    {
        if (geral() && banco("341") && !registrada()) {
            for (const char* nome : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado",
                                     "txtValorMoraMultaB", "lblOutrasDeducoes", "lblOutrosAcrescimos"})
                escreve(nome, c, QString());
        } else {
            escreve("txtCarteira", c,
                    geral() && banco("033") && textos_.Carteira == QLatin1String("101") ? QStringLiteral("RCR")
                                                                                        : textos_.Carteira);
            escreve("txtValorDescontoAbatimento", c, positivo(t_.DescontoAbatimento));
            escreve("txtValorCobrado", c, positivo(t_.ValorCobrado));
            escreve("txtValorMoraMultaB", c, positivo(t_.ValorOutrosCreditos));
        }
        escreve("txtValorDescontoAbatimentoB", c, QString());
        escreve("txtValorMoraMulta", c, QString());
    }

    void r14Sacado(Copia c)
    {
        if (!sacadoFeito_) { // the same in every copy: made for the first
            sacadoFeito_ = true;
            const TgbPessoa& sacado = t_.Sacado;
            const TgbEndereco& e = sacado.Endereco;
            FormularioBoleto::Lembrados& l = f_.lembrados;
            sacadoDocumento_ = l.documentoSacado({int(sacado.TipoInscricao), sacado.NumeroCPFCGC}, [](const auto& d) {
                if (d.first == tiPessoaFisica)
                    return QStringLiteral("CPF: ") + FormatarMascara(QString::fromLatin1(kMascaraCPF), d.second);
                if (d.first == tiPessoaJuridica)
                    return QStringLiteral("CNPJ: ") + FormatarMascara(QString::fromLatin1(kMascaraCNPJ), d.second);
                return d.second;
            });
            sacadoRua_ = l.ruaSacado({e.Rua, e.Numero, e.Complemento}, [](const auto& r) {
                return (r[0] + QStringLiteral(", ") + r[1] + QStringLiteral("   ") + r[2]).toUpper();
            });
            sacadoCidade_ = l.cidadeSacado({e.CEP.text(), e.Bairro, e.Cidade, e.Estado.text()}, [](const auto& c) {
                const QString quatro = QStringLiteral("    ");
                return (FormatarMascara(QString::fromLatin1(kMascaraCEP), c[0]) + quatro + c[1] + quatro + c[2] + quatro
                        + c[3])
                    .toUpper();
            });
        }
        escreve("txtSacadoNome", c, sacadoNome_);
        escreve("txtSacadoCPFCGC", c, sacadoDocumento_);
        escreve("txtSacadoRuaNumeroComplemento", c, sacadoRua_);
        escreve("txtSacadoCEPBairroCidadeEstado", c, sacadoCidade_);
    }

    void r15CodigoBaixa(Copia c)
    {
        const bool vazio = m_ == Modelo::SemRegistro || (geral() && banco("399") && !registrada());
        escreve("txtCodigoBaixa", c, vazio ? QString() : textos_.NossoNumero);
    }

    void r16Avalista(Copia c)
    {
        const TgbPessoa& avalista = t_.SacadoAvalista;
        if (avalista.Nome.isEmpty()) {
            escreve("lblSacadoAvalista", c, QString());
            escreve("txtSacadoAvalistaNome", c, QString());
            escreve("txtSacadoAvalistaCPFCGC", c, QString());
            return;
        }
        escreve("txtSacadoAvalistaNome", c, avalista.Nome.toUpper());
        escreve("txtSacadoAvalistaCPFCGC", c,
                QStringLiteral("CNPJ: ") + FormatarMascara(QString::fromLatin1(kMascaraCNPJ), avalista.NumeroCPFCGC));
    }

    TgbTitulo& t_;
    FormularioBoleto& f_;
    const Modelo m_;
    const QString banco_;
    const QString correspondente_;

    QString nomeBanco_;
    TextosBoleto textos_;
    QStringList instrucoes_;
    QString linhaDigitavel_;
    QImage barras_;
    QImage qrCode_;
    QString hoje_;
    QString vencimento_;
    QString emissao_;
    QString valor_;
    QString sacadoNome_;
    QString localPagamento_;
    QString nomeCedente_;
    QString codigoBanco_;
    bool sacadoFeito_ = false;
    QString sacadoDocumento_;
    QString sacadoRua_;
    QString sacadoCidade_;
};

} // namespace

void PreencherBoleto(TgbTitulo& titulo, TBoleto& boleto) { Preenchimento(titulo, boleto, Modelo::Geral).executar(); }

void PreencherBoleto021(TgbTitulo& titulo, TBoleto021& boleto)
{
    Preenchimento(titulo, boleto, Modelo::Banco021).executar();
}

void PreencherBoleto104(TgbTitulo& titulo, TBoleto104& boleto)
{
    Preenchimento(titulo, boleto, Modelo::Banco104).executar();
}

void PreencherBoletoSemRegistro(TgbTitulo& titulo, TBoletoSemRegistro& boleto)
{
    Preenchimento(titulo, boleto, Modelo::SemRegistro).executar();
}

Modelo ModeloDoTitulo(const TgbTitulo& titulo)
{
    const QString& banco = titulo.Cedente.ContaBancaria.Banco.Codigo();
    if (banco == QLatin1String("399") && titulo.CobrancaRegistrada == 0)
        return Modelo::SemRegistro;
    if (banco == QLatin1String("104"))
        return Modelo::Banco104;
    if (banco == QLatin1String("021"))
        return Modelo::Banco021;
    return Modelo::Geral;
}

std::unique_ptr<FormularioBoleto> NovoFormulario(Modelo modelo)
{
    switch (modelo) {
    case Modelo::SemRegistro: return std::make_unique<TBoletoSemRegistro>();
    case Modelo::Banco104: return std::make_unique<TBoleto104>();
    case Modelo::Banco021: return std::make_unique<TBoleto021>();
    case Modelo::Geral: break;
    }
    return std::make_unique<TBoleto>();
}

void Preencher(TgbTitulo& titulo, FormularioBoleto& form, Modelo modelo)
{
    Preenchimento(titulo, form, modelo).executar();
}

std::unique_ptr<FormularioBoleto> FormularioDoTitulo(TgbTitulo& titulo)
{
    const Modelo modelo = ModeloDoTitulo(titulo);
    std::unique_ptr<FormularioBoleto> form = NovoFormulario(modelo);
    Preencher(titulo, *form, modelo);
    return form;
}

} // namespace boleto
