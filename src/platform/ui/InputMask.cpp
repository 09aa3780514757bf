/*
 * Works out which positions of a QLineEdit mask take typing, and turns a field's edit mask into
 * Qt's notation. layoutOf() splits a Qt mask into input positions and literals, and maskInput()
 * and toFirstMaskPosition() read that list against the text on display or the cursor.
 * inputMaskOf() makes the Qt mask from the field's, and nothing is kept between calls.
 */
#include "platform/ui/InputMask.h"
#include <QLineEdit>
#include <QList>

namespace platform::ui {

namespace {

// The positions of a Qt input mask ("99:99;_"): true where the user types, false at a literal; and its blank.
struct MaskLayout {
    // One entry per character on display, so meta characters and the escape sign have none.
    QList<bool> input;
    QChar blank = u' ';
};

bool isQtInputChar(QChar c) { return QStringView(u"AaNnXx90Dd#HhBb").contains(c); }
bool isQtMetaChar(QChar c) { return QStringView(u"<>!{}[]").contains(c); }

// For "99:99;_" the list is true, true, false, true, true and the blank is an underscore; without
// a second section the blank stays a space, as in Qt.
MaskLayout layoutOf(const QString& inputMask)
{
    MaskLayout layout;
    const qsizetype semicolon = inputMask.indexOf(u';');
    if (semicolon >= 0 && semicolon + 1 < inputMask.size())
        layout.blank = inputMask.at(semicolon + 1);
    const QStringView body = QStringView(inputMask).left(semicolon < 0 ? inputMask.size() : semicolon);
    bool escaped = false;
    for (const QChar c : body) {
        if (escaped) {
            layout.input << false;
            escaped = false;
        } else if (c == u'\\') {
            escaped = true;
        } else if (!isQtMetaChar(c)) {
            layout.input << isQtInputChar(c);
        }
    }
    return layout;
}

} // namespace

QString maskInput(const QLineEdit& edit)
{
    if (edit.inputMask().isEmpty())
        return edit.text();
    const MaskLayout layout = layoutOf(edit.inputMask());
    const QString shown = edit.displayText();
    QString typed;
    // A typed character equal to the blank can't be told from an empty position and is dropped.
    for (qsizetype i = 0; i < shown.size() && i < layout.input.size(); ++i)
        if (layout.input[i] && shown[i] != layout.blank)
            typed += shown[i];
    return typed;
}

bool maskIsBlank(const QLineEdit& edit) { return !edit.inputMask().isEmpty() && maskInput(edit).isEmpty(); }

void toFirstMaskPosition(QLineEdit& edit)
{
    const QList<bool> input = layoutOf(edit.inputMask()).input;
    const qsizetype first = input.indexOf(true);
    edit.setCursorPosition(first < 0 ? 0 : int(first));
}

QString inputMaskOf(const QString& editMask)
{
    const QStringList sections = editMask.split(u';');
    const QString& body = sections.first();
    QString mask;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        switch (c.unicode()) {
        case u'!': continue; // leading blanks of a value shown: nothing to type
        case u'L': mask += u'A'; continue;
        case u'l': mask += u'a'; continue;
        case u'A': mask += u'N'; continue;
        case u'a': mask += u'n'; continue;
        case u'C': mask += u'X'; continue;
        case u'c': mask += u'x'; continue;
        // Qt's 9 demands a digit and its 0 leaves it optional, the reverse of the field's
        // notation, so the two change places.
        case u'0': mask += u'9'; continue;
        case u'9': mask += u'0'; continue;
        case u'#': mask += u'#'; continue;
        case u'>': mask += u'>'; continue;
        case u'<':
            if (i + 1 < body.size() && body.at(i + 1) == u'>') {
                mask += u'!';
                ++i;
            } else {
                mask += u'<';
            }
            continue;
        case u'_': mask += u' '; continue;
        default: break;
        }
        QChar literal = c;
        if (c == u'\\' && i + 1 < body.size())
            literal = body.at(++i);
        // A literal that Qt would read as a mask character needs a backslash: a plain H becomes
        // \H.
        if (isQtInputChar(literal) || isQtMetaChar(literal) || literal == u'\\')
            mask += u'\\';
        mask += literal;
    }
    if (mask.isEmpty())
        return {};
    const QChar blank = sections.size() > 2 && !sections.at(2).isEmpty() ? sections.at(2).at(0) : QChar(u'_');
    return mask + u';' + blank;
}

// A mask without a second section, or with an empty one, counts as keeping them.
bool editMaskKeepsLiterals(const QString& editMask)
{
    const QStringList sections = editMask.split(u';');
    return sections.size() < 2 || sections.at(1) != u"0";
}

} // namespace platform::ui
