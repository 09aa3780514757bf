/*
 * Builds a query window by adding a separator and four buttons to the bar it inherits. Each click
 * goes through a guarded lambda to a virtual handler, so a descendant overrides the handler and
 * connects nothing itself. The find handler here only takes the focus away, and a title click is
 * passed on to the shared sort routine.
 */
#include "base/TF_Consult_Form5.h"

#include "base/OrdenacaoSql.h"
#include "platform/data/Field.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QPrinter>
#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    createComponents();
    createLayout();
}

// QPrinter is not a QObject and has no parent to delete it, so the window has to.
TF_Consult_Form5::~TF_Consult_Form5() { delete PrintDialog1; }

void TF_Consult_Form5::createComponents()
{
    using platform::ui::connectGuarded;
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    ToolButton1 = base::addSeparator(Bar, QStringLiteral("ToolButton1"));
    B_Localiza = base::addToolButton(Bar, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                     QStringLiteral("Localiza um registro"), 70, 26);
    b_detalhe = base::addToolButton(Bar, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                    QStringLiteral("Exibir detalhes do item selecionado"), 70, 26);
    b_imprime = base::addToolButton(Bar, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir os dados da consulta"), 70, 26);
    b_grafico = base::addToolButton(Bar, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                    QStringLiteral("Exibir o gráfico da consulta"), 70, 26);
    // Hidden but still connected below, so a descendant with a chart only has to show it.
    b_grafico->hide();
    PrintDialog1 = new QPrinter;
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(b_detalhe, &QToolButton::clicked, this, [this] { b_detalheClick(); });
    connectGuarded(b_imprime, &QToolButton::clicked, this, [this] { b_imprimeClick(); });
    connectGuarded(b_grafico, &QToolButton::clicked, this, [this] { b_graficoClick(); });
}

// Adds to the current flags, because setting the hint alone would drop the inherited ones.
void TF_Consult_Form5::createLayout() { setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint); }

void TF_Consult_Form5::B_LocalizaClick() { platform::ui::clearActiveControl(this); }

void TF_Consult_Form5::CliqueTitulo(platform::data::Field* Column)
{
    // Column is used unchecked: it must be a real field that belongs to a dataset.
    base::OrdenaConsultaPorMarcador(Column->dataset(), Column->fieldName(), QString(), false);
}
