#include "Screenshot.h"

#include "platform/ui/DialogScript.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSettleMs = 700;

QWidget* frontWindow(QWidget* mainWindow)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* active = QApplication::activeWindow();
    if (active && active != mainWindow)
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != mainWindow && w->isVisible() && w->isWindow() && !(w->windowFlags() & Qt::Popup))
            return w;
    return nullptr;
}

QMessageBox::Icon iconOf(platform::ui::MsgKind kind)
{
    switch (kind) {
    case platform::ui::MsgKind::Information: return QMessageBox::Information;
    case platform::ui::MsgKind::Warning: return QMessageBox::Warning;
    case platform::ui::MsgKind::Error: return QMessageBox::Critical;
    case platform::ui::MsgKind::Confirmation:
    case platform::ui::MsgKind::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The message boxes of this run are answered by the script (no modal loop may block the run); the last one
// is drawn again for the picture.
std::unique_ptr<QMessageBox> replicaOfLastBox(const platform::ui::DialogScript& script)
{
    for (auto it = script.shown().crbegin(); it != script.shown().crend(); ++it) {
        if (it->type != platform::ui::DialogType::Message)
            continue;
        auto box = std::make_unique<QMessageBox>(iconOf(it->kind), it->caption,
                                                 platform::ui::displayText(it->text), QMessageBox::Ok);
        box->show();
        return box;
    }
    return nullptr;
}

} // namespace

void scheduleScreenshot(const QString& file, QWidget* mainWindow)
{
    auto script = std::make_shared<platform::ui::DialogScript>([](const QString& message) {
        std::fprintf(stderr, "Answered with the safe choice: %s\n", qPrintable(message));
    });
    QTimer::singleShot(kSettleMs, qApp, [file, mainWindow, script]() mutable {
        std::unique_ptr<QMessageBox> replica;
        QWidget* target = frontWindow(mainWindow);
        if (!target && (replica = replicaOfLastBox(*script)))
            target = replica.get();
        if (!target) {
            std::fprintf(stderr, "No screen opened; saving the main window instead.\n");
            target = mainWindow;
        }
        const bool saved = target->grab().save(file);
        if (!saved)
            std::fprintf(stderr, "Cannot save the screenshot to %s\n", qPrintable(file));
        else
            std::fprintf(stderr, "Screenshot of \"%s\" saved to %s\n", qPrintable(target->windowTitle()),
                         qPrintable(file));
        replica.reset();
        script.reset();
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
