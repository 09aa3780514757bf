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

namespace boleto {

namespace {

using platform::report::ImageItem;
using platform::report::Label;
using platform::report::Memo;

// The form being filled, on which the rules branch. Most exceptions by bank code apply to the
// general form alone, so they are tested together with geral().
enum class Modelo { Geral, Banco021, Banco104, SemRegistro };

const char* const kMascaraCPF = "!000\\.000\\.000\\-00;0; ";
const char* const kMascaraCNPJ = "!00\\.000\\.000\\/0000\\-00;0; ";
const char* const kMascaraCEP = "00000-000;0; ";

// Positions of the payee's name and address (name top and left, address top, caption top) per full copy.
struct PosicaoCedente {
    double nomeTopo, nomeEsquerda, enderecoTopo, legendaTopo;
};
// Both tables are indexed by Copia. The empty first entry holds the place of the copy for which
// regrasDoCabecalho skips r7EnderecoCedente.
const PosicaoCedente kComEndereco[] = {{}, {61, 48, 74, 63}, {59, 48, 72, 61}, {63, 48, 76, 65}};
const PosicaoCedente kSemEndereco[] = {{}, {71, 8, 74, 61}, {68, 8, 72, 59}, {72, 8, 76, 61}};

// The top of bank 594's name in each copy.
const double kTopoAsa[] = {5, 4, 1, 5};

// Zero and negative amounts give an empty text, so their box stays blank instead of showing a
// zero.
QString positivo(Currency valor) { return valor > Currency() ? formatarValor(valor) : QString(); }

// Fills one form from one title in a single call of executar. It keeps references to both, so they
// must outlive it. The first half of executar works out the texts that all copies share, and the
// rules, one method per group of boxes, then write them copy by copy.
class Preenchimento {
public:
    Preenchimento(TgbTitulo& titulo, FormularioBoleto& form, Modelo modelo)
        : t_(titulo), f_(form), m_(modelo), banco_(titulo.Cedente.ContaBancaria.Banco.Codigo()),
          correspondente_(titulo.Cedente.ContaBancaria.BancoCorrespondente)
    {}

