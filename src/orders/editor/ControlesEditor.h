#pragma once
// Small control helpers of the order editor: no rule, only how its controls are set.
// QWidget first: the colours' header names it only in passing.
#include <QCheckBox>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringView>
#include <QWidget>

#include "platform/ui/Colors.h"

#include <functional>
#include <utility>

namespace orders::editor {

// Ticks a box as a user's click does: its click handler runs when the state changes.
inline void marca(QCheckBox* box, bool marcado, const std::function<void()>& clique)
{
    if (box->isChecked() == marcado)
        return;
    box->setChecked(marcado);
    clique();
}

// An edit and its search button enabled together, the edit coloured as the original shows a locked one.
inline void editavel(QWidget* edit, QWidget* botao, bool sim)
{
    edit->setEnabled(sim);
    botao->setEnabled(sim);
    platform::ui::setControlColor(edit, sim ? platform::ui::clWindow() : platform::ui::clMenu());
}

// The order's situation text takes the colour of its situation; an unknown one keeps the colour it has.
inline void corSituacaoPedido(QWidget* rotulo, const QString& situacao)
{
    using platform::ui::delphiColor;
    static const std::pair<const char16_t*, QColor> cores[] = {
        {u"Pendente", delphiColor(0xFF901E)},     {u"Incompleto", QColor(255, 0, 0)},
        {u"Em Expedição", delphiColor(0x71B33C)}, {u"Expedido", QColor(0, 128, 0)},
        {u"Aprovado", QColor(0, 0, 255)},         {u"Cancelado", delphiColor(0x8C008C)},
        {u"Faturado", QColor(128, 128, 128)},     {u"Reprovado", delphiColor(0x286FFF)},
    };
    for (const auto& [texto, cor] : cores) {
        if (situacao != QStringView(texto))
            continue;
        QPalette p = rotulo->palette();
        p.setColor(QPalette::WindowText, cor);
        rotulo->setPalette(p);
        return;
    }
}

} // namespace orders::editor
