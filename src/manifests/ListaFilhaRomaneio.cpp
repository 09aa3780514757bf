/*
 * Gives the child lists of a manifest a common tab layout, a way to reload for another manifest,
 * and a write that commits at once.
 */
#include "manifests/ListaFilhaRomaneio.h"

#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace manifests::lista {

BotoesLaterais montaAba(QWidget* aba, QWidget* grade, const char* adiciona, const char* exclui)
{
    const auto botao = [aba](const char* nome, const char* texto) {
        auto* b = new QToolButton(aba);
        b->setObjectName(platform::lit(nome));
        b->setText(platform::lit(texto));
        b->setToolTip(platform::lit(texto));
        return b;
    };
    const BotoesLaterais botoes{botao(adiciona, "Adicionar"), botao(exclui, "Excluir")};
    // Installs itself on the tab, which must not have a layout yet, as a Qt widget takes only one.
    auto* linha = new QHBoxLayout(aba);
    linha->addWidget(grade, 1);
    auto* lado = new QVBoxLayout;
    lado->addWidget(botoes.adiciona);
    lado->addWidget(botoes.exclui);
    lado->addStretch(1);
    linha->addLayout(lado);
    return botoes;
}

void reabre(platform::data::Query& lista, const QVariant& romaneio)
{
    lista.close();
    // Set while the list is closed, so that the reopening runs with the new manifest.
    lista.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
    lista.open();
}

void escreve(platform::data::Query& lista)
{
    platform::data::TransactionScope tx(*lista.session());
    lista.applyUpdates();
    tx.commit();
    // Comes last, so an exception while writing or committing keeps it from being reached.
    lista.commitUpdates();
}

} // namespace manifests::lista
