/*
 * Lays the orders out on bands: an order header grouped by NUMERO_PEDIDO, a sub-detail with the
 * items and a footer with totals and notes. montaRelatorioPedidos builds them from two tables, the
 * caption pairs and the item columns, chosen by layout. Nothing prints while it runs; the hooks it
 * leaves on the bands do their work later, as the report is laid out. For each order, reopen loads
 * the items and sums them into the shared Estado before the item lines print, and the footer then
 * reads those sums.
 */
#include "orders/impressao/RelatoriosPedido.h"

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DatasetRowSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"
#include "platform/report/ValueFormat.h"

#include <QRegularExpression>

#include <map>

namespace orders::impressao {

namespace {

using namespace platform::report;

// Used by cnpj() for values made of digits alone: 11222333000181 prints as 11.222.333/0001-81.
const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99;0;_");
const QString kPeso = QStringLiteral("#,0.000;(#,0.000)");
const QString kValor = QStringLiteral("#,0.00;(#,0.00)");
const QString kData = QStringLiteral("dd/mm/yyyy");
const QString kDivergencia =
    QStringLiteral("* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)");

// A caption and its value on the order header.
struct Par {
    // Both texts are literals the struct merely points to. The caption is decoded as UTF-8 because
    // of its accents; the field name is plain ASCII and also names the controls, after L_ and F_.
    const char* rotulo;
    const char* campo;
    // The value starts where the caption ends: x 48 with wRotulo 17 puts the romaneio number at
    // 65. Rows are 5 high, so y goes in steps of 5.
    double x, y, wRotulo, wCampo;
    // Acts as a switch: exactly "CNPJ" gives a label filled by code, while other non-null text
    // gives a field shown with kData.
    const char* formato = nullptr; // a display format, or the CNPJ mask for "CNPJ"
};

// An item column: its title, its field and its format; `total` adds it to the order's totals line.
struct Coluna {
    const char* titulo;
    // An empty name marks the running-number column, which has no field and is filled from
    // Estado::item. Otherwise it must be a column the items' statement returns.
    const char* campo;
    double x, w;
    QString formato;
    // A set flag has the column summed in reopen and gives it a label in the order footer, so it
    // belongs on numeric columns only.
    bool total = false;
    bool direita = false;
};

// What the bands share while the report is laid out: the order's item totals and the running item count.
struct Estado {
    // Keyed by field name and rebuilt for each order. An order without items leaves it empty, and
    // the footer then reads 0 through operator[].
    std::map<QString, double> totais;
    // Back to 0 for each order and raised before it is shown, so the first item is 01.
    int item = 0;
};

// A CNPJ kept as digits is masked; one already written with its punctuation prints as it is.
QString cnpj(const QString& valor)
{
    // Static, so the pattern is compiled once and not for each order. An empty value does not
    // match and prints empty.
    static const QRegularExpression soDigitos(QStringLiteral("^\\d+$"));
    return soDigitos.match(valor).hasMatch() ? formatMaskText(kMascaraCnpj, valor) : valor;
}

// Header rows of the sales layouts; the model-B layout renames three captions.
std::vector<Par> paresVenda(bool modeloB)
{
    // The lowest row, at 40, decides the height of the order header. The longer model-B
    // price-table caption gets 29 instead of 24; its value then ends at 29 + 40 = 69, still short
    // of the next caption at 72.
    return {
        {"Número Pedido:", "NUMERO_PEDIDO", 0, 0, 26, 20},
        {"Romaneio:", "SEQUENCIAL_ROMANEIO", 48, 0, 17, 18},
        {modeloB ? "Ordem Entrega:" : "Ordem de Entrega:", "ORDEM_CARREGAMENTO", 84, 0, 29, 14},
        {"Situação:", "SITUACAO_PED", 130, 0, 16, 50},
        {"Empresa:", "RAZAO_SOCIAL_EMPRESA", 0, 5, 16, 110},
        {"CNPJ:", "CNPJ_EMPRESA", 130, 5, 11, 45, "CNPJ"},
        {"Agente:", "RAZAO_SOCIAL_REPRESENTANTE", 0, 10, 16, 160},
        {modeloB ? "Emissão:" : "Data Emissão:", "DATA_EMISSAO", 0, 15, 24, 22, "data"},
        {"Data Entrega:", "DATA_ENTREGA", 48, 15, 24, 22, "data"},
        {"Cliente:", "NOME_CLIENTE", 0, 20, 16, 110},
        {"CNPJ:", "CGC_CLIENTE", 130, 20, 11, 45, "CNPJ"},
        {"Endereço:", "ENDERECO_CLIENTE", 0, 25, 18, 170},
        {"Cidade:", "CIDADE", 0, 30, 14, 80},
        {"UF:", "UF", 96, 30, 7, 10},
        {"CEP:", "CEP", 130, 30, 9, 30},
        {"Categoria:", "DESCRICAO_CATEGORIA", 0, 35, 19, 150},
        {modeloB ? "Tabela de Preço:" : "Tabela Preço:", "DESCRICAO_TABELA_PRECO", 0, 40, modeloB ? 29.0 : 24.0, 40},
        {"Condição Pgto:", "DESCRICAO_CONDICAO_PAGAMENTO", 72, 40, 26, 30},
        {"Espécie Pgto:", "DESCRICAO_ESPECIE_COBRANCA", 130, 40, 24, 43},
    };
}

std::vector<Par> paresDistribuicao()
{
    return {
        {"Número Pedido:", "NUMERO_PEDIDO", 0, 0, 26, 20},
        {"Cliente:", "NOME_CLIENTE", 0, 5, 16, 160},
        {"Cidade:", "CIDADE", 0, 10, 14, 80},
        {"UF:", "UF", 96, 10, 7, 10},
        {"CEP:", "CEP", 130, 10, 9, 30},
        {"Data Emissão:", "DATA_EMISSAO", 0, 15, 24, 22, "data"},
        {"Data Entrega:", "DATA_ENTREGA", 60, 15, 24, 22, "data"},
        {"Data Embarque:", "DATA_FATURAMENTO", 120, 15, 27, 22, "data"},
    };
}

// One entry here drives the title in the order header, the field in the item line, the sum and the
// footer label, so a new column needs no other change as long as the statement returns its field.
std::vector<Coluna> colunas(LayoutRelatorio layout)
{
    switch (layout) {
    case LayoutRelatorio::Venda:
        // The two closing flags are total and direita, in that order: the unit price passes false,
        // true, being right-aligned but not summed.
        return {{"Produto", "CODIGO_PRODUTO", 0, 18, {}},
                {"Descrição", "NOME", 19, 62, {}},
                {"Quantidade", "QUANTIDADE", 82, 20, kPeso, true, true},
                {"Peso", "PESO_LIQUIDO", 103, 20, kPeso, true, true},
                {"Un.", "TIPO_UNIDADE", 125, 10, {}},
                {"Val.Unitário", "VALOR_UNITARIO", 136, 20, QStringLiteral("#,0.00"), false, true},
                {"Valor Total", "VALOR_TOTAL", 157, 26, kValor, true, true},
                {"Div", "PROBLEMA_CADASTRAL", 186, 8, {}}};
    case LayoutRelatorio::Distribuicao:
        return {{"Produto", "CODIGO_PRODUTO", 0, 20, {}},
                {"Descrição", "NOME", 22, 100, {}},
                {"Qtde. Solicitada", "QUANTIDADE", 124, 30, kPeso, true, true},
                {"Unid.", "TIPO_UNIDADE", 157, 15, {}}};
    case LayoutRelatorio::ModeloB:
        // From the unit price to the net weight the columns touch, each starting where the last
        // ends (76 + 14 = 90, 90 + 17 = 107), so widening one means moving those to its right.
        return {{"Item", "", 0, 7, {}},
                {"Produto", "COD_NOME_PRODUTO", 7, 45, {}},
                {"Quantidade", "QUANTIDADE", 52, 15, kValor, false, true},
                {"", "TIPO_UNIDADE", 68, 8, {}},
                {"Valor Un.", "VALOR_UNITARIO", 76, 14, kValor, false, true},
                {"Total Produto", "VALOR_TOTAL", 90, 17, kValor, true, true},
                {"ICMS (%)", "ALIQ_ICMS", 107, 11, kValor, false, true},
                {"IPI (%)", "ALIQ_IPI", 118, 10, kValor, false, true},
                {"Valor IPI", "VALOR_IPI", 128, 14, kValor, true, true},
                {"Total Item", "TOTAL_ITEM", 142, 17, kValor, true, true},
                {"Peso Bruto", "PESO_BRUTO", 159, 15, kPeso, true, true},
                {"Peso Líquido", "PESO_LIQUIDO", 174, 15, kPeso, true, true},
                {"Div", "PROBLEMA_CADASTRAL", 190, 7, {}}};
    }
    // Reached only by a value outside the enum, which yields a report without item columns.
    return {};
}

// Takes a fractional size because the model-B items print at 6.5 points.
QFont fonte(double pontos, bool negrito = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

void cabecalhoPagina(Report& rel, const QImage& logotipo, double largura)
{
    Band& topo = rel.addBand(BandType::PageHeader, QStringLiteral("CabecalhoPagina"), 18);
    auto& imagem = topo.add<ImageItem>(QStringLiteral("Logotipo"), QRectF(0, 0, 40, 14));
    imagem.keepAspect = true;
    imagem.image = logotipo;
    // The box leaves 50 free on both sides, which centres the title on the band and keeps it clear
    // of the logo, 40 wide.
    Label& titulo =
        topo.addLabel(QStringLiteral("Titulo"), QRectF(50, 4, largura - 100, 8), QStringLiteral("Pedidos de Venda"));
    titulo.font = fonte(14, true);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    topo.add<LineItem>(QStringLiteral("LinhaCabecalho"), QRectF(0, 16, largura, 0));
}

// The footer's user is the one who entered the last order begun on the page (set as each order starts).
Label* rodapePagina(Report& rel, bool comUsuario, double largura)
{
    // Stays null when the layout shows no user; the order header's hook tests for that before
    // writing to it.
    Label* usuario = nullptr;
    Band& rodape = rel.addBand(BandType::PageFooter, QStringLiteral("RodapePagina"), 8);
    rodape.add<LineItem>(QStringLiteral("LinhaRodape"), QRectF(0, 1, largura, 0));
    rodape.addLabel(QStringLiteral("Sistema"), QRectF(0, 2, 40, 5), QStringLiteral("QUILLORA Software"));
    if (comUsuario) {
        rodape.addLabel(QStringLiteral("LUsuario"), QRectF(45, 2, 15, 5), QStringLiteral("Usuário: "));
        usuario = &rodape.addLabel(QStringLiteral("FUsuario"), QRectF(60, 2, 40, 5), QString());
    }
    auto& emissao = rodape.add<SystemVariable>(QStringLiteral("Emissao"), QRectF(110, 2, 45, 5), SysVar::PrintDateTime);
    emissao.format = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    auto& pagina =
        rodape.add<SystemVariable>(QStringLiteral("Pagina"), QRectF(largura - 30, 2, 30, 5), SysVar::PageNumber);
    pagina.text = QStringLiteral("Página: ");
    pagina.alignment = Qt::AlignRight | Qt::AlignTop;
    return usuario;
}

} // namespace

// Moves the dataset's cursor over all rows and leaves it on the first, so a caller cannot count on
// its earlier position. A closed dataset gives 0.
int QtdeDecimal(platform::data::Dataset& itens)
{
    int maior = 0;
    if (!itens.isActive())
        return 0;
    for (itens.first(); !itens.eof(); itens.next()) {
        // Up to 8 places, as a price is stored; trailing zeros do not count.
        QString t = QString::number(itens.fieldByName(QStringLiteral("VALOR_UNITARIO"))->asFloat(), 'f', 8);
        // The eight fixed places guarantee a point, and the loop stops there at the latest. 12.5
        // goes from 12.50000000 to 12.5 and counts one place; 10 goes to "10." and counts none,
        // its own zero untouched.
        while (t.endsWith(u'0'))
            t.chop(1);
        const qsizetype ponto = t.indexOf(u'.');
        maior = std::max(maior, ponto < 0 ? 0 : int(t.size() - ponto - 1));
    }
    itens.first();
    return maior;
}

// The datasets are dereferenced here and read again during layout, so both must be non-null and
// outlive the returned report. abreItens must be set too, since calling an empty std::function
// throws.
std::unique_ptr<Report> montaRelatorioPedidos(LayoutRelatorio layout, FormatoPagina formato, DadosRelatorio dados)
{
    const bool modeloB = layout == LayoutRelatorio::ModeloB;
    const bool venda = layout != LayoutRelatorio::Distribuicao;
    const char* nome = layout == LayoutRelatorio::Venda     ? "Report1"
                       : layout == LayoutRelatorio::ModeloB ? "RepModeloB"
                                                            : "Report2";
    auto rel = std::make_unique<Report>(QString::fromLatin1(nome));
    rel->title = QStringLiteral("Pedidos de Venda");
    rel->setMarginsMm(QMarginsF(6.35, 6.35, 6.35, 6.35));
    const double largura = rel->bandWidth();

    auto estado = std::make_shared<Estado>();
    auto pedidos = std::make_shared<DatasetRowSource>(*dados.pedidos);
    auto itens = std::make_shared<DatasetRowSource>(*dados.itens);
    // A bare pointer that owns nothing. The shared copy captured by cab.beforePrint keeps this
    // source alive, so that capture has to stay even if the hook stops reading from it.
    rel->source = pedidos.get();

    cabecalhoPagina(*rel, dados.logotipo, largura);

    // The order header, with the item titles under it.
    const std::vector<Par> pares = venda ? paresVenda(modeloB) : paresDistribuicao();
    // Ends up one row below the lowest pair: 45 for the sales layouts, 20 for distribution.
    double alturaPares = 0;
    for (const Par& p : pares)
        alturaPares = std::max(alturaPares, p.y + 5);
    // The extra 9 hold the column titles, from 3 to 8, and the line drawn at 8.
    Band& cab = rel->addBand(BandType::GroupHeader, QStringLiteral("CabecalhoPedido"), alturaPares + 9);
    std::vector<std::pair<Label*, QString>> cnpjs;
    for (const Par& p : pares) {
        const QString campo = QString::fromLatin1(p.campo);
        Label& l =
            cab.addLabel(QStringLiteral("L_") + campo, QRectF(p.x, p.y, p.wRotulo, 5), QString::fromUtf8(p.rotulo));
        l.font = fonte(8, true);
        const QRectF onde(p.x + p.wRotulo, p.y, p.wCampo, 5);
        // QByteArray compares the text, where == on two char pointers would compare addresses.
        // These values are labels because the mask depends on the content of each; cab.beforePrint
        // fills them.
        if (p.formato && QByteArray(p.formato) == "CNPJ") {
            Label& cnpj = cab.addLabel(QStringLiteral("F_") + campo, onde, QString());
            cnpj.font = fonte(8);
            cnpjs.push_back({&cnpj, campo});
            continue;
        }
        DataField& f = cab.addField(QStringLiteral("F_") + campo, onde, campo);
        f.font = fonte(8);
        if (p.formato)
            f.displayFormat = kData;
    }
    const std::vector<Coluna> cols = colunas(layout);
    const double fonteItens = modeloB ? 6.5 : 8;
    for (const Coluna& c : cols) {
        Label& t = cab.addLabel(QStringLiteral("T_") + QString::fromLatin1(c.campo[0] ? c.campo : "ITEM"),
                                QRectF(c.x, alturaPares + 3, c.w, 5), QString::fromUtf8(c.titulo));
        t.font = fonte(fonteItens, true);
        if (c.direita)
            t.alignment = Qt::AlignRight | Qt::AlignTop;
    }
    cab.add<LineItem>(QStringLiteral("LinhaTitulos"), QRectF(0, alturaPares + 8, largura, 0));

    // Orders per page: one, or two sharing a page (the third starts the next one).
    Group& grupo = rel->addGroup(QStringLiteral("GrupoPedido"), QStringLiteral("NUMERO_PEDIDO"), &cab, nullptr);
    grupo.keepTogether = true;
    auto qtdePedidos = std::make_shared<int>(1);
    grupo.newPageBefore = formato == FormatoPagina::UmPorPagina;
    // The count and the flag both change while orders print, so each pass has to start from the
    // same values or its page breaks would depend on where the previous pass stopped.
    rel->startPass = [qtdePedidos, formato, g = &grupo](Report&) {
        *qtdePedidos = 1;
        g->newPageBefore = formato == FormatoPagina::UmPorPagina;
    };
    cab.afterPrint = [qtdePedidos, formato, g = &grupo](Band&) {
        if (formato != FormatoPagina::DoisPorPagina)
            return;
        // Traced from 1: the first order gives 2 and no break; the second gives 3, which sets the
        // break for the next order and returns the count to 1; the third opens a new page, gives 2
        // and clears the break.
        ++*qtdePedidos;
        g->newPageBefore = *qtdePedidos >= 3;
        if (*qtdePedidos >= 3)
            *qtdePedidos = 1;
    };

    // The items, reopened for each order; their totals and the unit price's places come from them.
    Band& linha = rel->addBand(BandType::SubDetail, QStringLiteral("Itens"), 4.5);
    linha.source = itens.get();
    std::vector<std::pair<QString, DataField*>> totais;
    // Set in the Venda layout only, where the price format varies by order; model B keeps the two
    // places of kValor.
    DataField* unitario = nullptr;
    Label* numeroItem = nullptr;
    for (const Coluna& c : cols) {
        if (!c.campo[0]) {
            numeroItem = &linha.addLabel(QStringLiteral("F_ITEM"), QRectF(c.x, 0, c.w, 4.5), QString());
            numeroItem->font = fonte(fonteItens);
            continue;
        }
        const QString campo = QString::fromLatin1(c.campo);
        DataField& f = linha.addField(QStringLiteral("F_") + campo, QRectF(c.x, 0, c.w, 4.5), campo);
        f.font = fonte(fonteItens);
        f.displayFormat = c.formato;
        if (c.direita)
            f.alignment = Qt::AlignRight | Qt::AlignTop;
        if (campo == u"VALOR_UNITARIO" && layout == LayoutRelatorio::Venda)
            unitario = &f;
    }
    // The bands' hooks hold the row sources, so they live as long as the report.
    linha.reopen = [estado, abre = dados.abreItens, itens, ds = dados.itens, unitario, cols] {
        // Has to come first: the sums and the price format below are taken from the items of the
        // order just opened.
        abre();
        estado->item = 0;
        estado->totais.clear();
        for (itens->first(); !itens->eof(); itens->next())
            for (const Coluna& c : cols)
                if (c.total)
                    estado->totais[QString::fromLatin1(c.campo)] +=
                        itens->value(QString::fromLatin1(c.campo)).toDouble();
        // One format for the whole order: 1.5 and 2.25 print with two places, but a single price
        // of 1.255 makes all of them print with four.
        if (unitario)
            unitario->displayFormat = QtdeDecimal(*ds) < 3 ? QStringLiteral("#,0.00") : QStringLiteral("#,0.0000");
        // The summing loop ran the row source to its end, so printing has to be set back to the
        // first item.
        itens->first();
    };
    if (numeroItem)
        linha.beforePrint = [estado, numeroItem](Band&, bool&) {
            // Pads to two digits, 01 to 99; from 100 on the number simply takes more room.
            numeroItem->caption = QStringLiteral("%1").arg(++estado->item, 2, 10, QLatin1Char('0'));
        };

    // The order's totals, its observations and the divergence note.
    Band& rodape = rel->addBand(BandType::GroupFooter, QStringLiteral("RodapePedido"), 26);
    grupo.footer = &rodape;
    rodape.add<LineItem>(QStringLiteral("LinhaTotal"), QRectF(0, 0.5, largura, 0));
    rodape.addLabel(QStringLiteral("LTotal"), QRectF(0, 1, 20, 5), QStringLiteral("TOTAL")).font = fonte(8, true);
    std::vector<std::pair<QString, std::pair<Label*, QString>>> rotulosTotais;
    for (const Coluna& c : cols) {
        if (!c.total)
            continue;
        const QString campo = QString::fromLatin1(c.campo);
        // Starts 4 further left and is 4 wider, giving a longer sum room while the right edge
        // stays under its column: 157 to 183 becomes 153 to 183.
        Label& l = rodape.addLabel(QStringLiteral("TOTAL_") + campo, QRectF(c.x - 4, 1, c.w + 4, 5), QString());
        l.font = fonte(fonteItens, true);
        l.alignment = Qt::AlignRight | Qt::AlignTop;
        rotulosTotais.push_back({campo, {&l, c.formato}});
    }
    // The sums exist only once reopen has run for the order, so the captions are written here and
    // not when the label is built.
    rodape.beforePrint = [estado, rotulosTotais](Band&, bool&) {
        for (const auto& [campo, rotulo] : rotulosTotais)
            rotulo.first->caption = formatValue(estado->totais[campo], rotulo.second);
    };
    rodape
        .addLabel(QStringLiteral("LObservacoes"), QRectF(0, 8, 30, 5),
                  venda ? QStringLiteral("Observações") : QStringLiteral("Observações:"))
        .font = fonte(8, true);
    auto& obs = rodape.add<Memo>(QStringLiteral("F_OBSERVACOES"), QRectF(30, 8, largura - 30, 5));
    obs.field = QStringLiteral("OBSERVACOES_CONCATENADAS");
    obs.font = fonte(8);
    if (venda) {
        Label& div = rodape.addLabel(QStringLiteral("LDivergencia"), QRectF(0, 19, largura, 5), kDivergencia);
        div.font = fonte(8, true);
        div.color = Qt::red;
        // One answer for the whole print, given by the caller; the mark on a single item is the
        // Div column.
        div.visible = dados.mostraDivergencia;
    }
    Label* usuario = rodapePagina(*rel, modeloB, largura);
    // Assigned last because it needs the footer's user label and the complete CNPJ list. The list
    // is copied, but its pointers lead to labels that belong to the report.
    cab.beforePrint = [usuario, cnpjs, pedidos](Band&, bool&) {
        if (usuario)
            usuario->caption = pedidos->displayText(QStringLiteral("USUARIO_DIGITACAO"));
        for (const auto& [rotulo, campo] : cnpjs)
            rotulo->caption = cnpj(pedidos->displayText(campo));
    };
    return rel;
}

} // namespace orders::impressao
