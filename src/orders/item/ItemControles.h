#pragma once
// Small builders the item editor's side tabs and dialogs share.
#include <QString>

#include <initializer_list>
#include <utility>

class QToolButton;
class QWidget;

namespace platform::data {
class Dataset;
}
namespace platform::ui {
class DataGrid;
}

namespace orders::item {

QToolButton* botao(QWidget* pai, const char* nome, const char* texto, const char* dica = nullptr);
// A read-only grid on the dataset with these columns (field, caption).
platform::ui::DataGrid* grade(QWidget* pai, const char* nome, platform::data::Dataset* ds,
                              std::initializer_list<std::pair<const char*, const char*>> colunas);
// A Yes/No confirmation; true on Yes.
bool confirma(const QString& texto);

} // namespace orders::item
