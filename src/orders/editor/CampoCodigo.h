#pragma once
// The header's and the tabs' rows of a code edit, its search button and its description.
#include "platform/Lit.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace orders::editor {

// A grid of such rows on painel: the captions in the first column, the descriptions taking the rest.
inline QGridLayout* gradeCodigos(QWidget* painel)
{
    auto* g = new QGridLayout(painel);
    g->setContentsMargins(4, 1, 4, 1);
    g->setVerticalSpacing(2);
    g->setColumnMinimumWidth(0, 120);
    g->setColumnStretch(3, 1);
    return g;
}

// One row: the caption, the code edit, its search button and its description (either may be null).
inline void linhaCodigo(QGridLayout* g, int row, const char* titulo, QWidget* edit, QWidget* botao, QWidget* descricao)
{
    auto* rotulo = new QLabel(platform::lit(titulo), g->parentWidget());
    g->addWidget(rotulo, row, 0);
    g->addWidget(edit, row, 1);
    edit->setFixedWidth(80);
    if (botao) {
        botao->setFixedSize(24, 22);
        g->addWidget(botao, row, 2);
    }
    if (descricao)
        g->addWidget(descricao, row, 3);
}

} // namespace orders::editor
