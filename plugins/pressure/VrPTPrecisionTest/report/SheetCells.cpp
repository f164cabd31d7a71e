/*
 * Fills named cells of one worksheet in a workbook template, and reads a worksheet back as texts,
 * sizes and merged ranges for display. Filling opens the package, locates the sheet, edits its XML
 * through a writer that keeps a sorted index of rows and cells beside the DOM tree, then saves the
 * package. Reading takes the same way in, but turns the sheet's XML into a view with the help of
 * the workbook's shared strings and styles. Both paths share the numbering of rows and cells, so a
 * sheet whose numbering is refused can be neither filled nor shown. Output arguments are assigned
 * only after the last step has succeeded, so a failed fill leaves the caller's bytes as they were.
 */
#include "SheetCells.h"

#include "SheetLocation.h"
#include "SheetRows.h"
#include "WorkbookPackage.h"
#include "XmlNodes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

XERCES_CPP_NAMESPACE_USE

namespace report {

namespace {

using namespace xml;

const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// Characters that XML 1.0 cannot carry are left out.
QString XmlSafe(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            out.append(c);
    return out;
}

// Column letters have no zero digit, so 1 is taken off before each division. For 28, 27 % 26 = 1
// gives B and 27 / 26 = 1 gives A in front of it, so the name is AB. A column of zero or less
// gives an empty name.
QString ColumnName(int column)
{
    QString out;
    for (; column > 0; column = (column - 1) / 26)
        out.prepend(QChar(u'A' + (column - 1) % 26));
    return out;
}

// The order used by the binary searches below, for rows and cells alike; they find the right place
// only while the lists stay sorted by number.
bool ByNumber(const Numbered& n, int number)
{
    return n.number < number;
}

// Writes cells into a sheet's cell table. Its rows and their cells are numbered once, so each
// write costs the logarithm of the table, not the table.
class SheetWriter {
public:
    // A null data_ marks the writer as unusable, either because the sheet has no cell table or
    // because its numbering was refused. Check Ok() before Write, since making a row dereferences
    // data_.
    explicit SheetWriter(DOMDocument& doc) : doc_(doc)
    {
        DOMElement* root = doc.getDocumentElement();
        // The root's namespace and prefix are taken over for new elements. In a template that
        // writes its elements as x:row, an element made without the prefix's namespace would not
        // count as part of the sheet.
        ns_ = Q(root->getNamespaceURI());
        prefix_ = root->getPrefix() ? Q(root->getPrefix()) + QLatin1Char(':') : QString();
        data_ = Child(root, QStringLiteral("sheetData"));
        auto rows = data_ ? NumberedRows(data_) : std::nullopt;
        if (!rows) {
            data_ = nullptr;
            return;
        }
        rows_ = std::move(*rows);
        // Every row's cells are numbered, so that a template is refused for a damaged row even
        // where the report writes nothing.
        for (const Numbered& row : rows_) {
            auto cells = NumberedCells(row.element);
            if (!cells) {
                data_ = nullptr;
                return;
            }
            cells_.emplace(row.element, std::move(*cells));
        }
    }
    bool Ok() const { return data_ != nullptr; }

