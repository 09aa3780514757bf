#pragma once
// Whether a text shows whole where a control draws it: laid out in the font it is drawn in, to the pixel it
// reaches, inside the room the control's style gives it, so that a check holds on any machine's fonts and
// under a style sheet. Each check says, when it fails, what needs how much room and has how much.
#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace screentest {

// The protected ways Qt fills a control's style option, reached through member pointers (virtual, so that a
// control's own override runs).
struct LineEditOption : QLineEdit {
    static QStyleOptionFrame of(const QLineEdit& edit)
    {
        QStyleOptionFrame option;
        (edit.*&LineEditOption::initStyleOption)(&option);
        return option;
    }
};

struct HeaderOption : QHeaderView {
    static QStyleOptionHeader of(const QHeaderView& header, int section)
    {
        QStyleOptionHeader option;
        option.initFrom(&header);
        const QRect rect(header.sectionViewportPosition(section), 0, header.sectionSize(section), header.height());
        option.rect = rect;
        (header.*&HeaderOption::initStyleOptionForIndex)(&option, section);
        option.rect = rect;
        return option;
    }
};

struct ItemOption : QStyledItemDelegate {
    static QStyleOptionViewItem of(const QAbstractItemView& view, const QModelIndex& index)
    {
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.widget = &view;
        auto* delegate = static_cast<const QStyledItemDelegate*>(view.itemDelegateForIndex(index));
        (delegate->*&ItemOption::initStyleOption)(&option, index);
        option.rect = view.visualRect(index);
        return option;
    }
};

// The text laid out in the font, to the pixel it reaches: a style cuts a text a fraction of a pixel too wide.
inline int exactWidth(const QFont& font, const QString& text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

inline ::testing::AssertionResult textFits(const QString& what, const QString& text, int needs, int has)
{
    if (needs <= has)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what.toStdString() << " \""
                                         << QString(text).replace(u'\n', u' ').toStdString() << "\" needs " << needs
                                         << " px, has " << has;
}

// The edit's text unscrolled: its contents within the style's frame, less its text margins, the buttons of
// its actions (each with a quarter of its icon's size beside it, as the edit lays them out) and the edit's
// own two pixels on each side; the text needs its width and the cursor's pixel (as QLineEdit counts them).
inline ::testing::AssertionResult editTextWhole(const QLineEdit& edit)
{
    const QStyleOptionFrame option = LineEditOption::of(edit);
    QRect room =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).marginsRemoved(edit.textMargins());
    const int gap = edit.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &edit) / 4;
    for (const QToolButton* button : edit.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (button->isVisibleTo(&edit))
            room.setWidth(room.width() - button->width() - gap);
    const QString text = edit.displayText();
    return textFits(QStringLiteral("edit ") + edit.objectName(), text,
                    text.isEmpty() ? 0 : QFontMetrics(edit.font()).horizontalAdvance(text) + 1, room.width() - 4);
}

// The section's title whole: the text the header draws is the title, and its widest line fits the style's
// label room in the font it may be drawn in (bold while its column takes part in the selection).
inline ::testing::AssertionResult titleWhole(const QHeaderView& header, int section)
{
    const QString title = header.model()->headerData(section, header.orientation()).toString();
    if (title.isEmpty() || header.isSectionHidden(section))
        return ::testing::AssertionSuccess();
    const QStyleOptionHeader option = HeaderOption::of(header, section);
    QFont font = header.font();
    font.setBold(header.highlightSections() || (option.state & QStyle::State_On));
    int needs = 0;
    for (const QString& line : title.split(u'\n'))
        needs = std::max(needs, exactWidth(font, line));
    const int has = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
    if (option.text != title)
        return ::testing::AssertionFailure()
               << "title \"" << QString(title).replace(u'\n', u' ').toStdString() << "\" shown as \""
               << QString(option.text).replace(u'\n', u' ').toStdString() << "\"";
    return textFits(QStringLiteral("title"), title, needs, has);
}

// A cell's text within the room the style gives the view's item text, less the style's text margins.
inline ::testing::AssertionResult itemTextWhole(const QAbstractItemView& view, const QModelIndex& index)
{
    const QString text = index.data().toString();
    if (text.isEmpty())
        return ::testing::AssertionSuccess();
    const QStyleOptionViewItem option = ItemOption::of(view, index);
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int has = view.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &view).width() - 2 * margin;
    return textFits(QStringLiteral("cell (%1, %2)").arg(index.row()).arg(index.column()), text,
                    exactWidth(option.font, text), has);
}

} // namespace screentest