    // The our-number is checked before the form is touched, so a title rejected there leaves the
    // form as it was. Everything the rules read from the members must be set before
    // comprovanteEntrega, the first of the copies.
    void executar()
    {
        textos_.AgenciaCodigoCedente = textoAgencia();
        verificaNossoNumero();
        textos_.NossoNumero = textoNossoNumero();
        textos_.Carteira = t_.Carteira;
        // The bank's formatting receives the agency, our-number and portfolio texts set above, so
        // they must come first. When it returns a result, that replaces the whole set, not single
        // fields; otherwise the general texts stay.
        if (const auto doBanco = despacho::FormatarBoleto(t_, textos_))
            textos_ = *doBanco;
        instrucoes_ = linhasInstrucao();
        nomeBanco_ = t_.Cedente.ContaBancaria.Banco.Nome();
        f_.Relatorio.title = tituloRelatorio();
        // The barcode is built before any copy, so that bank 021's key is known to all of them.
        const TgbCobCodBar barras = t_.CodigoBarra();
        linhaDigitavel_ = barras.LinhaDigitavel();
        barras_ = barras.Imagem();
        // Taken once, so that the copies show the same processing date even if midnight passes
        // during the fill.
        hoje_ = formatarData(TDateTime::fromDate(QDate::currentDate()));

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

    // The rules use names without the copy's ending, and this adds it. The label must exist in the
    // form being filled, which is why boxes found in some forms only are written under a test of
    // the model.
    Label& rotulo(const char* nome, Copia c) const { return f_.rotulo(QString::fromLatin1(nome) + sufixo(c)); }
    void escreve(const char* nome, Copia c, const QString& texto) const { rotulo(nome, c).caption = texto; }

    // Preparation.

    QString textoAgencia() const
    {
        const TgbCedente& ced = t_.Cedente;
        // The unregistered form, and bank 399 on the general one, show the payee's code alone.
        // Elsewhere agency 1234 and code 56789 give "1234/56789".
        const bool soCedente = m_ == Modelo::SemRegistro || (geral() && banco("399"));
        return soCedente ? ced.CodigoCedente : ced.ContaBancaria.CodigoAgencia + u'/' + ced.CodigoCedente;
    }

    void verificaNossoNumero() const
    {
        const QString& nn = t_.NossoNumero;
        // The blank test comes first, so lerNumero is not asked to read an empty text. A number
        // that reads as zero is refused as well.
        if (nn.trimmed().isEmpty() || lerNumero(nn) == 0)
            raise(QStringLiteral("Nosso Número em branco ou Inválido (") + nn + QStringLiteral(")!"));
    }

    QString textoNossoNumero() const
    {
        // With the digit switched on, number 12345 with check digit 6 prints as "12345-6". The
        // unregistered form shows the bare number whatever the setting.
        if (m_ != Modelo::SemRegistro && t_.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
            return t_.NossoNumero + u'-' + t_.CalcularDigitoNossoNumero();
        return t_.NossoNumero;
    }

    // Builds the standard lines in a fixed order: protest, rebate, discount, interest. An unset
    // protest date or a zero amount leaves its line out, and the whole list is empty unless the
    // title asks for it with the value 1.
    QStringList observacoesPadrao() const
    {
        QStringList linhas;
        if (t_.GeraObsevacaoPadraoVariaveis != 1)
            return linhas;
        const QString moeda = QString::fromLatin1(kMascaraMoeda);
        if (t_.DataProtesto.isSet())
            linhas << QStringLiteral("Protestar em ") + formatarData(t_.DataProtesto);
        if (t_.ValorAbatimento != Currency()) {
            // A rebate without a date of its own runs until the due date. The discount below has
            // no such fallback: without a date its line simply ends after the amount.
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
        // The amount is worded as a charge per day of delay, and the starting date is added only
        // when it is set.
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

    // One-line address for the fiduciary assignment text in linhasInstrucao; r7EnderecoCedente
    // prints the separate EnderecoCedente instead. The separators are fixed, so an empty field
    // still leaves its comma, dash or space.
    QString enderecoCedente() const
    {
        const TgbEndereco& e = t_.Cedente.Endereco;
        return e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP.text() + u' ' + e.Bairro + u' '
               + e.Cidade + u' ' + e.Estado.text();
    }

    QStringList linhasInstrucao() const
    {
        // Bank 329 on the general form puts the title's own instructions ahead of the standard
        // lines; the others put them after.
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
            // The unregistered form goes without this sentence but still gets the two lines below,
            // with the payee's name, CNPJ and address.
            if (m_ != Modelo::SemRegistro)
                linhas << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + ced.RazaoSocial;
            linhas << ced.RazaoSocial + QStringLiteral(" CNPJ: ") + ced.NumeroCPFCGC << enderecoCedente();
        }
        return linhas;
    }

    // Reads nomeBanco_, so executar must set that first. The wording differs between the forms
    // down to the spaces: only the registered ones start with a blank.
    QString tituloRelatorio() const
    {
        const QString sacado = QStringLiteral(" - Sacado: ") + t_.Sacado.Nome;
        if (m_ == Modelo::SemRegistro)
            return QStringLiteral("Cobrança - ") + t_.NumeroDocumento + QStringLiteral(" - ") + nomeBanco_ + sacado;
        return QStringLiteral(" Cobrança - ") + t_.NumeroDocumento + QStringLiteral("  ") + nomeBanco_ + sacado;
    }

    // The copies.

    void comprovanteEntrega()
    {
        // A copy that is not wanted has its band disabled and its labels left unfilled. Nothing
        // here enables the band again, so each title should get a fresh form, as
        // FormularioDoTitulo gives it.
        if (t_.ImprimeComprovanteEntrega != aSim) {
            f_.QRBandComprovanteEntrega->enabled = false;
            return;
        }
        // This short copy shares the header rules but not regrasDoCorpo: it fills only the few
        // boxes below.
        const Copia c = cEntrega;
        regrasDoCabecalho(c);
        escreve("txtNumeroDocumento", c, t_.NumeroDocumento);
        escreve("txtDataProcessamento", c, hoje_);
        escreve("txtNossoNumero", c, textos_.NossoNumero);
        escreve("txtEspecieMoeda", c, especieMoeda());
        escreve("txtValorDocumento", c, formatarValor(t_.ValorDocumento));
        escreve("txtSacadoNome", c, t_.Sacado.Nome.toUpper());
    }

    void reciboPagador()
    {
        const Copia c = cRecibo;
        regrasDoCabecalho(c);
        // The 104 form shows the digitable line here regardless of the payee's setting, in a label
        // of its own. The unregistered form gets none, and on the other two linhaDoRecibo decides.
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
        // Same scheme as the delivery receipt: disabled and left unfilled unless wanted. When
        // wanted, it takes the full header and body rules, but neither the guarantor nor the
        // digitable line.
        if (t_.ImprimeFichaRegistro != tSim) {
            f_.QRFichaRegistro->enabled = false;
            return;
        }
        regrasDoCabecalho(cFicha);
        regrasDoCorpo(cFicha);
        chaveAsbace("txtChaveASBACE2");
    }

    // Has no switch, unlike the delivery receipt and the record copy, and is the one copy that
    // gets the barcode picture.
    void fichaCompensacao()
    {
        const Copia c = cCompensacao;
        regrasDoCabecalho(c);
        regrasDoCorpo(c);
        r16Avalista(c);
        chaveAsbace("txtChaveASBACE3");
        escreve("txtLinhaDigitavel", c, linhaDigitavel_);
        f_.imagem(QStringLiteral("imgCodigoBarras3")).image = barras_;
    }

    // r1Cabecalho must run before r2LegendaLocal, which on the general form may read back the
    // caption left in txtNomeBanco. The delivery receipt skips the payee's address, and the
    // position tables hold no values for it.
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

    // The body shared by the three full copies. The guarantor is not part of it, because the
    // record copy goes without one; the other two call r16Avalista themselves.
    void regrasDoCorpo(Copia c)
    {
        r9LegendaInstrucoes(c);
        r10Linhas3e4(c);
        f_.memo(QStringLiteral("txtInstrucoes") + sufixo(c)).lines = instrucoes_; // R11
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
        // Only the exact text "1" shows the line; an empty or different setting gives the plain
        // caption.
        const bool mostra = t_.Cedente.LinhaDigitavelRecibPagador == QLatin1String("1");
        linha.caption = mostra ? linhaDigitavel_ : QString();
        linha.visible = mostra;
        reciboSacado.visible = !mostra;
        reciboPagador.caption = mostra ? QStringLiteral("Recibo Pagador") : QString();
        reciboPagador.visible = mostra;
        if (mostra) {
            // Stacking follows visibility: of the line and lblReciboSacado, the one shown goes to
            // the front and the hidden one to the back.
            banda.bringToFront(linha);
            banda.sendToBack(reciboSacado);
        } else {
            banda.sendToBack(linha);
            banda.bringToFront(reciboSacado);
        }
    }

    void chaveAsbace(const char* nome)
    {
        // The names passed in already carry the copy's number, so they go to the form directly and
        // not through rotulo. The key is read only now because building the barcode in executar
        // may have just set it.
        if (m_ == Modelo::Banco021)
            f_.rotulo(QString::fromLatin1(nome)).caption = QStringLiteral("CHAVE ASBACE: ") + t_.ChaveASBACE;
    }

    // The rules.

    void r1Cabecalho(Copia c)
    {
        // Comes before any branch, so that banks for which no logo is placed do not keep one from
        // before.
        f_.esvaziaLogos(c);
        switch (m_) {
        case Modelo::Banco021: f_.recolocaLogo(banco_, c); return;
        case Modelo::Banco104:
            f_.recolocaLogo(banco_, c);
            escreve("txtNomeBanco", c, QString());
            return;
        case Modelo::SemRegistro:
            // Unlike the 021 and 104 forms, this one writes the bank's name beside the logo, and
            // the logo is that of 399 whatever the title's bank.
            escreve("txtNomeBanco", c, nomeBanco_);
            f_.recolocaLogo(QStringLiteral("399"), c);
            return;
        case Modelo::Geral: break;
        }
        Label& nome = rotulo("txtNomeBanco", c);
        nome.caption = nomeBanco_;
        // These two banks keep their printed name together with the logo. For other banks with a
        // logo, the branch below clears the name and brings the picture to the front.
        if (banco("399") || banco("356")) {
            f_.recolocaLogo(banco_, c);
        } else if (f_.temLogo(banco_)) {
            // recolocaLogo may return null, so the picture is raised only when there is one; the
            // name is cleared in either case.
            if (ImageItem* logo = f_.recolocaLogo(banco_, c))
                f_.banda(c).bringToFront(*logo);
            nome.caption.clear();
        } else if (banco("594")) {
            nome.caption = QStringLiteral("ASA");
            f_.banda(c).bringToFront(nome);
            nome.font.setPointSizeF(19);
            // At 19 points the name gets its own top in each copy. This is the only branch that
            // moves the label.
            nome.geometry.moveTop(kTopoAsa[c]);
        } else {
            nome.font.setPointSizeF(banco("004") ? 8 : 10);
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
        // The first matching bank wins. Bank 237 gets the short caption only with correspondent
        // 229 or 707; with another one it falls to the last branch, which takes the name from the
        // txtNomeBanco label as r1Cabecalho left it, not from nomeBanco_. Bank 594 without a logo
        // thus ends in "Agência ASA)".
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
        const TgbBanco& b = t_.Cedente.ContaBancaria.Banco;
        QString codigo = b.Codigo() + u'-' + b.Digito();
        // Fixed codes that replace the computed one on the general form. Bank 237 becomes "237-2"
        // with correspondent 229 and "237-4" with 707, and otherwise keeps its computed digit.
        // Bank 094 is the only one that varies by copy: "094-9" on the delivery receipt, "094-1"
        // on the rest.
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
        local.caption = t_.LocalPagamento.toUpper();
        // The 104 and unregistered forms match neither branch and keep the font size of their
        // design.
        if (m_ == Modelo::Banco021) {
            local.font.setPointSizeF(8);
        } else if (geral()) {
            // Bank 001 uses the smaller type on every copy, bank 637 on the delivery receipt only.
            const bool menor = banco("001") || (c == cEntrega && banco("637"));
            local.font.setPointSizeF(menor ? 7 : 8);
            // Bank 409 prints the place of payment as entered, which undoes the upper-casing
            // above.
            if (banco("409"))
                local.caption = t_.LocalPagamento;
        }
    }

    void r5Vencimento(Copia c)
    {
        escreve("txtDataVencimento", c, formatarData(t_.DataVencimento));
        // The instalment exists as a box on the unregistered form only, and the delivery receipt
        // goes without it.
        if (m_ == Modelo::SemRegistro && c != cEntrega)
            escreve("txtParcela", c, t_.Parcela);
    }

    void r6Cedente(Copia c)
    {
        const TgbCedente& ced = t_.Cedente;
        QString nome = ced.Nome.toUpper();
        // On the 021 form the correspondent bank affects the payee's name on the record copy only;
        // on the other forms it counts on all copies.
        const bool comCorrespondente = !(m_ == Modelo::Banco021 && c != cFicha);
        // Correspondent 707 takes precedence over the CNPJ, so the two additions do not appear
        // together, and it reaches the delivery receipt too. The CNPJ is added on full copies
        // only, for correspondent 637 or on the unregistered form, and only when there is a
        // number.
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
        // The unregistered form has no movable address line: the receipt gets street and
        // complement in two labels, the other copies nothing, and no label changes place.
        if (m_ == Modelo::SemRegistro) {
            if (c == cRecibo) {
                escreve("txtCedenteRuaNumeroComplementoBairro", c, t_.Cedente.Endereco.Rua);
                escreve("txtCedenteCEPEstado", c, t_.Cedente.Endereco.Complemento);
            }
            return;
        }
        const QString& endereco = t_.Cedente.EnderecoCedente;
        // An empty address counts as none, and the 021 form's compensation slip hides the address
        // even when there is one.
        const bool mostra = !endereco.isEmpty() && !(m_ == Modelo::Banco021 && c == cCompensacao);
        Label& nome = rotulo("txtNomeCedente", c);
        Label& linha = rotulo("txtEnderecoCedente", c);
        // Positions are set in both cases, so the result does not depend on where the labels stood
        // before. In the first filled row, a shown address puts the name at left 48, top 61, level
        // with its caption at 63; without one the name goes to left 8, top 71, under the caption
        // at 61.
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
        // Only the exact text "S" names the guarantor as responsible; anything else names the
        // payee.
        const bool avalista = t_.Cedente.ContaBancaria.BoletoResponsabilidade == QLatin1String("S");
        QString legenda;
        if (m_ == Modelo::Banco104) {
            // On the 104 form the guarantor's wording ends with a full stop inside the bracket on
            // the record copy only.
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
        // The && binds first: "REAL" is for the unregistered form on any bank, and for bank 399 on
        // the general form.
        return m_ == Modelo::SemRegistro || (geral() && banco("399")) ? QStringLiteral("REAL") : QStringLiteral("R$");
    }

    void r10Linhas3e4(Copia c)
    {
        // The unregistered form has the document kind, acceptance and processing date emptied,
        // while number, dates of the document and amount are filled as on the others.
        const bool semRegistro = m_ == Modelo::SemRegistro;
        escreve("txtDataDocumento", c, formatarData(t_.DataDocumento));
        escreve("txtNumeroDocumento", c, t_.NumeroDocumento);
        if (geral() || m_ == Modelo::Banco021)
            escreve("txtCIP", c, t_.Cedente.ContaBancaria.CIP);
        // Bank 399 on the general form prints "PD" even if the bank's formatting supplied another
        // kind.
        escreve("txtEspecieDocumento", c,
                semRegistro               ? QString()
                : geral() && banco("399") ? QStringLiteral("PD")
                                          : textos_.EspecieDocumento);
        // Any acceptance value other than adSim prints as "N".
        escreve("txtAceite", c,
                semRegistro                   ? QString()
                : t_.AceiteDocumento == adSim ? QStringLiteral("S")
                                              : QStringLiteral("N"));
        escreve("txtDataProcessamento", c, semRegistro ? QString() : hoje_);
        escreve("txtNossoNumero", c, textos_.NossoNumero);
        escreve("txtUsoBanco", c, textos_.UsoBanco);
        escreve("txtEspecieMoeda", c, especieMoeda());
        // Quantity and unit value are blank on every form; the amount goes into txtValorDocumento
        // alone.
        escreve("txtQuantidadeMoeda", c, QString());
        escreve("txtValorMoeda", c, QString());
        escreve("txtValorDocumento", c, formatarValor(t_.ValorDocumento));
    }

    void r12QrCode(Copia c)
    {
        if (!geral())
            return;
        ImageItem& qr = f_.imagem(QStringLiteral("ImgQRCode") + sufixo(c));
        Memo& instrucoes = f_.memo(QStringLiteral("txtInstrucoes") + sufixo(c));
        // On the general form both QRCodePix and EmissaoQrCode are read even when no code is
        // wanted, so the title must have them.
        const QString& texto = t_.QRCodePix->QrCode;
        const bool mostra = t_.EmissaoQrCode->Gerar == 1 && !texto.isEmpty();
        if (mostra) {
            // The picture is made for the first copy that shows it and reused for the others.
            if (qrCode_.isNull())
                qrCode_ = imagemQrCodePix(texto);
            qr.image = qrCode_;
        }
        qr.visible = mostra;
        // The QR code lies over the right end of the instructions, which then end left of it.
        instrucoes.geometry.setWidth(mostra ? 368 : 502);
        // Width and type size are set in both cases, so nothing remains from an earlier state.
        // With the code the text loses 134 units of width (502 to 368), and 6 points instead of 7
        // makes up for part of it.
        instrucoes.font.setPointSizeF(mostra ? 6 : 7);
    }

    void r13Valores(Copia c)
    {
        // For an unregistered title of bank 341 on the general form, the portfolio, the three
        // amounts and also two printed captions are blanked.
        if (geral() && banco("341") && !registrada()) {
            for (const char* nome : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado",
                                     "txtValorMoraMultaB", "lblOutrasDeducoes", "lblOutrosAcrescimos"})
                escreve(nome, c, QString());
        } else {
            // The test looks at the portfolio after the bank's formatting: for bank 033 on the
            // general form, "101" prints as "RCR".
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
        const TgbPessoa& sacado = t_.Sacado;
        const TgbEndereco& e = sacado.Endereco;
        escreve("txtSacadoNome", c, sacado.Nome.toUpper());
        // Without a known kind of registration the number prints as stored. For a person it gets
        // the "CPF: " prefix and the 000.000.000-00 grouping, for a company "CNPJ: " and
        // 00.000.000/0000-00.
        QString documento = sacado.NumeroCPFCGC;
        if (sacado.TipoInscricao == tiPessoaFisica)
            documento =
                QStringLiteral("CPF: ") + FormatarMascara(QString::fromLatin1(kMascaraCPF), sacado.NumeroCPFCGC);
        else if (sacado.TipoInscricao == tiPessoaJuridica)
            documento =
                QStringLiteral("CNPJ: ") + FormatarMascara(QString::fromLatin1(kMascaraCNPJ), sacado.NumeroCPFCGC);
        escreve("txtSacadoCPFCGC", c, documento);
        // The comma and the spaces are fixed, so they stay when the number or the complement is
        // empty.
        escreve("txtSacadoRuaNumeroComplemento", c,
                (e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento).toUpper());
        const QString quatro = QStringLiteral("    ");
        // Four spaces separate postcode, district, city and state on the single line; an empty
        // field leaves its gap.
        escreve("txtSacadoCEPBairroCidadeEstado", c,
                (FormatarMascara(QString::fromLatin1(kMascaraCEP), e.CEP) + quatro + e.Bairro + quatro + e.Cidade
                 + quatro + e.Estado.text())
                    .toUpper());
    }

    void r15CodigoBaixa(Copia c)
    {
        // The box repeats the our-number unless the slip is unregistered. FormularioDoTitulo sends
        // unregistered titles of bank 399 to their own form, so the second test matters when
        // PreencherBoleto is called directly.
        const bool vazio = m_ == Modelo::SemRegistro || (geral() && banco("399") && !registrada());
        escreve("txtCodigoBaixa", c, vazio ? QString() : textos_.NossoNumero);
    }

    void r16Avalista(Copia c)
    {
        const TgbPessoa& avalista = t_.SacadoAvalista;
        // Without a guarantor the caption is emptied along with the data, so that no heading
        // stands over a blank line. With one, the caption is not written and keeps its designed
        // text.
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

    // Results of the preparation, set once in executar and then only read by the rules. The
    // exception is qrCode_, which stays null until r12QrCode first needs it.
    QString nomeBanco_;
    TextosBoleto textos_;
    QStringList instrucoes_;
    QString linhaDigitavel_;
    QImage barras_;
    QImage qrCode_;
    QString hoje_;
};

} // namespace

// In each of these four functions the model must match the form's type, because the rules look up
// labels by name and the forms do not all have the same ones. The filling object lives for this
// one call.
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

// Picks the form and returns it already filled, owned by the caller. Bank 399 has its own form
// only for unregistered titles and otherwise goes on to the general one at the end, like every
// bank except 104 and 021. The title is not const because the fill works on it through a plain
// reference.
std::unique_ptr<FormularioBoleto> FormularioDoTitulo(TgbTitulo& titulo)
{
    const QString& banco = titulo.Cedente.ContaBancaria.Banco.Codigo();
    if (banco == QLatin1String("399") && titulo.CobrancaRegistrada == 0) {
        auto form = std::make_unique<TBoletoSemRegistro>();
        PreencherBoletoSemRegistro(titulo, *form);
        return form;
    }
    if (banco == QLatin1String("104")) {
        auto form = std::make_unique<TBoleto104>();
        PreencherBoleto104(titulo, *form);
        return form;
    }
    if (banco == QLatin1String("021")) {
        auto form = std::make_unique<TBoleto021>();
        PreencherBoleto021(titulo, *form);
        return form;
    }
    auto form = std::make_unique<TBoleto>();
    PreencherBoleto(titulo, *form);
    return form;
}

} // namespace boleto