    // BadCell for a name that is no cell.
    FillResult Write(const QString& name, const CellValue& value)
    {
        const auto at = CellPosition(name);
        if (!at)
            return FillResult::BadCell;
        // The position holds the column first and the row second. The row must exist before the
        // cell can be looked up or made in it.
        DOMElement* cell = CellAt(RowAt(at->second), at->first, at->second);
        // An old formula, value or inline string would compete with the new content, so all are
        // removed, repeated ones too. The cell's other attributes stay, among them its style, so a
        // filled number keeps the template's format. A removed node belongs to the caller, hence
        // the release.
        for (const char* child : {"f", "v", "is"})
            while (DOMElement* old = Child(cell, QString::fromLatin1(child)))
                cell->removeChild(old)->release();
        // A cell without a type is numeric. A type left from the template, such as s, would make
        // the new number be read as an index into the shared strings.
        cell->removeAttribute(X(QStringLiteral("t")));
        switch (value.kind) {
        case CellValue::Kind::Text: {
            // The text is stored inside the cell, so the workbook's shared strings need no change
            // and their indexes stay valid for the other cells.
            cell->setAttribute(X(QStringLiteral("t")), X(QStringLiteral("inlineStr")));
            DOMElement* is = Element("is");
            DOMElement* t = Element("t");
            // Without this attribute a reader may drop spaces at the start or end of the text.
            t->setAttributeNS(X(kXmlNamespace), X(QStringLiteral("xml:space")), X(QStringLiteral("preserve")));
            t->appendChild(doc_.createTextNode(X(XmlSafe(value.text))));
            is->appendChild(t);
            cell->appendChild(is);
            break;
        }
        case CellValue::Kind::Integer:
            AppendValue(cell, QString::number(value.integer));
            break;
        case CellValue::Kind::Real:
            if (std::isfinite(value.real)) {
                AppendValue(cell, QString::fromLatin1(RealText(value.real)));
            } else {
                // No number can stand for it: the cell shows the spreadsheet's number error.
                cell->setAttribute(X(QStringLiteral("t")), X(QStringLiteral("e")));
                AppendValue(cell, QStringLiteral("#NUM!"));
            }
            break;
        }
        return FillResult::Filled;
    }

private:
    DOMElement* Element(const char* local)
    {
        return doc_.createElementNS(X(ns_), X(prefix_ + QString::fromLatin1(local)));
    }
    void AppendValue(DOMElement* cell, const QString& text)
    {
        DOMElement* v = Element("v");
        v->appendChild(doc_.createTextNode(X(text)));
        cell->appendChild(v);
    }
    // The row element of a row number, made where rows stay in order when missing.
    DOMElement* RowAt(int number)
    {
        // Finds the first row whose number is not below the wanted one. With rows 2 and 5, asking
        // for 4 stops at 5, and the new row goes before it.
        const auto next = std::lower_bound(rows_.begin(), rows_.end(), number, ByNumber);
        if (next != rows_.end() && next->number == number)
            return next->element;
        DOMElement* made = Element("row");
        made->setAttribute(X(QStringLiteral("r")), X(QString::number(number)));
        // A null reference node appends at the end. The tree is changed before the list because
        // inserting into the vector makes next invalid.
        data_->insertBefore(made, next != rows_.end() ? next->element : nullptr);
        rows_.insert(next, {number, made});
        cells_[made];
        return made;
    }
    // The cell of a column in a row, made where cells stay in order when missing.
    DOMElement* CellAt(DOMElement* row, int column, int rowNumber)
    {
        // A row made by RowAt has an empty list here, so its first cell takes the same path as one
        // added to a row of the template.
        std::vector<Numbered>& cells = cells_[row];
        const auto next = std::lower_bound(cells.begin(), cells.end(), column, ByNumber);
        if (next != cells.end() && next->number == column)
            return next->element;
        DOMElement* made = Element("c");
        made->setAttribute(X(QStringLiteral("r")), X(ColumnName(column) + QString::number(rowNumber)));
        // Cells come before any extension list of the row.
        row->insertBefore(made, next != cells.end() ? next->element : Child(row, QStringLiteral("extLst")));
        cells.insert(next, {column, made});
        return made;
    }

