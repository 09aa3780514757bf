// Every screen of the gallery opened the way a user reaches it has the cursor where the screen puts it: the
// field its show names, else its first field that takes input (never a tool bar's button or a page's tab).
// What is typed there lands there: a key typed into a text field changes it (and is taken back), Space in a
// check box ticks it.
#include "Gallery.h"
#include "SharedStage.h"
#include "Stage.h"
#include "GallerySteps.h"

#include "support/ScreenTestKit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

struct Foco {
    const char* control; // the focused control, or the nearest named panel it lies in; empty: none
    bool typing = true;  // the control takes typing (false: the screen opens read-only)
};

// The control each screen opens with, by the gallery's name of the screen.
const std::map<std::string, Foco>& esperados()
{
    static const std::map<std::string, Foco> table{
        {"TF_Romaneio", {"combo_empresas"}},
        {"TF_Romaneio_Legenda", {""}}, // colours and labels only
        {"TF_Romaneio_Detalhe", {"DBDateEdit1"}},
        {"TF_Romaneio_Detalhe_Anexo", {"edtArquivo", false}}, // the file is chosen with its button
        {"TF_InformaMotivoCancelamento", {"DBLKMotivo"}},
        {"TF_VisualizaMotivoCancelamentoPedido", {""}}, // the reason, read only
        {"TF_Login_Romaneio", {"EDT_Senha"}},
        {"TF_InformarMotivoRemocaoPedido", {"DBLKMotivo"}},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio", {"View_Disponiveis"}}, // the filter run on showing
        {"TF_Romaneio_Detalhe_Ordem_Carregamento", {"cxgOrdemCarregamento"}},
        {"TF_Romaneio_Detalhe_Itens_Pedido", {"DBGrid1"}},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado", {"DBGrid1"}},
        // The agent's edit is disabled for an order that exists: the next field takes the cursor.
        {"TF_DigitacaoPedidoDetalhe-romaneio", {"DBEdit3", false}},
        {"TF_Romaneio_Detalhe_Transbordo", {"DBEditTransportadora"}},
        {"TF_Romaneio_Detalhe_Pedido_Transbordo", {"view_NotasFiscaisAutorizadas"}}, // the invoice mode
        {"TF_RomaneioArquivoExpedicao", {"rgOpcoes"}},
        {"TF_FiltroGlobal", {"ListFieldWhere"}},
        {"PreviewWindow-listagem", {"PagePreview"}},
        {"TF_PesquisaGlobal", {"Word_Search"}},
        {"TF_Preview", {"NumEdit1"}},
        {"TF_RomaneioDetalheMonitoramento", {"edtProtocolo"}},
        {"TF_DigitacaoPedido", {"ComboEmpresa"}},
        {"TF_DigitacaoPedidoConsultaSaldo", {"grdSaldo"}},
        {"TF_FiltroGlobal2", {"DBCtrlGrid1"}},
        {"TF_DigitacaoPedidoCancelamento", {"cmbMotivo"}},
        {"TF_DigitacaoPedidoMover", {"ComboEmpresa"}},
        {"TF_DigitacaoPedidoParametroRelatorio", {"RadioGroup1"}},
        {"TF_Preview-pedidos", {"NumEdit1"}},
        {"PreviewWindow-matricial", {"PagePreview"}},
        {"TF_PesquisaGlobal5", {"Word_Search"}},
        {"TF_DigitacaoPedidoDetalhe", {"DBEdit3"}},
        {"TF_DigitacaoPedidoDetalhesRedeLojas", {"cxGridRedesLojas"}},
        {"TF_DigitacaoPedidoDetalheDistribuicaoFilho", {"cxGridEntregas"}},
        {"TF_DigitacaoPedidoCorteProduto", {"nedtQtdeCortar"}},
        {"TF_DigitacaoPedidoListaCortesProdutos", {"rdgTipoFiltro"}},
        {"TF_HistoricoTransacaoPagamento", {"cxGridTransacaoDBTV"}},
        // The customer comes from the order: its code is disabled, the limit is the first field.
        {"TF_Solicita_Alteracao_Limite_Credito_Detalhe", {"DBE_LimiteSolicitado"}},
        {"TF_Erro", {"SpeedButton1"}},
        // The release of an order's item: representative to product disabled, "Liberar Rede" is the first.
        {"TF_LiberacaoPrecoDetalhe", {"ckhLiberarRede"}},
        {"TF_DigitacaoPedidoDetalheProduto", {"DBEdit2"}}, // an item that exists: its quantity
        {"TF_DigitacaoPedidoDetalheProduto-campanha", {"DBEdit2"}},
        {"TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", {"edtDataInicial"}},
        {"TF_DigitacaoPedidoDetalheReservaCaixa", {"edtPesquisa"}},
        {"TF_DigitacaoPedidoDetalheReservaPallet", {"edtPesquisa"}},
        {"TF_LiberacaoPreco", {"DBLookupComboBox1"}},
        {"TF_LiberacaoPrecoProduto", {"dblEmpresa"}},
        {"TF_LiberacaoPrecoProdutoPadrao", {"DBGrid1"}},
        {"TF_Solicita_Alteracao_Limite_Credito", {"edtCliente"}},
        {"TF_AdicionaPedidoRomaneioCarregamento", {"DBGrid1"}},
        {"TF_DigitacaoPedidoSelecionaRomaneio", {"NumEdit1"}},
        {"TF_Login_Confirmacao", {"Usuario"}},
        {"TF_ExpedicaoNovoConsultaClienteSefaz", {"redtResultado"}},
        {"TF_AdicionaPedidoRomaneio", {"DBGrid1"}},
        {"TF_MotivoSintegra", {"Memo1"}},
        {"TF_ExpedicaoLogin", {"Senha"}},
        {"TF_ProcessarContabilizacaoInconsistencia", {"cxGrid1"}},
        {"TF_DigitacaoPedidoDetalheProdutoExportacao", {"edtNumeroRE"}},
        {"TF_PesquisaGlobal2", {"Word_Search"}},
        {"TF_PesquisaGlobal5Report", {"Word_Search"}},
        {"TF_RelatorioExportar", {"cxComboFormaExportar"}},
        {"TF_SEFAZ", {"CB_UF"}}, // the document shown read only; the state is chosen first
        {"TF_CEP", {"E_UF"}},
        {"PreviewWindow-boleto", {"PagePreview"}},
    };
    return table;
}

