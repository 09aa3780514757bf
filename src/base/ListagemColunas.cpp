/*
 * Turns a grid's columns into the column descriptions a printed listing is built from.
 * Listagem_Colunas walks the header from left to right, finds the model column behind each
 * position and gathers its field, title, width, visibility, alignments and wrapping. The two
 * helpers settle alignment: one from the field's data type, the other from what the model reports
 * for a title. The grid is only read, and hidden columns are returned too, marked as not visible,
 * so the choice of printing them stays with the caller.
 */
#include "base/ListagemColunas.h"

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/ui/DataGrid.h"

#include <QHeaderView>

namespace base {

namespace {

using platform::data::FieldType;

// Numeric types line up on the right; a type not listed here, dates and texts among them, falls to
// the default and goes left.
bool alinhaADireita(FieldType tipo)
{
    switch (tipo) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::LargeInt: return true;
    default: return false;
    }
}

// Keeps just the horizontal bits of an alignment role. AlignRight with AlignVCenter is 2 + 128 =
// 130, and masking leaves 2, AlignRight. An unset role, or one with vertical bits alone, gives the
// fallback.
Qt::Alignment horizontal(const QVariant& alignment, Qt::Alignment otherwise)
{
    if (!alignment.isValid())
        return otherwise;
    const Qt::Alignment a = Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask;
    return a ? a : otherwise;
}

} // namespace

std::vector<platform::report::ListingColumn> Listagem_Colunas(const platform::ui::DataGrid& grid,
                                                              AlinhamentoListagem alinhamento)
{
    std::vector<platform::report::ListingColumn> colunas;
    const platform::ui::DatasetModel* model = grid.datasetModel();
    const platform::data::Dataset* ds = grid.dataset();
    const QHeaderView* header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Visual and logical positions differ once columns have been moved: with logical column 2
        // dragged to the front, visual 0 yields 2. The model and the header sizes are indexed by
        // the logical number.
        const int c = header->logicalIndex(visual);
        if (c < 0 || c >= int(model->columns().size()))
            continue;
        const platform::ui::GridColumn& coluna = model->columns().at(size_t(c));
        platform::report::ListingColumn col;
        col.field = coluna.fieldName;
        col.title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        col.visible = !grid.isColumnHidden(c);
        const platform::data::Field* campo = ds ? ds->findField(col.field) : nullptr;
        // A hidden column has no width on screen; it prints at the grid's usual width.
        col.width = col.visible ? header->sectionSize(c) : header->defaultSectionSize();
        if (alinhamento == AlinhamentoListagem::DaGrade) {
            col.alignment = coluna.alignment & Qt::AlignHorizontal_Mask;
            if (!col.alignment)
                col.alignment = Qt::AlignLeft;
            col.titleAlignment = horizontal(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole),
                                            header->defaultAlignment() & Qt::AlignHorizontal_Mask);
            // The header's default alignment may itself have no horizontal part, so left is the
            // last resort.
            if (!(col.titleAlignment & Qt::AlignHorizontal_Mask))
                col.titleAlignment = Qt::AlignLeft;
        } else {
            // Without a field there is no type to judge by: the column goes left and, further
            // down, does not wrap.
            const bool direita = campo && alinhaADireita(campo->dataType());
            col.alignment = direita ? Qt::AlignRight : Qt::AlignLeft;
            col.titleAlignment = col.alignment;
        }
        // Texts are the long columns, which wrap when the listing is short of room; numbers and dates stay whole.
        col.wraps = campo && (campo->dataType() == FieldType::String || campo->dataType() == FieldType::Memo);
        colunas.push_back(col);
    }
    return colunas;
}

} // namespace base
