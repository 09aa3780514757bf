#pragma once
// Small control helpers of the order editor: no rule, only how its controls are set.
// QWidget first: the colours' header names it only in passing.
#include <QCheckBox>
#include <QWidget>

#include "platform/ui/Colors.h"

#include <functional>

namespace orders::editor {

// Ticks a box as the original's Checked := does: its click handler runs when the state changes.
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

} // namespace orders::editor
