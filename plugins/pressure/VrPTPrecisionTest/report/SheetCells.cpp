#include "SheetCells.h"

#include "WorkbookPackage.h"

#include "base/SafeXmlParser.h"

#include <xercesc/dom/DOM.hpp>

#include <QRegularExpression>

#include <charconv>
#include <cmath>

XERCES_CPP_NAMESPACE_USE

namespace report {

namespace {

const QString kOfficeDocument = QStringLiteral("/officeDocument");
const QString kWorkbookType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
const QString kTemplateType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml");
const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// QString as xerces text; both are UTF-16.
class X {
public:
    explicit X(const QString& s) : s_(s) {}
    operator const XMLCh*() const { return reinterpret_cast<const XMLCh*>(s_.utf16()); }

private:
    QString s_;
};

QString Q(const XMLCh* s)
{
    return SafeXmlParser::ToQString(s);
}

QString Local(const DOMNode* n)
{
    return n->getLocalName() ? Q(n->getLocalName()) : Q(n->getNodeName());
}

QString Attr(const DOMElement* e, const char* name)
{
    return Q(e->getAttribute(X(QString::fromLatin1(name))));
}

QList<DOMElement*> Children(const DOMNode* parent, const QString& local)
{
    QList<DOMElement*> out;
    for (DOMNode* n = parent->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == DOMNode::ELEMENT_NODE && Local(n) == local)
            out << static_cast<DOMElement*>(n);
    return out;
}

DOMElement* Child(const DOMNode* parent, const QString& local)
{
    const auto all = Children(parent, local);
    return all.isEmpty() ? nullptr : all.first();
}

// Every text below a node, in document order.
QString Text(const DOMNode* n)
{
    return n ? Q(n->getTextContent()) : QString();
}

QString Directory(const QString& part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship target resolved against the folder of its source part.
QString Resolve(const QString& sourceDir, const QString& target)
{
    QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : sourceDir + target;
    QStringList out;
    for (const QString& piece : path.split(QLatin1Char('/'))) {
        if (piece == QLatin1String(".."))
            out.isEmpty() ? void() : out.removeLast();
        else if (!piece.isEmpty() && piece != QLatin1String("."))
            out << piece;
    }
    return out.join(QLatin1Char('/'));
}

QString RelsOf(const QString& part)
{
    return Directory(part) + QStringLiteral("_rels/") + part.mid(Directory(part).size()) + QStringLiteral(".rels");
}

// Target of the relationship with the id, or of the first whose type ends so.
QString RelationshipTarget(const WorkbookPackage& pkg, const QString& relsPart, const QString& id,
                           const QString& typeSuffix)
{
    const auto bytes = pkg.Part(relsPart);
    if (!bytes)
        return {};
    QString target;
    SafeXmlParser::Parse(*bytes, relsPart, [&](const DOMDocument& doc) {
        for (DOMElement* rel : Children(doc.getDocumentElement(), QStringLiteral("Relationship"))) {
            const bool match = id.isEmpty() ? Attr(rel, "Type").endsWith(typeSuffix) : Attr(rel, "Id") == id;
            if (match && Attr(rel, "TargetMode") != QLatin1String("External")) {
                target = Attr(rel, "Target");
                return;
            }
        }
    });
    return target;
}

struct Located {
    QString workbookPart;
    QString sheetPart;
};

std::optional<Located> LocateSheet(const WorkbookPackage& pkg, const QString& sheetName)
{
    const QString main = RelationshipTarget(pkg, QStringLiteral("_rels/.rels"), {}, kOfficeDocument);
    if (main.isEmpty())
        return std::nullopt;
    Located at;
    at.workbookPart = Resolve({}, main);
    const auto workbook = pkg.Part(at.workbookPart);
    if (!workbook)
        return std::nullopt;
    QString id;
    SafeXmlParser::Parse(*workbook, at.workbookPart, [&](const DOMDocument& doc) {
        const DOMElement* sheets = Child(doc.getDocumentElement(), QStringLiteral("sheets"));
        if (!sheets)
            return;
        for (DOMElement* sheet : Children(sheets, QStringLiteral("sheet"))) {
            if (Attr(sheet, "name").compare(sheetName, Qt::CaseInsensitive) != 0)
                continue;
            // The relationship id lives in the relationships namespace, whatever its prefix.
            for (XMLSize_t i = 0; i < sheet->getAttributes()->getLength(); ++i) {
                const DOMNode* a = sheet->getAttributes()->item(i);
                if (Local(a) == QLatin1String("id") && a->getNamespaceURI())
                    id = Q(a->getNodeValue());
            }
            return;
        }
    });
    if (id.isEmpty())
        return std::nullopt;
    const QString target = RelationshipTarget(pkg, RelsOf(at.workbookPart), id, {});
    if (target.isEmpty())
        return std::nullopt;
    at.sheetPart = Resolve(Directory(at.workbookPart), target);
    if (!pkg.Has(at.sheetPart))
        return std::nullopt;
    return at;
}

// The workbook's content type, made that of an ordinary workbook. False when the workbook part is
// not declared as an ordinary or template workbook (a macro-enabled one, for instance).
bool DeclareOrdinaryWorkbook(WorkbookPackage& pkg, const QString& workbookPart)
{
    const QString typesPart = QStringLiteral("[Content_Types].xml");
    const auto bytes = pkg.Part(typesPart);
    if (!bytes)
        return false;
    bool ok = false;
    bool changed = false;
    QByteArray written;
    SafeXmlParser::ParseForEdit(*bytes, typesPart, [&](DOMDocument& doc) {
        for (DOMElement* o : Children(doc.getDocumentElement(), QStringLiteral("Override"))) {
            if (Attr(o, "PartName").compare(QLatin1Char('/') + workbookPart, Qt::CaseInsensitive) != 0)
                continue;
            const QString type = Attr(o, "ContentType");
            ok = type == kWorkbookType || type == kTemplateType;
            if (type == kTemplateType) {
                o->setAttribute(X(QStringLiteral("ContentType")), X(kWorkbookType));
                changed = true;
                written = SafeXmlParser::Serialize(doc);
            }
            return;
        }
    });
    if (changed) {
        if (written.isEmpty())
            return false;
        pkg.Replace(typesPart, written);
    }
    return ok;
}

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

QString ColumnName(int column)
{
    QString out;
    for (; column > 0; column = (column - 1) / 26)
        out.prepend(QChar(u'A' + (column - 1) % 26));
    return out;
}

class SheetWriter {
public:
    explicit SheetWriter(DOMDocument& doc) : doc_(doc)
    {
        DOMElement* root = doc.getDocumentElement();
        ns_ = Q(root->getNamespaceURI());
        prefix_ = root->getPrefix() ? Q(root->getPrefix()) + QLatin1Char(':') : QString();
        data_ = Child(root, QStringLiteral("sheetData"));
    }
    bool Ok() const { return data_ != nullptr; }

    bool Write(const QString& name, const CellValue& value)
    {
        const auto at = CellPosition(name);
        if (!at)
            return false;
        DOMElement* cell = CellAt(RowAt(at->second), at->first, at->second);
        for (const char* child : {"f", "v", "is"})
            while (DOMElement* old = Child(cell, QString::fromLatin1(child)))
                cell->removeChild(old)->release();
        cell->removeAttribute(X(QStringLiteral("t")));
        switch (value.kind) {
        case CellValue::Kind::Text: {
            cell->setAttribute(X(QStringLiteral("t")), X(QStringLiteral("inlineStr")));
            DOMElement* is = Element("is");
            DOMElement* t = Element("t");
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
        return true;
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
    // The row element of a row number, made where rows are in order when missing.
    DOMElement* RowAt(int number)
    {
        int implicit = 0;
        for (DOMElement* row : Children(data_, QStringLiteral("row"))) {
            const QString r = Attr(row, "r");
            const int n = r.isEmpty() ? implicit + 1 : r.toInt();
            implicit = n;
            if (n == number)
                return row;
            if (n > number) {
                DOMElement* made = NewRow(number);
                data_->insertBefore(made, row);
                return made;
            }
        }
        DOMElement* made = NewRow(number);
        data_->appendChild(made);
        return made;
    }
    DOMElement* NewRow(int number)
    {
        DOMElement* row = Element("row");
        row->setAttribute(X(QStringLiteral("r")), X(QString::number(number)));
        return row;
    }
    DOMElement* CellAt(DOMElement* row, int column, int rowNumber)
    {
        int implicit = 0;
        const QString name = ColumnName(column) + QString::number(rowNumber);
        for (DOMElement* c : Children(row, QStringLiteral("c"))) {
            const QString r = Attr(c, "r");
            const auto at = r.isEmpty() ? std::optional<QPair<int, int>>() : CellPosition(r);
            const int n = at ? at->first : implicit + 1;
            implicit = n;
            if (n == column)
                return c;
            if (n > column) {
                DOMElement* made = NewCell(name);
                row->insertBefore(made, c);
                return made;
            }
        }
        DOMElement* made = NewCell(name);
        // Cells come before any extension list of the row.
        row->insertBefore(made, Child(row, QStringLiteral("extLst")));
        return made;
    }
    DOMElement* NewCell(const QString& name)
    {
        DOMElement* c = Element("c");
        c->setAttribute(X(QStringLiteral("r")), X(name));
        return c;
    }

    DOMDocument& doc_;
    QString ns_;
    QString prefix_;
    DOMElement* data_ = nullptr;
};

QStringList SharedStrings(const WorkbookPackage& pkg, const QString& workbookPart)
{
    QStringList out;
    const QString target = RelationshipTarget(pkg, RelsOf(workbookPart), {}, QStringLiteral("/sharedStrings"));
    if (target.isEmpty())
        return out;
    const QString part = Resolve(Directory(workbookPart), target);
    const auto bytes = pkg.Part(part);
    if (!bytes)
        return out;
    SafeXmlParser::Parse(*bytes, part, [&](const DOMDocument& doc) {
        for (DOMElement* si : Children(doc.getDocumentElement(), QStringLiteral("si"))) {
            // Plain text, or the runs of rich text; phonetic hints are not shown.
            QString text;
            if (DOMElement* t = Child(si, QStringLiteral("t")))
                text = Text(t);
            for (DOMElement* r : Children(si, QStringLiteral("r")))
                text += Text(Child(r, QStringLiteral("t")));
            out << text;
        }
    });
    return out;
}

// Decimals that a number format fixes: "0", "0.00", "#,##0.000" and the like; -1 for any other
// format, which shows the number as it is.
int FixedDecimals(const QString& code)
{
    static const QRegularExpression fixed(QStringLiteral("^[#,]*0(\\.(0+))?$"));
    const auto m = fixed.match(code);
    return m.hasMatch() ? static_cast<int>(m.capturedLength(2)) : -1;
}

// For each cell style of the workbook, the decimals its number format fixes (-1: none).
QList<int> StyleDecimals(const WorkbookPackage& pkg, const QString& workbookPart)
{
    QList<int> out;
    const QString target = RelationshipTarget(pkg, RelsOf(workbookPart), {}, QStringLiteral("/styles"));
    if (target.isEmpty())
        return out;
    const QString part = Resolve(Directory(workbookPart), target);
    const auto bytes = pkg.Part(part);
    if (!bytes)
        return out;
    SafeXmlParser::Parse(*bytes, part, [&](const DOMDocument& doc) {
        QMap<int, int> decimals = {{1, 0}, {2, 2}, {3, 0}, {4, 2}};
        if (const DOMElement* formats = Child(doc.getDocumentElement(), QStringLiteral("numFmts")))
            for (DOMElement* f : Children(formats, QStringLiteral("numFmt")))
                decimals.insert(Attr(f, "numFmtId").toInt(), FixedDecimals(Attr(f, "formatCode")));
        if (const DOMElement* xfs = Child(doc.getDocumentElement(), QStringLiteral("cellXfs")))
            for (DOMElement* xf : Children(xfs, QStringLiteral("xf")))
                out << decimals.value(Attr(xf, "numFmtId").toInt(), -1);
    });
    return out;
}

} // namespace

std::optional<QPair<int, int>> CellPosition(const QString& name)
{
    int i = 0;
    int column = 0;
    while (i < name.size() && name[i] >= u'A' && name[i] <= u'Z' && i < 3)
        column = column * 26 + (name[i++].unicode() - u'A' + 1);
    if (column == 0 || column > 16384 || i == name.size())
        return std::nullopt;
    bool ok = false;
    const QString digits = name.mid(i);
    for (QChar c : digits)
        if (!c.isDigit() || c.unicode() > 0x7F)
            return std::nullopt;
    const int row = digits.toInt(&ok);
    if (!ok || row < 1 || row > 1048576 || digits.startsWith(u'0'))
        return std::nullopt;
    return QPair<int, int>(column, row);
}

QByteArray RealText(float value)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    QByteArray text(buf, int(r.ptr - buf));
    if (!text.contains('.') && !text.contains('e') && !text.contains('E') && std::isfinite(value))
        text += ".0";
    return text;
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
    if (!DeclareOrdinaryWorkbook(pkg, at->workbookPart))
        return FillResult::NotAWorkbook;
    const auto sheet = pkg.Part(at->sheetPart);
    if (!sheet)
        return FillResult::NotAWorkbook;
    FillResult result = FillResult::Filled;
    QByteArray written;
    const bool parsed = SafeXmlParser::ParseForEdit(*sheet, at->sheetPart, [&](DOMDocument& doc) {
        SheetWriter writer(doc);
        if (!writer.Ok()) {
            result = FillResult::NoSheet;
            return;
        }
        for (const auto& [name, value] : cells) {
            if (!writer.Write(name, value)) {
                result = FillResult::BadCell;
                return;
            }
        }
        written = SafeXmlParser::Serialize(doc);
    });
    if (!parsed)
        return FillResult::NoSheet;
    if (result != FillResult::Filled)
        return result;
    if (written.isEmpty())
        return FillResult::NotAWorkbook;
    pkg.Replace(at->sheetPart, written);
    const auto saved = pkg.Save();
    if (!saved)
        return FillResult::NotAWorkbook;
    report = *saved;
    return FillResult::Filled;
}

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
    const QStringList shared = SharedStrings(pkg, at->workbookPart);
    const QList<int> styleDecimals = StyleDecimals(pkg, at->workbookPart);
    SheetView view;
    const bool parsed = SafeXmlParser::Parse(*sheet, at->sheetPart, [&](const DOMDocument& doc) {
        const DOMElement* root = doc.getDocumentElement();
        if (const DOMElement* cols = Child(root, QStringLiteral("cols"))) {
            for (DOMElement* col : Children(cols, QStringLiteral("col"))) {
                const int first = Attr(col, "min").toInt();
                const int last = Attr(col, "max").toInt();
                const double width = Attr(col, "width").toDouble();
                for (int c = std::max(first, 1); c <= std::min(last, 64); ++c)
                    view.columnWidths[c] = width;
            }
        }
        const DOMElement* data = Child(root, QStringLiteral("sheetData"));
        if (!data)
            return;
        int rowNumber = 0;
        for (DOMElement* row : Children(data, QStringLiteral("row"))) {
            const QString r = Attr(row, "r");
            rowNumber = r.isEmpty() ? rowNumber + 1 : r.toInt();
            int column = 0;
            for (DOMElement* c : Children(row, QStringLiteral("c"))) {
                const auto pos = CellPosition(Attr(c, "r"));
                column = pos ? pos->first : column + 1;
                const QString type = Attr(c, "t");
                const QString v = Text(Child(c, QStringLiteral("v")));
                QString text;
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const int index = v.toInt(&ok);
                    text = ok && index >= 0 && index < shared.size() ? shared[index] : QString();
                } else if (type == QLatin1String("inlineStr")) {
                    text = Text(Child(c, QStringLiteral("is")));
                } else if (type == QLatin1String("b")) {
                    text = v == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                } else if (type.isEmpty() || type == QLatin1String("n")) {
                    // A number shows as its cell's format fixes it, else as it is stored.
                    const int style = Attr(c, "s").toInt();
                    const int decimals = style >= 0 && style < styleDecimals.size() ? styleDecimals[style] : -1;
                    bool ok = false;
                    const double number = v.toDouble(&ok);
                    text = ok && decimals >= 0 ? QString::number(number, 'f', decimals) : v;
                } else {
                    text = v;
                }
                if (text.isEmpty() || rowNumber < 1 || column < 1)
                    continue;
                view.cells.insert({rowNumber, column}, text);
                view.rows = std::max(view.rows, rowNumber);
                view.columns = std::max(view.columns, column);
            }
        }
    });
    if (!parsed)
        return std::nullopt;
    return view;
}

} // namespace report
