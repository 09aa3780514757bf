#pragma once
// A row of columns (a title over a field) sized, each time the report is laid out, to what they print:
// every column as wide as its title and its widest value in the report's fonts. When they do not all fit
// the band's width, the wrapping columns (long texts) share what the others leave and a value longer than
// its column goes on onto further lines of its row, which grows; when even their longest words do not
// fit, or the long texts would take more than `maxLines` lines, the titles wrap too, and then the fonts get
// smaller, down to `minPointSize` and never below it. At that size every value may wrap at its words (a
// date and its time of day), and only when even then the words do not fit is a word broken: one wider
// than all the room its column can get while the others keep theirs whole, the widest first, so that a
// short word (a plate, a code) is broken only when the band cannot hold such words at all. A text is never
// cut and no column leaves the band.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform::report {

class Band;
class DataField;
class Label;
class Report;
class ReportItem;

class ColumnFit {
public:
    explicit ColumnFit(Report& report);
    ColumnFit(const ColumnFit&) = delete;
    ColumnFit& operator=(const ColumnFit&) = delete;

    double left = 0; // of the first column, from the band's left edge
    double gap = 0;  // between a column and the next
    double minPointSize = 7;
    // The lines a long text may take at a size before a smaller one is tried.
    int maxLines = 3;

    // Left to right. The items keep the fonts, tops and heights they have now as their design; the
    // titles are at the bottom of their band, which grows when they wrap.
    void addColumn(Label& title, DataField& field, bool wraps);
    // A printable under a column (a total, its caption) takes the column's left and width; its text
    // (a total's over all the rows) counts among the column's values, and it never wraps.
    void addFollower(ReportItem& item, int column);

    // Reads the report's rows and sets places, widths, fonts and wrapping; the report runs it as it
    // prepares its pages.
    void fit();

private:
    struct Design {
        ReportItem* item = nullptr;
        Band* band = nullptr;
        QFont font;
        QRectF geometry;
        bool wordWrap = false;
        bool stretch = false;
    };
    struct Column {
        Design title;
        Design field;
        bool wraps = false;
        std::vector<Design> followers;
        // Of the last reading of the rows, at the design size: the texts that may be the widest at any size.
        QString titleText;
        QStringList widestValues;
        QStringList widestWords; // of the values
        QStringList followerTexts;
    };
    struct Widths {
        double titleLine = 0, titleWord = 0, value = 0, valueWord = 0, follower = 0;
    };
    struct BandHeight {
        Band* band;
        double height;
    };

    void collectTexts(double scale);
    std::vector<Widths> measure(double scale) const;
    // Widths that fit in `room` at `scale`, with the titles on one line (level 0) or wrapped (level 1),
    // every value wrapped at its words (2) or words broken (3), and the values in no more than `lines`
    // lines; none when they do not fit.
    std::optional<std::vector<double>> share(const std::vector<Widths>& w, double scale, int level, int lines,
                                             double room) const;
    bool fitsIn(const Column& c, double scale, int level, int lines, double width) const;
    // The least widths at which only the words wider than all the room their columns can get are broken.
    std::optional<std::vector<double>> wordsWithin(const std::vector<Widths>& w, double room) const;
    void apply(double scale, int level, const std::vector<double>& widths);
    void restore();
    void keepBandHeight(Design& d);

    Report& report_;
    std::vector<Column> columns_;
    std::vector<BandHeight> bandHeights_;
};

} // namespace platform::report
