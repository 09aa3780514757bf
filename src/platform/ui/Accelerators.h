#pragma once
// Alt+letter with the original's rule: the first control of the window, in form order, whose accelerator is
// the letter and that is visible and enabled runs it. Qt does nothing useful when two controls share a letter
// (it only moves the focus, and a tool bar's button takes none), so where more than one control of the window
// has it this rule picks the first; a letter that one control alone has stays Qt's.
// Form order is the order the screen lays its controls out in (the order its design lists them: tool bar,
// then the body, each row left to right), a control's own controls right after it and a page control's tabs
// before its pages; controls that no layout places follow the placed ones in the order they were made. A
// window the form owns (a dialog) is not part of it.
// The controls with an accelerator, and what Alt+letter does to each, as Qt does for a lone one:
//   a button (push, tool, check, radio)    clicks it, as the mouse does (a check box toggles)
//   a label with a buddy                   focuses the buddy (and clicks it when it is a button)
//   a group box with a title               focuses its first control (a checkable one toggles)
//   a tab of a page control                brings its page to the front
// The key works with the cursor in an edit or a grid; the button clicks as for a lone accelerator, so what
// the field holds reaches the record as it does for a click.
namespace platform::ui {

// Installs the application event filter behind the rule (every form does; idempotent).
void installAccelerators();

} // namespace platform::ui
