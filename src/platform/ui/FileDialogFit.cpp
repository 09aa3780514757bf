#include "platform/ui/FileDialogFit.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace platform::ui {

namespace {

constexpr char kFitName[] = "moduleColumnFit";

class ColumnFit : public QObject {
public:
    explicit ColumnFit(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog)
    {
        setObjectName(QLatin1String(kFitName));
        // One fit for a burst of changes: a folder's rows arrive in batches.
        pending_.setSingleShot(true);
        pending_.setInterval(0);
        connect(&pending_, &QTimer::timeout, this, &ColumnFit::fit);
        dialog.installEventFilter(this);
        if (dialog.isVisible()) { // attached while it shows
            shownSize_ = dialog.size();
            watchWidgets();
            pending_.start();
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Qt builds the dialog's widgets and restores their saved widths before the first showing.
        if (o == &dialog_ && e->type() == QEvent::Show) {
            shownSize_ = dialog_.size();
            watchWidgets();
            pending_.start();
        } else if (o != &dialog_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
            pending_.start(); // the list resized, or shown in place of the icons' view
        }
        return false;
    }

private:
    void watchWidgets()
    {
        if (watching_)
            return;
        watching_ = true;
        if (auto* tree = dialog_.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            tree->installEventFilter(this);
            tree->viewport()->installEventFilter(this);
            // The title's menu shows and hides columns.
            for (QAction* column : tree->header()->actions())
                connect(column, &QAction::toggled, &pending_, qOverload<>(&QTimer::start));
        }
        if (auto* sidebar = dialog_.findChild<QListView*>(QStringLiteral("sidebar"))) {
            connect(sidebar->model(), &QAbstractItemModel::rowsInserted, &pending_, qOverload<>(&QTimer::start));
            connect(sidebar->model(), &QAbstractItemModel::dataChanged, &pending_, qOverload<>(&QTimer::start));
        }
        // The folder's rows, sizes and dates come from a thread after the dialog shows.
        if (auto* files = dialog_.findChild<QFileSystemModel*>()) {
            connect(files, &QFileSystemModel::directoryLoaded, &pending_, qOverload<>(&QTimer::start));
            connect(files, &QAbstractItemModel::rowsInserted, &pending_, qOverload<>(&QTimer::start));
            connect(files, &QAbstractItemModel::dataChanged, &pending_, qOverload<>(&QTimer::start));
            connect(files, &QAbstractItemModel::layoutChanged, &pending_, qOverload<>(&QTimer::start));
        }
        connect(&dialog_, &QFileDialog::directoryEntered, &pending_, qOverload<>(&QTimer::start));
    }

    void fit()
    {
        if (!dialog_.isVisible())
            return;
        fitSidebar();
        auto* tree = dialog_.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!tree || !tree->isVisibleTo(&dialog_))
            return;
        const int lacking = fitColumns(*tree);
        // Widened only as it opened: once its user has sized it, the list scrolls instead.
        if (lacking > 0 && dialog_.size() == shownSize_)
            widen(lacking);
    }

    // Wider by as much, as far as its screen allows, and kept on it.
    void widen(int by)
    {
        const QScreen* screen = dialog_.screen();
        if (!screen)
            return;
        const QRect room = screen->availableGeometry();
        const int frame = dialog_.frameGeometry().width() - dialog_.width();
        const int width = std::min(dialog_.width() + by, room.width() - frame);
        if (width <= dialog_.width())
            return;
        dialog_.resize(width, dialog_.height());
        if (dialog_.frameGeometry().right() > room.right())
            dialog_.move(std::max(room.left(), room.right() + 1 - dialog_.frameGeometry().width()), dialog_.y());
        shownSize_ = dialog_.size();
    }

    void fitSidebar()
    {
        auto* sidebar = dialog_.findChild<QListView*>(QStringLiteral("sidebar"));
        auto* splitter = dialog_.findChild<QSplitter*>(QStringLiteral("splitter"));
        if (!sidebar || !splitter || splitter->count() != 2 || splitter->indexOf(sidebar) != 0
            || !sidebar->isVisibleTo(&dialog_))
            return;
        const QScrollBar* bar = sidebar->verticalScrollBar();
        const int needs = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth()
                          + (bar->isVisibleTo(sidebar) ? bar->sizeHint().width() : 0);
        QList<int> sizes = splitter->sizes();
        if (sizes.at(0) >= needs)
            return; // a wider panel is the user's choice
        sizes[1] -= needs - sizes.at(0);
        sizes[0] = needs;
        splitter->setSizes(sizes);
    }

    // The other columns to their titles and values, the name to the rest of the list; gives the width the
    // list lacks to show its names whole too, those of up to some 32 characters (a longer one is cut at its
    // end, as Qt cuts it, rather than the dialog taking the screen).
    static int fitColumns(QTreeView& tree)
    {
        QHeaderView* header = tree.header();
        constexpr int kName = 0;
        int others = 0;
        for (int c = 0; c < header->count(); ++c) {
            if (c == kName || header->isSectionHidden(c))
                continue;
            tree.resizeColumnToContents(c);
            others += header->sectionSize(c);
        }
        const int room = tree.viewport()->width() - others;
        header->resizeSection(kName, std::max(room, header->sectionSizeHint(kName)));
        const int names = std::min(static_cast<const QAbstractItemView&>(tree).sizeHintForColumn(kName),
                                   32 * tree.fontMetrics().averageCharWidth());
        return std::max(header->sectionSizeHint(kName), names) - room;
    }

    QFileDialog& dialog_;
    QTimer pending_;
    QSize shownSize_;
    bool watching_ = false;
};

} // namespace

void fitFileDialogColumns(QFileDialog& dialog)
{
    if (!dialog.findChild<QObject*>(QLatin1String(kFitName), Qt::FindDirectChildrenOnly))
        new ColumnFit(dialog);
}

} // namespace platform::ui
