#pragma once
// What the detail's child lists share (certificates, attachments): the tab with its grid and two side
// buttons, reading the list again for the manifest, and writing each change at once.
#include <QVariant>

class QToolButton;
class QWidget;

namespace platform::data {
class Query;
}

namespace manifests::lista {

struct BotoesLaterais {
    QToolButton* adiciona;
    QToolButton* exclui;
};

// Lays the tab out: the grid filling it, the add and delete buttons beside it (named and captioned).
BotoesLaterais montaAba(QWidget* aba, QWidget* grade, const char* adiciona, const char* exclui);

// The list of the manifest, read again.
void reabre(platform::data::Query& lista, const QVariant& romaneio);

// The list's pending change written and committed now, apart from the header's save.
void escreve(platform::data::Query& lista);

} // namespace manifests::lista