    // Held by reference, so the writer must not outlive the document it edits.
    DOMDocument& doc_;
    QString ns_;
    QString prefix_;
    DOMElement* data_ = nullptr;
    // Sorted by number and kept in step with the row elements under data_; a row added to one must
    // be added to the other.
    std::vector<Numbered> rows_;
    // Each row's cells, sorted by column and keyed by the row element itself, so adding rows does
    // not disturb the entries already there.
    std::unordered_map<DOMElement*, std::vector<Numbered>> cells_;
};

// The texts of a shared-strings part in order; none when it cannot be read.
std::optional<QStringList> SharedStrings(const QByteArray& bytes)
{
    QStringList out;
    const bool parsed = SafeXmlParser::Parse(bytes, QStringLiteral("sharedStrings"), [&](const DOMDocument& doc) {
        for (DOMElement* si : Children(doc.getDocumentElement(), QStringLiteral("si"))) {
            // Plain text, or the runs of rich text; phonetic hints are not shown.
            QString text;
            if (DOMElement* t = Child(si, QStringLiteral("t")))
                text = Text(t);
            for (DOMElement* r : Children(si, QStringLiteral("r")))
                text += Text(Child(r, QStringLiteral("t")));
            // An entry without text is still added. Cells refer to these texts by position, so
            // leaving one out would shift all that follow.
            out << text;
        }
    });
    return parsed ? std::optional<QStringList>(out) : std::nullopt;
}

// A related part's bytes when the workbook names one that is there; none when it names none or
// one that is missing, and false when it is there but cannot be read.
bool RelatedBytes(const WorkbookPackage& pkg, const QString& workbookPart, const QString& typeSuffix,
                  std::optional<QByteArray>& bytes)
{
    const QString part = RelatedPart(pkg, workbookPart, typeSuffix);
    bytes.reset();
    if (part.isEmpty() || !pkg.Has(part))
        return true;
    bytes = pkg.Part(part);
    return bytes.has_value();
}

// A width or height attribute as a positive number within what a spreadsheet program allows.
std::optional<double> Measure(const DOMElement* e, const char* name, double most)
{
    bool ok = false;
    const double value = Attr(e, name).toDouble(&ok);
    // A value that is not a number, zero, negative or too large gives none. Both comparisons fail
    // for NaN or one does for infinity, so neither gets through.
    return ok && value > 0.0 && value <= most ? std::optional<double>(value) : std::nullopt;
}

// The two corners may come in any order. C5:A2 gives rows 2 to 5 and columns 1 to 3, stored as
// first row, first column, last row, last column. A single cell name without a colon is no range.
std::optional<CellRange> RangeOf(const QString& ref)
{
    const QStringList corners = ref.split(QLatin1Char(':'));
    if (corners.size() != 2)
        return std::nullopt;
    const auto first = CellPosition(corners[0]);
    const auto last = CellPosition(corners[1]);
    if (!first || !last)
        return std::nullopt;
    return CellRange{std::min(first->second, last->second), std::min(first->first, last->first),
                     std::max(first->second, last->second), std::max(first->first, last->first)};
}

struct WorkbookTexts {
    QStringList shared;
    QList<CellStyle> styles;
};

// The workbook's shared strings and styles; none when either is there but cannot be read.
std::optional<WorkbookTexts> ReadWorkbookTexts(const WorkbookPackage& pkg, const QString& workbookPart)
{
    std::optional<QByteArray> sharedBytes;
    std::optional<QByteArray> stylesBytes;
    if (!RelatedBytes(pkg, workbookPart, QStringLiteral("/sharedStrings"), sharedBytes)
        || !RelatedBytes(pkg, workbookPart, QStringLiteral("/styles"), stylesBytes))
        return std::nullopt;
    // A missing part counts as an empty list, since a workbook may do without it; only a part that
    // is present and unreadable makes the whole result none.
    const auto shared = sharedBytes ? SharedStrings(*sharedBytes) : std::optional<QStringList>(QStringList());
    const auto styles = stylesBytes ? ReadStyles(*stylesBytes) : std::optional<QList<CellStyle>>(QList<CellStyle>());
    if (!shared || !styles)
        return std::nullopt;
    return WorkbookTexts{*shared, *styles};
}

// What one cell shows, as the cell's type and number format make it.
ShownCell ShowCell(const DOMElement* c, const QStringList& shared, const QList<CellStyle>& styles)
{
    ShownCell shown;
    // A cell without a style uses the first one, index 0.
    shown.style = IntAttr(c, "s").value_or(0);
    const QString type = Attr(c, "t");
    const QString v = Text(Child(c, QStringLiteral("v")));
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = v.toInt(&ok);
        // The stored value is an index here, not the text itself. One that is no number or lies
        // outside the list shows as empty instead of failing the sheet.
        shown.text = ok && index >= 0 && index < shared.size() ? shared[index] : QString();
    } else if (type == QLatin1String("inlineStr")) {
        shown.text = Text(Child(c, QStringLiteral("is")));
    } else if (type == QLatin1String("b")) {
        shown.text = v == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (type.isEmpty() || type == QLatin1String("n")) {
        // A number shows as its cell's format fixes it, else as it is stored.
        const int decimals = shown.style >= 0 && shown.style < styles.size() ? styles[shown.style].decimals : -1;
        bool ok = false;
        const double number = v.toDouble(&ok);
        shown.number = ok;
        shown.text = ok && decimals >= 0 ? QString::number(number, 'f', decimals) : v;
    } else {
        shown.text = v;
    }
    return shown;
}

} // namespace

// Gives the column and then the row, both counted from 1. For AB12, A gives 1, B gives 1 * 26 + 2
// = 28, and the rest is read as row 12. Only capitals count as letters, and at most three are
// taken, which also keeps the sum far from overflowing. A name with no letters or nothing after
// them is refused.
std::optional<QPair<int, int>> CellPosition(const QString& name)
{
    int i = 0;
    int column = 0;
    while (i < name.size() && name[i] >= u'A' && name[i] <= u'Z' && i < 3)
        column = column * 26 + (name[i++].unicode() - u'A' + 1);
    if (column == 0 || column > kMaxColumns || i == name.size())
        return std::nullopt;
    const auto row = RowNumber(name.mid(i));
    if (!row)
        return std::nullopt;
    return QPair<int, int>(column, *row);
}

// Gives the shortest digits that read back as the same float, so 0.1f is written as 0.1 and not
// with the extra digits of its double value. Whole numbers get a decimal part: 20 becomes 20.0.
// Texts with an exponent are left alone, as are inf and nan.
QByteArray RealText(float value)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    QByteArray text(buf, int(r.ptr - buf));
    if (!text.contains('.') && !text.contains('e') && !text.contains('E') && std::isfinite(value))
        text += ".0";
    return text;
}

