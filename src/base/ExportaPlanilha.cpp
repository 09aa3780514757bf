/*
 * Writes a dataset to a workbook in two ways: one picks the cell type from the field's declared
 * type, the other from the value's text. Both put the headings in row 0, then suspend the screen's
 * controls, walk the records from the first and close the workbook. With no records only the
 * headings are written, and the walk leaves the dataset at its end.
 */
#include "base/ExportaPlanilha.h"

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/export/XlsxWorkbook.h"

#include <vector>

namespace base {

namespace {

using platform::data::Dataset;
using platform::data::Field;
using platform::data::FieldType;

// Rows are read with the screen's controls held still; they follow again afterwards.
class ControlesSuspensos {
public:
    // Pairs the two calls by scope, so the controls are enabled again even when a read or a cell
    // write throws.
    explicit ControlesSuspensos(Dataset& ds) : ds_(ds) { ds_.disableControls(); }
    ~ControlesSuspensos() { ds_.enableControls(); }
    // A copy would enable the controls a second time from its own destructor.
    ControlesSuspensos(const ControlesSuspensos&) = delete;
    ControlesSuspensos& operator=(const ControlesSuspensos&) = delete;

private:
    Dataset& ds_;
};

void escreveTipado(platform::exporting::XlsxSheet& folha, int linha, int coluna, const Field& campo)
{
    if (campo.isNull())
        return;
    switch (campo.dataType()) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD: folha.writeNumber(linha, coluna, campo.asFloat()); break;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::LargeInt: folha.writeInteger(linha, coluna, campo.asInteger()); break;
    case FieldType::Date:
    case FieldType::DateTime: folha.writeDateTime(linha, coluna, campo.asDateTime()); break;
    default: folha.writeText(linha, coluna, campo.displayText()); break;
    }
}

} // namespace

void Exporta_PlanilhaTipada(Dataset& dados, const QString& caminho, const std::function<bool(const Field&)>& incluir)
{
    platform::exporting::XlsxWorkbook livro(caminho);
    platform::exporting::XlsxSheet& folha = livro.addSheet(QStringLiteral("Relatório"));
    livro.addSheet(QStringLiteral("Sheet2"));

    std::vector<const Field*> campos;
    QStringList titulos;
    for (const Field* campo : dados.fields()) {
        // An empty incluir takes every field. Refused fields leave no gap: of A, B and C with B
        // refused, A goes to column 0 and C to column 1.
        if (incluir && !incluir(*campo))
            continue;
        campos.push_back(campo);
        titulos << campo->displayName();
    }
    for (int c = 0; c < titulos.size(); ++c)
        folha.writeText(0, c, titulos[c]);

    ControlesSuspensos suspensos(dados);
    int linha = 1;
    for (dados.first(); !dados.eof(); dados.next(), ++linha)
        for (int c = 0; c < int(campos.size()); ++c)
            escreveTipado(folha, linha, c, *campos[size_t(c)]);
    livro.close();
}

void Exporta_PlanilhaPorTexto(Dataset& dados, const QString& caminho, int colunas)
{
    platform::exporting::XlsxWorkbook livro(caminho);
    platform::exporting::XlsxSheet& folha = livro.addSheet(QStringLiteral("Plan1"));
    // Asking for 5 columns of a 3-field dataset gives 3, so field(c) stays within range; 0 gives
    // all 3.
    const int total = colunas == 0 ? dados.fieldCount() : std::min(colunas, dados.fieldCount());

    for (int c = 0; c < total; ++c) {
        const QString nome = dados.field(c)->displayName();
        folha.widenColumn(c, nome.size() + 3);
        folha.writeText(0, c, nome);
    }
    ControlesSuspensos suspensos(dados);
    int linha = 1;
    for (dados.first(); !dados.eof(); dados.next(), ++linha) {
        for (int c = 0; c < total; ++c) {
            const Field* campo = dados.field(c);
            const QString texto = campo->asString();
            // A 5-character value asks for a width of 10, a 5-character heading for 8; a null asks
            // for none, though its text still goes through typedCell.
            if (!campo->isNull())
                folha.widenColumn(c, texto.size() + 5);
            folha.writeCell(linha, c, platform::exporting::typedCell(texto));
        }
    }
    livro.close();
}

} // namespace base
