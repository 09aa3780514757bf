/*
 * Builds a small window that pairs four coloured squares with the manifest states they stand for.
 * The constructor creates the widgets before laying them out, because the layout step takes the
 * pointers the first step stored in the members.
 */
#include "manifests/TF_Romaneio_Legenda.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_Romaneio_Legenda> F_Romaneio_Legenda;

namespace {

// The colour goes in as the palette's Window role, which a child label paints only with
// autoFillBackground on; without it the square would not show.
QLabel* quadrado(QWidget* owner, const QString& name, const QColor& cor)
{
    auto* q = new QLabel(owner);
    q->setObjectName(name);
    q->setFixedSize(16, 16);
    q->setAutoFillBackground(true);
    QPalette pal = q->palette();
    pal.setColor(QPalette::Window, cor);
    q->setPalette(pal);
    return q;
}

QLabel* rotulo(QWidget* owner, const QString& name, const QString& texto)
{
    auto* l = new QLabel(texto, owner);
    l->setObjectName(name);
    return l;
}

} // namespace

TF_Romaneio_Legenda::TF_Romaneio_Legenda(QWidget* owner) : TF_Single_Form(owner)
{
    createComponents();
    createLayout();
}

void TF_Romaneio_Legenda::createComponents()
{
    setObjectName(QStringLiteral("F_Romaneio_Legenda"));
    setWindowTitle(QStringLiteral("Legenda"));
    Shape1 = quadrado(this, QStringLiteral("Shape1"), QColor(Qt::blue));
    // Qt::green would be the much brighter 0, 255, 0.
    Shape2 = quadrado(this, QStringLiteral("Shape2"), QColor(0, 128, 0));
    Shape3 = quadrado(this, QStringLiteral("Shape3"), QColor(Qt::black));
    Shape4 = quadrado(this, QStringLiteral("Shape4"), QColor(Qt::red));
    Label1 = rotulo(this, QStringLiteral("Label1"), QStringLiteral("Em Montagem"));
    Label2 = rotulo(this, QStringLiteral("Label2"), QStringLiteral("Liberado para Faturamento"));
    Label3 = rotulo(this, QStringLiteral("Label3"), QStringLiteral("Faturado"));
    Label4 = rotulo(this, QStringLiteral("Label4"), QStringLiteral("Cancelado"));
}

void TF_Romaneio_Legenda::createLayout()
{
    auto* grade = new QGridLayout;
    grade->setContentsMargins(12, 8, 12, 8);
    // The order of the pairs is the order on screen: the first pair goes to grid row 0. The
    // stretch added below the grid takes the spare height.
    QLabel* const pares[][2] = {{Shape1, Label1}, {Shape2, Label2}, {Shape3, Label3}, {Shape4, Label4}};
    int linha = 0;
    for (const auto& par : pares) {
        grade->addWidget(par[0], linha, 0);
        grade->addWidget(par[1], linha, 1);
        ++linha;
    }
    FormLayout->addLayout(grade);
    FormLayout->addStretch(1);
}