// Works on all cells or none: the first cell that fails ends the run, and nothing is handed out.
// Cells are written in list order, so when a name occurs twice the later value stands.
FillResult FillSheetXml(const QByteArray& sheetXml, const CellList& cells, QByteArray& written)
{
    FillResult result = FillResult::Filled;
    QByteArray out;
    const bool parsed = SafeXmlParser::ParseForEdit(sheetXml, QStringLiteral("sheet"), [&](DOMDocument& doc) {
        SheetWriter writer(doc);
        if (!writer.Ok()) {
            result = FillResult::NoSheet;
            return;
        }
        for (const auto& [name, value] : cells) {
            result = writer.Write(name, value);
            if (result != FillResult::Filled)
                return;
        }
        out = SafeXmlParser::Serialize(doc);
    });
    // Tested before the result, which still says Filled when the XML could not be parsed and the
    // callback never set it.
    if (!parsed)
        return FillResult::NoSheet;
    if (result != FillResult::Filled)
        return result;
    if (out.isEmpty())
        return FillResult::NotAWorkbook;
    written = out;
    return FillResult::Filled;
}

FillResult FillSheet(const QByteArray& templateBytes, const QString& sheetName, const CellList& cells,
                     QByteArray& report)
{
    WorkbookPackage pkg;
    if (!pkg.Open(templateBytes))
        return FillResult::NotAWorkbook;
    const auto at = LocateSheet(pkg, sheetName);
    if (!at)
        return FillResult::NoSheet;
    // A report that its preview could not read is not written.
    if (!DeclareOrdinaryWorkbook(pkg, at->workbookPart) || !ReadWorkbookTexts(pkg, at->workbookPart))
        return FillResult::NotAWorkbook;
    const auto sheet = pkg.Part(at->sheetPart);
    if (!sheet)
        return FillResult::NotAWorkbook;
    QByteArray written;
    const FillResult result = FillSheetXml(*sheet, cells, written);
    if (result != FillResult::Filled)
        return result;
    // Only the sheet's own part is exchanged here, and only in the opened package; the template
    // bytes passed in stay unchanged.
    pkg.Replace(at->sheetPart, written);
    const auto saved = pkg.Save();
    if (!saved)
        return FillResult::NotAWorkbook;
    report = *saved;
    return FillResult::Filled;
}

