#pragma once
// The print pack's own preview window: prepared pages with page buttons, a page box, a zoom list,
// print and save. The caller shows it (modally through the dialog service) and supplies what print
// and save do, so the window itself asks nothing of the user.
#include "platform/report/PagePreview.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPrinter;
class QLabel;
class QSpinBox;
class QToolButton;

namespace platform::report {

class Report;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    void setPages(std::vector<QPicture> pages);
    PagePreview* view() const { return view_; }

    // Buttons shown only when their action is set.
    void setPrintAction(std::function<void()> action);
    void setSaveAction(std::function<void()> action);

    // Shows a report: its title, its pages, and the print and save buttons. Print runs the print dialog and
    // prints on a printer that setUpPrinter may prepare first; save writes a PDF file chosen in the save
    // dialog. Errors of either go to the error handler and leave the window open.
    void setReport(Report& report, std::function<void(QPrinter&)> setUpPrinter = {});

    // Zoom list entries, in order: page width, whole page, then percentages.
    static QStringList zoomEntries();
    void selectZoom(int index);

    QToolButton* B_Primeira;
    QToolButton* B_Anterior;
    QToolButton* B_Proxima;
    QToolButton* B_Ultima;
    QToolButton* B_Imprime;
    QToolButton* B_Salva;
    QToolButton* B_Sair;
    QSpinBox* E_Pagina;
    QComboBox* C_Zoom;
    QLabel* L_Status;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildComponents();
    void buildLayout();
    void syncPage(int page);

    PagePreview* view_;
    std::function<void()> print_;
    std::function<void()> save_;
};

} // namespace platform::report
