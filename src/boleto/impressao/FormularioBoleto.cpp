#include "boleto/impressao/FormularioBoleto.h"

#include "boleto/impressao/Logos.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace boleto {

using namespace platform::report;

QString sufixo(Copia copia)
{
    switch (copia) {
    case cEntrega: return QStringLiteral("Entrega");
    case cFicha: return QStringLiteral("2");
    case cCompensacao: return QStringLiteral("3");
    default: return {};
    }
}

FormularioBoleto::FormularioBoleto(const QString& nome, double entrega, double recibo, double ficha, double compensacao)
    : Relatorio(nome)
{
    Relatorio.setUnit(Unit::Pixels96);
    Relatorio.setPaper(QPageSize::A4);
    Relatorio.setOrientation(QPageLayout::Portrait);
    Relatorio.setMarginsMm(QMarginsF(10, 5, 10, 0));
    QRBandComprovanteEntrega = &Relatorio.addBand(BandType::Title, QStringLiteral("QRBandComprovanteEntrega"), entrega);
    QRSubDetail1 = &Relatorio.addBand(BandType::SubDetail, QStringLiteral("QRSubDetail1"), recibo);
    QRFichaRegistro = &Relatorio.addBand(BandType::SubDetail, QStringLiteral("QRFichaRegistro"), ficha);
    bandDetalhe = &Relatorio.addBand(BandType::Summary, QStringLiteral("bandDetalhe"), compensacao);
}

Band& FormularioBoleto::banda(Copia copia) const
{
    switch (copia) {
    case cEntrega: return *QRBandComprovanteEntrega;
    case cRecibo: return *QRSubDetail1;
    case cFicha: return *QRFichaRegistro;
    default: return *bandDetalhe;
    }
}

bool FormularioBoleto::existe(const QString& nome) const { return Relatorio.item(nome) != nullptr; }

namespace {

template <class T>
T& item(const Report& relatorio, const QString& nome)
{
    if (T* i = relatorio.itemAs<T>(nome))
        return *i;
    throw std::logic_error(QStringLiteral("%1: no component %2").arg(relatorio.name(), nome).toStdString());
}

} // namespace

Label& FormularioBoleto::rotulo(const QString& nome) const { return item<Label>(Relatorio, nome); }
Memo& FormularioBoleto::memo(const QString& nome) const { return item<Memo>(Relatorio, nome); }
ImageItem& FormularioBoleto::imagem(const QString& nome) const { return item<ImageItem>(Relatorio, nome); }

template <class T>
T& FormularioBoleto::procurado(const char* nome, Copia copia) const
{
    const Chave chave{nome, copia};
    ReportItem*& i = resolvidos_[chave];
    if (!i)
        i = &item<T>(Relatorio, QString::fromLatin1(nome) + sufixo(copia));
    // This fill went another way than the last one: its order is kept from here on.
    ordem_.resize(proximo_);
    ordem_.push_back(Resolvido{chave, i});
    ++proximo_;
    return static_cast<T&>(*i);
}

template Label& FormularioBoleto::procurado<Label>(const char* nome, Copia copia) const;
template Memo& FormularioBoleto::procurado<Memo>(const char* nome, Copia copia) const;
template ImageItem& FormularioBoleto::procurado<ImageItem>(const char* nome, Copia copia) const;

void FormularioBoleto::tamanhoFonte(ReportItem& item, double pontos)
{
    QFont& fonte = item.font;
    if ((fonte.resolveMask() & QFont::SizeResolved) && fonte.pointSizeF() == pontos)
        return;
    for (const FonteDeTamanho& f : fontes_)
        if (f.de.isCopyOf(fonte) && f.de.resolveMask() == fonte.resolveMask() && f.com.pointSizeF() == pontos) {
            fonte = f.com;
            return;
        }
    FonteDeTamanho nova{fonte, fonte};
    nova.com.setPointSizeF(pontos);
    fontes_.push_back(nova);
    fonte = nova.com;
}

bool FormularioBoleto::temLogo(const QString& codigoBanco) const
{
    return std::any_of(logos_.begin(), logos_.end(), [&](const Logo& l) { return l.codigoBanco == codigoBanco; });
}

void FormularioBoleto::esvaziaLogos(Copia copia)
{
    for (const Logo& l : logos_)
        if (l.copia == copia)
            l.imagem->clear();
}

ImageItem* FormularioBoleto::recolocaLogo(const QString& codigoBanco, Copia copia)
{
    for (const Logo& l : logos_)
        if (l.copia == copia && l.codigoBanco == codigoBanco) {
            l.imagem->image = l.figura;
            return l.imagem;
        }
    return nullptr;
}

void FormularioBoleto::acrescentaLogo(Copia copia, const char* nome, const QString& codigoBanco, const QRectF& lugar,
                                      bool esticada)
{
    ImageItem& logo = banda(copia).add<ImageItem>(QString::fromLatin1(nome), lugar);
    logo.image = logoBanco(codigoBanco);
    logo.stretch = esticada;
    logos_.push_back(Logo{copia, &logo, codigoBanco, logo.image});
}

QImage monocromatica(const QImage& imagem)
{
    const auto direta = [](const QImage& i) { return i.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither); };
    if (imagem.height() < 2 || imagem.format() == QImage::Format_Mono)
        return direta(imagem);
    // A threshold looks at each pixel alone: bars, whose rows are all alike, need only their first row
    // converted, then copied down.
    const qsizetype linha = imagem.bytesPerLine();
    for (int y = 1; y < imagem.height(); ++y)
        if (std::memcmp(imagem.constScanLine(y), imagem.constScanLine(0), size_t(linha)) != 0)
            return direta(imagem);
    const QImage primeira = direta(imagem.copy(0, 0, imagem.width(), 1));
    QImage mono(imagem.size(), QImage::Format_Mono);
    mono.setColorTable(primeira.colorTable());
    mono.setDotsPerMeterX(primeira.dotsPerMeterX());
    mono.setDotsPerMeterY(primeira.dotsPerMeterY());
    const size_t bytes = size_t(std::min(primeira.bytesPerLine(), mono.bytesPerLine()));
    for (int y = 0; y < mono.height(); ++y)
        std::memcpy(mono.scanLine(y), primeira.constScanLine(0), bytes);
    return mono;
}

void FormularioBoleto::repintaBarras(Band& banda, bool& imprime)
{
    (void)imprime; // the compensation slip always prints
    // The bars are found by name once for the band, which prints them for every slip; the item is the one
    // found while the band still holds it where it was.
    const auto& itens = banda.items();
    if (bandaBarras_ != &banda || indiceBarras_ >= itens.size() || itens[indiceBarras_].get() != barras_) {
        barras_ = dynamic_cast<ImageItem*>(banda.item(QStringLiteral("imgCodigoBarras3")));
        bandaBarras_ = barras_ ? &banda : nullptr;
        indiceBarras_ =
            size_t(std::find_if(itens.begin(), itens.end(), [&](const auto& i) { return i.get() == barras_; })
                   - itens.begin());
    }
    ImageItem* barras = barras_;
    if (!barras || barras->image.isNull())
        return;
    barras->image = monocromatica(barras->image);
    barras->stretch = true;
    barras->sharp = true;
}

} // namespace boleto
