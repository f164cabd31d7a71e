/*
 * Follows a package's relationship parts from the root to the workbook, and from the workbook to a
 * sheet or another related part. At each step a target is looked up in a ".rels" part and resolved
 * against the folder of the part that owns those relationships, which gives a name the package can
 * be asked for. A lookup that finds nothing gives an empty string, which ends the search.
 * RelatedPart and DeclareOrdinaryWorkbook take the workbook part name that LocateSheet finds, and
 * only DeclareOrdinaryWorkbook changes the package.
 */
#include "SheetLocation.h"

#include "WorkbookPackage.h"
#include "XmlNodes.h"

#include <QStringList>

XERCES_CPP_NAMESPACE_USE

namespace report {

namespace {

using namespace xml;

const QString kOfficeDocument = QStringLiteral("/officeDocument");
const QString kWorkbookType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
const QString kTemplateType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml");

// Keeps the trailing slash so that a name can be appended directly: "xl/workbook.xml" gives "xl/",
// and a part at the root gives an empty string.
QString Directory(const QString& part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship target resolved against the folder of its source part.
QString Resolve(const QString& sourceDir, const QString& target)
{
    // A leading slash means the package root, but archive names carry none, so it is dropped: from
    // "xl/", both "/xl/styles.xml" and "styles.xml" become "xl/styles.xml".
    QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : sourceDir + target;
    QStringList out;
    for (const QString& piece : path.split(QLatin1Char('/'))) {
        // With no piece left to remove, ".." is ignored, so the result cannot climb above the
        // package root.
        if (piece == QLatin1String(".."))
            out.isEmpty() ? void() : out.removeLast();
        else if (!piece.isEmpty() && piece != QLatin1String("."))
            out << piece;
    }
    return out.join(QLatin1Char('/'));
}

// The format keeps a part's relationships in a "_rels" folder beside it: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels".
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
            // An empty id selects the search by type; otherwise the suffix is ignored. Comparing
            // only the end of the type accepts both the transitional and the strict namespace of
            // the format.
            const bool match = id.isEmpty() ? Attr(rel, "Type").endsWith(typeSuffix) : Attr(rel, "Id") == id;
            // An external target is no part of the package, so the search goes on past it.
            if (match && Attr(rel, "TargetMode") != QLatin1String("External")) {
                target = Attr(rel, "Target");
                return;
            }
        }
    });
    return target;
}

} // namespace

std::optional<SheetLocation> LocateSheet(const WorkbookPackage& pkg, const QString& sheetName)
{
    const QString main = RelationshipTarget(pkg, QStringLiteral("_rels/.rels"), {}, kOfficeDocument);
    if (main.isEmpty())
        return std::nullopt;
    SheetLocation at;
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
                // Requiring a namespace keeps a plain "id" attribute from being taken for the
                // relationship id.
                if (Local(a) == QLatin1String("id") && a->getNamespaceURI())
                    id = Q(a->getNodeValue());
            }
            // The first sheet of that name decides. If it has no relationship id, the id stays
            // empty and no location is returned.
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

QString RelatedPart(const WorkbookPackage& pkg, const QString& workbookPart, const QString& typeSuffix)
{
    const QString target = RelationshipTarget(pkg, RelsOf(workbookPart), {}, typeSuffix);
    return target.isEmpty() ? QString() : Resolve(Directory(workbookPart), target);
}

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
            // Content types name a part with a leading slash, which the package's own names lack.
            if (Attr(o, "PartName").compare(QLatin1Char('/') + workbookPart, Qt::CaseInsensitive) != 0)
                continue;
            const QString type = Attr(o, "ContentType");
            // A workbook already declared as ordinary succeeds here without the part being
            // rewritten.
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
        // Without serialized bytes the old content types stay in place and the caller gets false.
        if (written.isEmpty())
            return false;
        pkg.Replace(typesPart, written);
    }
    return ok;
}

} // namespace report
