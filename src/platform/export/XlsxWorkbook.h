#pragma once
// An .xlsx file written through libxlsxwriter: named sheets, typed cells, column widths.
// Rows and columns count from 0. Nothing reaches the disk before close().
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/export/CellTyping.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace platform::exporting {

class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XlsxWorkbook;

class XlsxSheet {
public:
    void writeText(int row, int column, const QString& text); // an empty text leaves the cell empty
    void writeNumber(int row, int column, double value);
    void writeInteger(int row, int column, qint64 value);
    void writeDateTime(int row, int column, const QDateTime& value); // shown dd/mm/yyyy hh:mm:ss
    void writeDate(int row, int column, const QDate& value);         // shown dd/mm/yyyy
    void writeCell(int row, int column, const CellValue& value);
    // The texts in bold, one column each from column 0.
    void writeHeaderRow(int row, const QStringList& titles);

    void setColumnWidth(int column, double characters);
    // Sets the width only when the column is narrower than that.
    void widenColumn(int column, double characters);
    double columnWidth(int column) const; // 0 until set

private:
    friend class XlsxWorkbook;
    XlsxSheet(XlsxWorkbook& book, lxw_worksheet* sheet) : book_(book), sheet_(sheet) {}
    void check(int error, int row, int column) const;

    XlsxWorkbook& book_;
    lxw_worksheet* sheet_;
    std::vector<double> widths_;
};

class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString& path);
    ~XlsxWorkbook(); // closes when close() was not called; errors are lost there, so call close()
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Throws XlsxError for a name Excel refuses (longer than 31 characters, "[]:*?/\", repeated).
    XlsxSheet& addSheet(const QString& name);
    // Writes the file, replacing an older one. Throws XlsxError with libxlsxwriter's reason.
    void close();

private:
    friend class XlsxSheet;
    QString path_;
    lxw_workbook* book_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    lxw_format* date_ = nullptr;
    std::vector<std::unique_ptr<XlsxSheet>> sheets_;
};

} // namespace platform::exporting
