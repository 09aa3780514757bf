#pragma once
// The number typed in one of the editor's code edits.
#include "platform/data/FormatFloat.h"
#include "platform/ui/DBEdit.h"

#include <exception>

namespace orders::editor {

// An error names the text when it is not a number.
inline double numeroDe(platform::ui::DBEdit* edit)
{
    return platform::data::parseFloat(edit->text().trimmed());
}

// The same, 0 when the text is not a number.
inline double numeroOuZero(platform::ui::DBEdit* edit)
{
    try {
        return numeroDe(edit);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace orders::editor
