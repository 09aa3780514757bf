#pragma once
// Qt's file dialog sizes its detail columns for English texts and short numbers, then takes back whatever
// widths the user's last dialog left in Qt's settings; the module's dates, sizes and titles are longer.
class QFileDialog;

namespace platform::ui {

// From now on, whenever the dialog shows, reads a folder or is resized, its size, type and date columns
// take the width of their titles and values in the list's own font and style, the name column what is left
// of the list, and the side panel widens to its entries. Once per dialog; later calls do nothing.
void fitFileDialogColumns(QFileDialog& dialog);

} // namespace platform::ui
