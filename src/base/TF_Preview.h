#pragma once
// The module's report viewer: one report, page buttons, a page box that also scrolls the page with the
// keyboard, a zoom list and printing. The caller creates it, calls Execute with the report and releases it.
#include "base/ScreenForm.h"
#include "platform/ui/FormInstance.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QStatusBar;
class QToolButton;
class TNumEdit;

namespace platform::report {
class PagePreview;
class Report;
} // namespace platform::report

class TF_Preview : public base::ScreenForm {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner = nullptr);

    platform::report::PagePreview* ppViewer1 = nullptr;
    QWidget* ToolBar1 = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Primeira = nullptr;
    QToolButton* B_Anterior = nullptr;
    QToolButton* B_Proxima = nullptr;
    QToolButton* B_Ultima = nullptr;
    QLabel* Label1 = nullptr; // "Paginação"
    TNumEdit* NumEdit1 = nullptr;
    QLabel* Label2 = nullptr; // "Zoom"
    QComboBox* AdrockComboBox1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* L_Status = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* IrParaPagina1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* Sair1 = nullptr;

    // The report has been sent to the viewer since the window was shown.
    bool Executed = false;

    // Binds the report to the viewer and shows the window modally.
    void Execute(platform::report::Report& Report);

    static QStringList zoomEntries();

    void FormShow() override;
    virtual void B_SairClick();
    virtual void B_ImprimeClick();
    virtual void AdrockComboBox1Change();
    virtual void NumEdit1Enter();
    virtual void NumEdit1Exit();
    // True when the key moved the view (and is consumed).
    virtual bool NumEdit1KeyDown(int Key, Qt::KeyboardModifiers Shift);
    void ppViewer1PageChange(int page);
    void ppViewer1StatusChange(const QString& status);

private:
    void createComponents();
    void createLayout();
    void vaiParaPaginaDaCaixa();

    platform::report::Report* report_ = nullptr;
};

extern platform::ui::FormInstance<TF_Preview> F_Preview;
