/*
 * Writes spreadsheets through libxlsxwriter and turns its error codes into XlsxError. The workbook
 * owns the library handle, the sheets and three shared formats; each sheet keeps a reference back
 * to the workbook to reach those formats. Cells and widths go to the library as they are set, and
 * closing the workbook produces the file and frees the handle with its worksheets and formats. All
 * writing must therefore come before close(), and a sheet must not outlive its workbook.
 */
#include "platform/export/XlsxWorkbook.h"

#include <QFile>

#include <xlsxwriter.h>

namespace platform::exporting {

namespace {

// Takes the date and time as the value holds them, with no time zone conversion. Milliseconds
// become a fraction of the seconds: 5 s and 250 ms give 5.25.
lxw_datetime toLxw(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

} // namespace

// The position in the message counts from 0, so cell A1 is reported as (0, 0). Taking a plain int
// keeps the library's error type out of the header.
void XlsxSheet::check(int error, int row, int column) const
{
    if (error != LXW_NO_ERROR)
        throw XlsxError(QStringLiteral("Erro ao gravar a célula (%1, %2) da planilha: %3")
                            .arg(row)
                            .arg(column)
                            .arg(QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error))))
                            .toStdString());
}

void XlsxSheet::writeText(int row, int column, const QString& text)
{
    if (text.isEmpty())
        return;
    check(worksheet_write_string(sheet_, row, lxw_col_t(column), text.toUtf8().constData(), nullptr), row, column);
}

void XlsxSheet::writeNumber(int row, int column, double value)
{
    check(worksheet_write_number(sheet_, row, lxw_col_t(column), value, nullptr), row, column);
}

void XlsxSheet::writeInteger(int row, int column, qint64 value)
{
    // Excel keeps numbers as doubles; integers up to 2^53 are exact.
    check(worksheet_write_number(sheet_, row, lxw_col_t(column), double(value), nullptr), row, column);
}

void XlsxSheet::writeDateTime(int row, int column, const QDateTime& value)
{
    // An invalid date-time leaves the cell empty and is no error.
    if (!value.isValid())
        return;
    lxw_datetime dt = toLxw(value);
    check(worksheet_write_datetime(sheet_, row, lxw_col_t(column), &dt, book_.dateTime_), row, column);
}

void XlsxSheet::writeDate(int row, int column, const QDate& value)
{
    if (!value.isValid())
        return;
    // Midnight fills the time part, which the date format does not show.
    lxw_datetime dt = toLxw(QDateTime(value, QTime(0, 0)));
    check(worksheet_write_datetime(sheet_, row, lxw_col_t(column), &dt, book_.date_), row, column);
}

// Picks the writer by the type the variant holds. A monostate matches no branch, so that cell
// stays empty.
void XlsxSheet::writeCell(int row, int column, const CellValue& value)
{
    if (const auto* number = std::get_if<double>(&value))
        writeNumber(row, column, *number);
    else if (const auto* integer = std::get_if<qint64>(&value))
        writeInteger(row, column, *integer);
    else if (const auto* dateTime = std::get_if<QDateTime>(&value))
        writeDateTime(row, column, *dateTime);
    else if (const auto* text = std::get_if<QString>(&value))
        writeText(row, column, *text);
}

void XlsxSheet::writeHeaderRow(int row, const QStringList& titles)
{
    for (int column = 0; column < titles.size(); ++column)
        check(worksheet_write_string(sheet_, row, lxw_col_t(column), titles[column].toUtf8().constData(), book_.bold_),
              row, column);
}

void XlsxSheet::setColumnWidth(int column, double characters)
{
    // The library is asked first, so a refused width throws before it is recorded. A width belongs
    // to no row, hence the 0 in the error position.
    check(worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), characters, nullptr), 0, column);
    // Columns skipped on the way are filled with 0, which reads as not set: setting column 3 first
    // makes four entries, three of them 0.
    if (int(widths_.size()) <= column)
        widths_.resize(column + 1, 0.0);
    widths_[column] = characters;
}

// A column without a width counts as 0, so the first positive width is taken whatever it is.
// Calling this for each cell's text length leaves the column at the largest one.
void XlsxSheet::widenColumn(int column, double characters)
{
    if (columnWidth(column) < characters)
        setColumnWidth(column, characters);
}

double XlsxSheet::columnWidth(int column) const { return column < int(widths_.size()) ? widths_[column] : 0.0; }

XlsxWorkbook::XlsxWorkbook(const QString& path) : path_(path)
{
    book_ = workbook_new(QFile::encodeName(path).constData());
    if (!book_)
        throw XlsxError(QStringLiteral("Não foi possível criar a planilha %1.").arg(path).toStdString());
    // The formats belong to the library's workbook and are freed with it, so nothing here releases
    // them.
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
    dateTime_ = workbook_add_format(book_);
    format_set_num_format(dateTime_, "dd/mm/yyyy hh:mm:ss");
    date_ = workbook_add_format(book_);
    format_set_num_format(date_, "dd/mm/yyyy");
}

XlsxWorkbook::~XlsxWorkbook()
{
    if (book_)
        workbook_close(book_);
}

XlsxSheet& XlsxWorkbook::addSheet(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    if (workbook_validate_sheet_name(book_, utf8.constData()) != LXW_NO_ERROR)
        throw XlsxError(QStringLiteral("Nome de planilha inválido: %1").arg(name).toStdString());
    lxw_worksheet* sheet = workbook_add_worksheet(book_, utf8.constData());
    if (!sheet)
        throw XlsxError(QStringLiteral("Não foi possível criar a planilha %1.").arg(name).toStdString());
    // Held by pointer so that the reference returned stays valid when the vector grows with later
    // sheets.
    sheets_.push_back(std::unique_ptr<XlsxSheet>(new XlsxSheet(*this, sheet)));
    return *sheets_.back();
}

void XlsxWorkbook::close()
{
    if (!book_)
        return;
    if (sheets_.empty())
        addSheet(QStringLiteral("Planilha1")); // an xlsx needs one sheet
    const lxw_error error = workbook_close(book_);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared before the
    // throw. Otherwise the destructor would close it a second time.
    book_ = nullptr;
    if (error != LXW_NO_ERROR)
        throw XlsxError(QStringLiteral("Erro ao gravar a planilha %1: %2")
                            .arg(path_, QString::fromUtf8(lxw_strerror(error)))
                            .toStdString());
}

} // namespace platform::exporting
