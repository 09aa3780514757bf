/*
 * Builds the report frame common to the slip forms and gives access to its parts. The constructor
 * lays out one band per copy, derived forms fill the bands, and the lookups then find items by
 * name in the whole report. A private list records which image carries which bank's logo in which
 * copy, so pictures can be emptied and put back without losing track of them.
 */
#include "boleto/impressao/FormularioBoleto.h"

#include "boleto/impressao/Logos.h"

#include <algorithm>
#include <stdexcept>

namespace boleto {

using namespace platform::report;

QString sufixo(Copia copia)
{
    switch (copia) {
    case cEntrega: return QStringLiteral("Entrega");
    case cFicha: return QStringLiteral("2");
    case cCompensacao: return QStringLiteral("3");
    // The payer's receipt has no suffix, so montar simply drops the "#" from its names.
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
    // The report holds the bands and these pointers only refer to them, which is one reason why a
    // form cannot be copied.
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
    // Callers get a reference and need no null check; for a component that may be absent they ask
    // existe first.
    throw std::logic_error(QStringLiteral("%1: no component %2").arg(relatorio.name(), nome).toStdString());
}

} // namespace

Label& FormularioBoleto::rotulo(const QString& nome) const { return item<Label>(Relatorio, nome); }
Memo& FormularioBoleto::memo(const QString& nome) const { return item<Memo>(Relatorio, nome); }
ImageItem& FormularioBoleto::imagem(const QString& nome) const { return item<ImageItem>(Relatorio, nome); }

bool FormularioBoleto::temLogo(const QString& codigoBanco) const
{
    return std::any_of(logos_.begin(), logos_.end(), [&](const Logo& l) { return l.codigoBanco == codigoBanco; });
}

QString FormularioBoleto::imagemLogo(const QString& codigoBanco, Copia copia) const
{
    for (const Logo& l : logos_)
        if (l.copia == copia && l.codigoBanco == codigoBanco)
            return l.imagem;
    return {};
}

void FormularioBoleto::esvaziaLogos(Copia copia)
{
    for (const Logo& l : logos_)
        if (l.copia == copia)
            imagem(l.imagem).clear();
}

ImageItem* FormularioBoleto::recolocaLogo(const QString& codigoBanco, Copia copia)
{
    const QString nome = imagemLogo(codigoBanco, copia);
    if (nome.isEmpty())
        return nullptr;
    ImageItem& logo = imagem(nome);
    // The picture is fetched anew by bank code, so this works whether or not the image was emptied
    // before.
    logo.image = logoBanco(codigoBanco);
    return &logo;
}

void FormularioBoleto::acrescentaLogo(Copia copia, const char* nome, const QString& codigoBanco, const QRectF& lugar,
                                      bool esticada)
{
    ImageItem& logo = banda(copia).add<ImageItem>(QString::fromLatin1(nome), lugar);
    logo.image = logoBanco(codigoBanco);
    logo.stretch = esticada;
    // Without this entry the image would still be in the band, but temLogo, esvaziaLogos and
    // recolocaLogo would not know of it.
    logos_.push_back(Logo{copia, logo.name(), codigoBanco});
}

void FormularioBoleto::repintaBarras(Band& banda, bool& imprime)
{
    (void)imprime; // the compensation slip always prints
    ImageItem* barras = dynamic_cast<ImageItem*>(banda.item(QStringLiteral("imgCodigoBarras3")));
    // A slip without a bar image, or with one not yet drawn, is left as it is.
    if (!barras || barras->image.isNull())
        return;
    // One bit per pixel with a threshold turns each grey pixel fully black or white; a diffusing
    // dither would scatter dots along the bar edges.
    barras->image = barras->image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    barras->stretch = true;
    barras->sharp = true;
}

} // namespace boleto