std::optional<SheetView> ReadSheetXml(const QByteArray& sheetXml, const QStringList& shared,
                                      const QList<CellStyle>& styles)
{
    SheetView view;
    view.styles = styles;
    bool damaged = false;
    const bool parsed = SafeXmlParser::Parse(sheetXml, QStringLiteral("sheet"), [&](const DOMDocument& doc) {
        const DOMElement* root = doc.getDocumentElement();
        if (const DOMElement* format = Child(root, QStringLiteral("sheetFormatPr"))) {
            // The width falls back in steps: the stated default, else the base width plus 0.43,
            // else 8 + 0.43 = 8.43. A base width of 10 thus gives 10.43.
            view.defaultColumnWidth = Measure(format, "defaultColWidth", 255.0)
                                          .value_or(Measure(format, "baseColWidth", 255.0).value_or(8.0) + 0.43);
            view.defaultRowHeight = Measure(format, "defaultRowHeight", 409.0).value_or(view.defaultRowHeight);
        }
        if (const DOMElement* cols = Child(root, QStringLiteral("cols"))) {
            for (const DOMElement* col : Children(cols, QStringLiteral("col"))) {
                const auto width = Measure(col, "width", 255.0);
                const int first = std::max(IntAttr(col, "min").value_or(0), 1);
                // One entry may cover a long run of columns, so its end is cut at the last column
                // shown to keep the map small. A missing end counts as 0 and, like a missing
                // width, leaves the loop without a pass.
                const int last = std::min(IntAttr(col, "max").value_or(0), kMaxShownColumns);
                for (int c = first; width && c <= last; ++c)
                    view.columnWidths[c] = *width;
            }
        }
        const DOMElement* data = Child(root, QStringLiteral("sheetData"));
        const auto rows = data ? NumberedRows(data) : std::optional<std::vector<Numbered>>();
        if (!rows) {
            // A sheet without a cell table is shown as empty, with the sizes read so far, while a
            // table whose rows cannot be numbered fails the read. Filling is stricter and refuses
            // both.
            damaged = data != nullptr;
            return;
        }
        for (const Numbered& row : *rows) {
            if (const auto height = Measure(row.element, "ht", 409.0))
                view.rowHeights[row.number] = *height;
            const auto cells = NumberedCells(row.element);
            if (!cells) {
                damaged = true;
                return;
            }
            for (const Numbered& c : *cells) {
                ShownCell shown = ShowCell(c.element, shared, styles);
                // An empty cell is kept if it names a style, because its look may matter;
                // otherwise it is skipped and does not widen the extent of the view.
                if (shown.text.isEmpty() && !HasAttr(c.element, "s"))
                    continue;
                view.cells.insert({row.number, c.number}, std::move(shown));
                view.rows = std::max(view.rows, row.number);
                view.columns = std::max(view.columns, c.number);
            }
        }
        if (const DOMElement* merges = Child(root, QStringLiteral("mergeCells")))
            for (const DOMElement* merge : Children(merges, QStringLiteral("mergeCell")))
                if (const auto range = RangeOf(Attr(merge, "ref")))
                    view.merged << *range;
    });
    if (!parsed || damaged)
        return std::nullopt;
    return view;
}

// Any step that fails gives none, without telling which. The shared strings and styles are read
// from the same package as the sheet, because the cells' indexes mean something only together with
// them.
std::optional<SheetView> ReadSheet(const QByteArray& workbookBytes, const QString& sheetName)
{
    WorkbookPackage pkg;
    if (!pkg.Open(workbookBytes))
        return std::nullopt;
    const auto at = LocateSheet(pkg, sheetName);
    if (!at)
        return std::nullopt;
    const auto sheet = pkg.Part(at->sheetPart);
    if (!sheet)
        return std::nullopt;
    const auto texts = ReadWorkbookTexts(pkg, at->workbookPart);
    if (!texts)
        return std::nullopt;
    return ReadSheetXml(*sheet, texts->shared, texts->styles);
}

} // namespace report
