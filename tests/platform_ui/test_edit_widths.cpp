// A date edit is as wide as any date it shows needs, under any font and style sheet: at its own size, a date
// written in the font's widest digits shows whole beside the calendar's button, in the room the style gives
// the text.
#include "UiTestSupport.h"
#include "platform/ui/DateEdit.h"
#include "support/WholeTexts.h"
#include <QFontMetricsF>
#include <QHBoxLayout>

using platform::ui::DateEdit;

namespace {

// "88/88/8888" in the font's widest digit.
QString widestDate(const QFont& font)
{
    const QFontMetricsF metrics(font);
    QChar widest = u'0';
    for (char16_t d = u'0'; d <= u'9'; ++d)
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest))
            widest = QChar(d);
    return QStringLiteral("88/88/8888").replace(u'8', widest);
}

} // namespace

TEST(EditWidths, ADateEditShowsAnyDateWholeAtItsOwnSizeUnderAnyFontAndStyleSheet)
{
    struct Caso {
        const char* sheet;
        int points; // 0: the application's font
    };
    for (const Caso& caso : {Caso{"", 0}, Caso{"", 15},
                             Caso{"QLineEdit { padding: 1px 10px; border: 3px solid gray; font-size: 12pt; }", 0}}) {
        QWidget janela;
        janela.setStyleSheet(QString::fromLatin1(caso.sheet));
        auto* linha = new QHBoxLayout(&janela);
        auto* data = new DateEdit(&janela);
        auto* minima = new DateEdit(&janela);
        linha->addWidget(data);
        linha->addWidget(minima);
        linha->addStretch();
        if (caso.points > 0) {
            QFont fonte = janela.font();
            fonte.setPointSize(caso.points);
            janela.setFont(fonte);
        }
        uitest::activate(janela);
        minima->setFixedWidth(minima->minimumSizeHint().width());
        uitest::settle();
        for (DateEdit* edit : {data, minima}) {
            edit->setText(widestDate(edit->font()));
            EXPECT_TRUE(screentest::editTextWhole(*edit)) << "style sheet \"" << caso.sheet << "\", " << caso.points
                                                          << " points, " << edit->width() << " px wide";
        }
    }
}