// Gallery entries that show a screen in a state reached by a further step (a page brought to the front, a
// search run), or the host's own screen: their opening is another entry's.
const std::set<std::string>& outrosEstados()
{
    static const std::set<std::string> names{
        "TF_Romaneio-planejamento",
        "TF_Romaneio_Detalhe-certificados",
        "TF_Romaneio_Detalhe-anexos",
        "TF_Romaneio_Detalhe-monitoramento",
        "TF_Romaneio_Detalhe-safetrace",
        "TF_DigitacaoPedidoDetalhe-distribuicao",
        "TF_DigitacaoPedidoDetalheProduto-criterios",
        "TF_DigitacaoPedidoDetalheProduto-exportacao",
        "TF_Fretes_CTRC", // the host's freight list
    };
    return names;
}

// The focused control's name, or that of the nearest named panel it lies in, or its class.
QString nomeDoFoco(QWidget* focused, QWidget& window)
{
    for (QWidget* w = focused; w && w != &window; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            return w->objectName();
    return focused ? QString::fromLatin1(focused->metaObject()->className()).section(QStringLiteral("::"), -1)
                   : QString();
}

// A key typed into the focused text field lands there; it is undone, so the screen leaves unchanged.
void escreveNoCampo(QWidget* focused)
{
    if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
        const QString antes = edit->text();
        if (!edit->inputMask().isEmpty()) {
            // A masked field (a date) writes over the digit under the cursor: another digit, then it again.
            const QString digito = antes.startsWith(u'1') ? QStringLiteral("2") : QStringLiteral("1");
            screentest::press(edit, Qt::Key_Home);
            screentest::type(edit, digito);
            EXPECT_NE(edit->text(), antes) << "a key typed into " << focused->objectName().toStdString();
            screentest::press(edit, Qt::Key_Home);
            screentest::type(edit, antes.left(1));
        } else {
            // Typed over a selected text (the field entered as by Tab) or after the text.
            const bool selecionado = edit->hasSelectedText();
            screentest::type(edit, QStringLiteral("2"));
            EXPECT_NE(edit->text(), antes) << "a key typed into " << focused->objectName().toStdString();
            // Taken back by keys that are the field's on every screen (a screen may give Ctrl+Z to its menu).
            screentest::press(edit, Qt::Key_Backspace);
            if (selecionado)
                screentest::type(edit, antes);
        }
        EXPECT_EQ(edit->text(), antes);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(focused)) {
        const QString antes = memo->toPlainText();
        screentest::type(memo, QStringLiteral("x"));
        EXPECT_EQ(memo->toPlainText().size(), antes.size() + 1);
        screentest::press(memo, Qt::Key_Backspace);
        EXPECT_EQ(memo->toPlainText(), antes);
    } else if (auto* box = qobject_cast<QCheckBox*>(focused)) {
        const bool antes = box->isChecked();
        screentest::press(box, Qt::Key_Space, QStringLiteral(" "));
        EXPECT_NE(box->isChecked(), antes);
        screentest::press(box, Qt::Key_Space, QStringLiteral(" "));
    }
}

