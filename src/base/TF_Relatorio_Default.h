#pragma once
// The base report layout of printed lists: A4 portrait, margins 10 mm, design units of screen pixels
// (96 per inch); a page header with the company logo, the title and a rule; a page footer with the
// product's name, the date and time of printing and the page number, under a rule.
#include "platform/report/Report.h"

#include <QObject>

namespace platform::report {
class ImageItem;
class Label;
class LineItem;
class SystemVariable;
} // namespace platform::report

class TF_Relatorio_Default : public QObject {
    Q_OBJECT
public:
    TF_Relatorio_Default();
    ~TF_Relatorio_Default() override;

    platform::report::Report QuickRep1;
    platform::report::Band* PageHeaderBand1 = nullptr;
    platform::report::Band* PageFooterBand1 = nullptr;
    platform::report::ImageItem* QRImage1 = nullptr; // the logo
    platform::report::Label* QRLabel1 = nullptr;     // the title
    platform::report::LineItem* QRShape1 = nullptr;  // the header rule
    platform::report::LineItem* QRShape2 = nullptr;  // the footer rule
    platform::report::Label* QRLabel4 = nullptr;
    platform::report::Label* QRLabel5 = nullptr;
    platform::report::SystemVariable* QRSysData1 = nullptr;
    platform::report::Label* QRLabel6 = nullptr;
    platform::report::SystemVariable* QRSysData2 = nullptr;

    // The logo has been taken from the company once for this report.
    bool logoCarregado() const { return logoCarregado_; }

protected:
    // The newer layout also names the report and loads the logo before its page header prints.
    explicit TF_Relatorio_Default(bool layoutNovo);
    void QuickRep1BeforePrint();
    void PageHeaderBand1BeforePrint();

private:
    void createComponents(bool layoutNovo);
    void CarregaLogotipo();

    bool logoCarregado_ = false;
};
