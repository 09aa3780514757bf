/*
 * Builds the page header and footer of a printed list once, at construction, and trades the
 * placeholder picture for the company's logo when printing begins. createComponents sets the page,
 * fills the bands and hooks the print events; those events lead to CarregaLogotipo, which the
 * logoCarregado_ flag holds to one attempt per report object. The layoutNovo switch separates the
 * two variants: object name, report title, footer text and the extra header event.
 */
#include "base/TF_Relatorio_Default.h"

#include "frame/U_TORVA.h"
#include "platform/report/ReportItems.h"

#include <QPainter>

namespace {

using namespace platform::report;

// The picture the layout carries until the company's logo replaces it.
QImage logoDeProjeto()
{
    // The same 120 by 48 as the rectangle of QRImage1, so the placeholder fits it without scaling.
    QImage image(120, 48, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(10, 36, 106));
    // A one-pixel outline runs just past a rectangle's right and bottom edges, so without the -1
    // those two sides would fall off the image.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Arial"), 14, QFont::Bold);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("TORVA"));
    return image;
}

} // namespace

TF_Relatorio_Default::TF_Relatorio_Default() : TF_Relatorio_Default(false) {}

TF_Relatorio_Default::TF_Relatorio_Default(bool layoutNovo) : QuickRep1(QStringLiteral("QuickRep1"))
{
    setObjectName(layoutNovo ? QStringLiteral("F_Relatorio_Default5") : QStringLiteral("F_Relatorio_Default"));
    createComponents(layoutNovo);
}

TF_Relatorio_Default::~TF_Relatorio_Default() = default;

void TF_Relatorio_Default::createComponents(bool layoutNovo)
{
    QuickRep1.setUnit(Unit::Pixels96);
    QuickRep1.setPaper(QPageSize::A4);
    QuickRep1.setOrientation(QPageLayout::Portrait);
    QuickRep1.setMarginsMm(QMarginsF(10, 10, 10, 10));
    QuickRep1.printFirstPageHeader = true;
    QuickRep1.printLastPageFooter = true;
    if (layoutNovo)
        QuickRep1.title = QStringLiteral("Visualização");
    // Read after paper, orientation and margins are set, since the title and the rules are placed
    // from it. The 190 mm between the margins are about 718 units at 96 per inch; the footer's
    // fixed positions end at 706 (666 + 40).
    const double largura = QuickRep1.bandWidth();

    PageHeaderBand1 = &QuickRep1.addBand(BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 58);
    QRImage1 = &PageHeaderBand1->add<ImageItem>(QStringLiteral("QRImage1"), QRectF(0, 0, 120, 48));
    QRImage1->image = logoDeProjeto();
    QRImage1->stretch = true;
    QRLabel1 = &PageHeaderBand1->addLabel(QStringLiteral("QRLabel1"), QRectF(largura - 450, 4, 450, 24),
                                          QStringLiteral("Título do Relatório"));
    QRLabel1->alignment = Qt::AlignRight | Qt::AlignVCenter;
    QRLabel1->font.setPointSize(14);
    QRLabel1->font.setBold(true);
    QRShape1 = &PageHeaderBand1->add<LineItem>(QStringLiteral("QRShape1"), QRectF(0, 54, largura, 1));

    PageFooterBand1 = &QuickRep1.addBand(BandType::PageFooter, QStringLiteral("PageFooterBand1"), 24);
    QRShape2 = &PageFooterBand1->add<LineItem>(QStringLiteral("QRShape2"), QRectF(0, 1, largura, 1));
    QRLabel4 = &PageFooterBand1->addLabel(QStringLiteral("QRLabel4"), QRectF(0, 5, 260, 16),
                                          layoutNovo ? QStringLiteral(" TORVA - Sistemas Corporativos")
                                                     : QStringLiteral("TORVA - Sistemas Corporativos"));
    QRLabel5 =
        &PageFooterBand1->addLabel(QStringLiteral("QRLabel5"), QRectF(424, 5, 56, 16), QStringLiteral("Emissão:"));
    QRSysData1 = &PageFooterBand1->add<SystemVariable>(QStringLiteral("QRSysData1"), QRectF(482, 5, 124, 16),
                                                       SysVar::PrintDateTime);
    QRLabel6 =
        &PageFooterBand1->addLabel(QStringLiteral("QRLabel6"), QRectF(614, 5, 50, 16), QStringLiteral("Página:"));
    QRSysData2 =
        &PageFooterBand1->add<SystemVariable>(QStringLiteral("QRSysData2"), QRectF(666, 5, 40, 16), SysVar::PageNumber);
    // The casts give the braced list a single element type; the pointers are of two different
    // classes.
    for (ReportItem* item :
         {static_cast<ReportItem*>(QRLabel4), static_cast<ReportItem*>(QRLabel5), static_cast<ReportItem*>(QRSysData1),
          static_cast<ReportItem*>(QRLabel6), static_cast<ReportItem*>(QRSysData2)})
        item->font.setPointSize(8);

    QuickRep1.beforePrint = [this](Report&) { QuickRep1BeforePrint(); };
    if (layoutNovo)
        PageHeaderBand1->beforePrint = [this](Band&, bool&) { PageHeaderBand1BeforePrint(); };
}

void TF_Relatorio_Default::QuickRep1BeforePrint() { CarregaLogotipo(); }

void TF_Relatorio_Default::PageHeaderBand1BeforePrint() { CarregaLogotipo(); }

void TF_Relatorio_Default::CarregaLogotipo()
{
    // A hidden picture returns before the flag is set, so the logo can still be loaded if it is
    // shown for a later print.
    if (!QRImage1->visible || logoCarregado_)
        return;
    // Set before the attempt, so a missing or failing logo is not asked for again at each page
    // header.
    logoCarregado_ = true;
    // The logo is decoration: whatever fails, the design picture stays and the report prints.
    try {
        const QImage logo = LogotipoEmpresa();
        if (!logo.isNull())
            QRImage1->image = logo;
    } catch (const std::exception&) {
    }
}