class FirstFocus : public ::testing::TestWithParam<std::string> {};

std::vector<std::string> telas()
{
    std::vector<std::string> names;
    for (const gallery::Screen& s : gallery::screens())
        if (!outrosEstados().count(s.name.toStdString()))
            names.push_back(s.name.toStdString());
    return names;
}

} // namespace

TEST(FirstFocusTable, NamesEveryScreenOfTheGallery)
{
    for (const gallery::Screen& s : gallery::screens()) {
        const std::string name = s.name.toStdString();
        EXPECT_TRUE(esperados().count(name) || outrosEstados().count(name)) << name << " has no first focus here";
    }
}

TEST_P(FirstFocus, TheCursorIsWhereTheScreenPutsItAndTypingLandsThere)
{
    const auto esperado = esperados().find(GetParam());
    ASSERT_NE(esperado, esperados().end()) << GetParam();
    gallery::Screen screen;
    for (const gallery::Screen& s : gallery::screens())
        if (s.name.toStdString() == GetParam())
            screen = s;
    // The list's entry searches the last week after the opening (a search clears the active control): its
    // opening is the list shown alone.
    if (screen.name == QLatin1String("TF_DigitacaoPedido"))
        screen.steps = {gallery::steps::pedidos()};
    bool shown = false;
    const QString why = gallery::open(gallerytest::stage(), screen, [&](QWidget& w) {
        shown = true;
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused->window() != &w)
            focused = nullptr;
        EXPECT_EQ(nomeDoFoco(focused, w).toStdString(), esperado->second.control);
        if (!focused)
            return;
        const bool somenteLeitura =
            (qobject_cast<QLineEdit*>(focused) && qobject_cast<QLineEdit*>(focused)->isReadOnly())
            || (qobject_cast<QPlainTextEdit*>(focused) && qobject_cast<QPlainTextEdit*>(focused)->isReadOnly());
        EXPECT_EQ(somenteLeitura, !esperado->second.typing)
            << "whether " << esperado->second.control << " takes typing";
        if (esperado->second.typing)
            escreveNoCampo(focused);
    });
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    EXPECT_TRUE(shown);
    gallerytest::stage().restore();
}

INSTANTIATE_TEST_SUITE_P(Gallery, FirstFocus, ::testing::ValuesIn(telas()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return gallerytest::testName(info.param);
                         });
