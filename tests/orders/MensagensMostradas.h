#pragma once
// A dialog script for runs over many orders: each message box shown is kept and answered with the choice that
// changes nothing (No, else Cancel, else OK); a form shown modally runs what is set for it by its object name
// and closes (with none set it closes at once); what the script itself reports (a form that would not close)
// is kept as a message too.
#include "platform/ui/DialogScript.h"

#include <QDialog>
#include <QStringList>

#include <map>
#include <utility>

namespace otest {

class MensagensMostradas {
public:
    MensagensMostradas()
    {
        platform::ui::DialogScript::Responder r;
        r.message = [this](const platform::ui::ShownDialog& box, const QList<platform::ui::Answer>& botoes) {
            using platform::ui::Answer;
            vistas_ << box.text;
            return botoes.contains(Answer::No)       ? Answer::No
                   : botoes.contains(Answer::Cancel) ? Answer::Cancel
                                                     : Answer::Ok;
        };
        r.modal = [this](QDialog& form) {
            const auto it = formularios.find(form.objectName());
            return it == formularios.end() ? 0 : it->second(form);
        };
        script_.otherwise(r);
    }
    // The messages shown since the last call.
    QStringList tira() { return std::exchange(vistas_, {}); }
    void nota(const QString& problema) { vistas_ << problema; }

    std::map<QString, platform::ui::DialogScript::ModalRun> formularios;

private:
    QStringList vistas_;
    platform::ui::DialogScript script_{[this](const QString& m) { vistas_ << m; }};
};

} // namespace otest
