#pragma once
// The walk to the order editor, two modal levels under the manifest register: the first manifest of the
// register, its tab "&Carga", "Detalhes do Pedido" on the current order.
#include <QString>

class MainWindow;

// Without a file the walk leaves the editor open for the user. With one, the modal runs are answered by a
// script that walks the same way, saves a picture of the editor and quits (exit code 1 when nothing could
// be saved).
void openOrderEditor(MainWindow& window, const QString& screenshotFile);
