// The XML reader's bounds, each shown by a document made here that passes it by one, next to one
// that stays just inside: element depth, elements and attributes, attributes of one element,
// namespace declarations, the length of an attribute and of a text, a declared entity's value and
// the text that entity references expand to; the hostile files that cost seconds to minutes and
// gigabytes before (a sheet nested 100,000 deep, one large entity referenced 999 times, one
// element of 80,000 attributes, prefixes looked up through 50,000 declarations) are refused; a
// document type only where it is allowed; and the writer never walks deeper than the reader
// reads.

#include "base/SafeXmlParser.h"

#include <xercesc/dom/DOM.hpp>

#include <QString>

#include <gtest/gtest.h>

XERCES_CPP_NAMESPACE_USE

namespace {

using Doctype = SafeXmlParser::Doctype;

QByteArray Nested(int depth)
{
    return "<?xml version=\"1.0\"?>" + QByteArray("<x>").repeated(depth) + QByteArray("</x>").repeated(depth);
}

// A document whose root holds `count` empty elements.
QByteArray Wide(std::size_t count)
{
    return "<r>" + QByteArray("<a/>").repeated(qsizetype(count)) + "</r>";
}

// A document type of `count` element declarations, and a root.
QByteArray Declarations(std::size_t count)
{
    QByteArray xml = "<!DOCTYPE r [";
    for (std::size_t i = 0; i < count; ++i)
        xml += "<!ELEMENT e" + QByteArray::number(qulonglong(i)) + " ANY>";
    return xml + "]><r/>";
}

// A root element with `count` attributes.
QByteArray Attributes(std::size_t count)
{
    QByteArray xml = "<r";
    for (std::size_t i = 0; i < count; ++i)
        xml += " a" + QByteArray::number(qulonglong(i)) + "=\"1\"";
    return xml + "/>";
}

// A root whose children declare `count` namespace prefixes, one each.
QByteArray Namespaces(int count)
{
    QByteArray xml = "<r>";
    for (int i = 0; i < count; ++i)
        xml += "<p:a xmlns:p=\"urn:" + QByteArray::number(i) + "\"/>";
    return xml + "</r>";
}

// Elements nested 250 deep, each declaring 200 prefixes, around 60,000 elements of a prefix
// declared at the root only: each of them was looked up through all 50,000 declarations.
QByteArray PrefixesInScope()
{
    QByteArray xml = "<a xmlns:r=\"urn:r\">";
    for (int d = 1; d < 250; ++d) {
        xml += "<b";
        for (int i = 0; i < 200; ++i)
            xml += " xmlns:q" + QByteArray::number(d) + "_" + QByteArray::number(i) + "=\"urn:q\"";
        xml += ">";
    }
    xml += QByteArray("<r:x/>").repeated(60000);
    return xml + QByteArray("</b>").repeated(249) + "</a>";
}

// A document declaring one entity of the given length and referring to it: in an attribute, or in
// the content between empty elements (so that no run of text grows past its own bound).
QByteArray WithEntity(std::size_t valueLength, int references, bool inAttribute)
{
    const QByteArray prolog = "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(qsizetype(valueLength), 'v') + "\">]>";
    if (inAttribute)
        return prolog + "<r a=\"" + QByteArray("&e;").repeated(references) + "\"/>";
    return prolog + "<r>" + QByteArray("&e;<b/>").repeated(references) + "</r>";
}

bool Reads(const QByteArray& xml, Doctype doctype = Doctype::Allowed)
{
    return SafeXmlParser::Parse(xml, QStringLiteral("test"), [](const DOMDocument&) {}, doctype);
}

// The length of the root element's text, or -1 when the document is refused.
qsizetype TextLength(const QByteArray& xml)
{
    qsizetype length = -1;
    SafeXmlParser::Parse(
        xml, QStringLiteral("test"),
        [&](const DOMDocument& doc) { length = SafeXmlParser::ToQString(doc.getDocumentElement()->getTextContent()).size(); },
        Doctype::Allowed);
    return length;
}

TEST(SafeXmlParser, EachBoundAdmitsItsLimitAndRefusesOneMore)
{
    constexpr std::size_t attribute = SafeXmlParser::kMaxAttributeLength;
    constexpr std::size_t text = SafeXmlParser::kMaxTextLength;
    struct Case {
        const char* what;
        QByteArray inside;
        QByteArray past;
    };
    const Case cases[] = {
        {"depth", Nested(SafeXmlParser::kMaxDepth), Nested(SafeXmlParser::kMaxDepth + 1)},
        // The root counts as one node.
        {"elements", Wide(SafeXmlParser::kMaxNodes - 1), Wide(SafeXmlParser::kMaxNodes)},
        // Declarations count as nodes.
        {"declarations", Declarations(SafeXmlParser::kMaxNodes - 1), Declarations(SafeXmlParser::kMaxNodes)},
        {"attributes", "<r>" + QByteArray("<a b=\"1\"/>").repeated((SafeXmlParser::kMaxNodes - 1) / 2) + "</r>",
         "<r>" + QByteArray("<a b=\"1\"/>").repeated((SafeXmlParser::kMaxNodes + 1) / 2) + "</r>"},
        {"attributes of one element", Attributes(SafeXmlParser::kMaxAttributes),
         Attributes(SafeXmlParser::kMaxAttributes + 1)},
        {"namespace declarations", Namespaces(int(SafeXmlParser::kMaxNamespaceDeclarations)),
         Namespaces(int(SafeXmlParser::kMaxNamespaceDeclarations) + 1)},
        {"attribute length", "<r a=\"" + QByteArray(attribute, 'a') + "\"/>",
         "<r a=\"" + QByteArray(attribute + 1, 'a') + "\"/>"},
        {"text length", "<r>" + QByteArray(text, 't') + "</r>", "<r>" + QByteArray(text + 1, 't') + "</r>"},
        // A text runs on across character references and CDATA sections.
        {"text length in pieces", "<r>" + QByteArray(text - 1, 't') + "&#65;</r>",
         "<r>" + QByteArray(text / 2, 't') + "<![CDATA[" + QByteArray(text / 2 + 1, 'c') + "]]></r>"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Reads(c.inside)) << c.what;
        EXPECT_FALSE(Reads(c.past)) << c.what;
    }
}

TEST(SafeXmlParser, EntitiesExpandWithinTheirBoundsOnly)
{
    constexpr std::size_t value = SafeXmlParser::kMaxEntityValue;
    // Inside every bound: the text is whole.
    EXPECT_EQ(TextLength(WithEntity(value, 200, false)), qsizetype(value * 200));
    // One declared value too long is refused before anything refers to it.
    EXPECT_EQ(TextLength(WithEntity(value + 1, 1, false)), -1);
    // References that make more text than the bound, each entity short enough.
    const int references = int(SafeXmlParser::kMaxEntityText / value) + 1;
    EXPECT_EQ(TextLength(WithEntity(value, references, false)), -1);
    // In an attribute the value's own bound holds.
    EXPECT_TRUE(Reads(WithEntity(64, 999, true), Doctype::Allowed));
    EXPECT_FALSE(Reads(WithEntity(value, 999, true), Doctype::Allowed));
    // Parameter entities are never declared.
    EXPECT_FALSE(Reads("<!DOCTYPE r [<!ENTITY % p \"<!ENTITY e 'x'>\"> %p;]><r>&e;</r>", Doctype::Allowed));
}

TEST(SafeXmlParser, HostileFilesAreRefused)
{
    struct Case {
        const char* what;
        QByteArray xml;
        Doctype doctype;
    };
    const Case cases[] = {
        {"nested 100,000 deep", Nested(100000), Doctype::Allowed},
        {"80,000 attributes on one element", Attributes(80000), Doctype::Refused},
        {"prefixes looked up through 50,000 declarations", PrefixesInScope(), Doctype::Refused},
        {"1 MiB entity referenced 999 times", WithEntity(1024 * 1024, 999, false), Doctype::Allowed},
        {"64 KiB entity referenced 999 times", WithEntity(64 * 1024, 999, false), Doctype::Allowed},
        {"a document type where none may be", WithEntity(8, 1, false), Doctype::Refused},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Reads(c.xml, c.doctype)) << c.what;
    EXPECT_TRUE(Reads(WithEntity(8, 1, false), Doctype::Allowed));
}

TEST(SafeXmlParser, TheWriterRefusesWhatNestsDeeperThanTheReaderReads)
{
    for (const int depth : {SafeXmlParser::kMaxDepth, SafeXmlParser::kMaxDepth + 5}) {
        QByteArray written;
        ASSERT_TRUE(SafeXmlParser::ParseForEdit(Nested(SafeXmlParser::kMaxDepth), QStringLiteral("test"),
                                                [&](DOMDocument& doc) {
                                                    // Deepen the deepest element to `depth`, with a text in it.
                                                    DOMNode* n = doc.getDocumentElement();
                                                    while (n->getFirstChild())
                                                        n = n->getFirstChild();
                                                    for (int d = SafeXmlParser::kMaxDepth; d < depth; ++d)
                                                        n = n->appendChild(doc.createElement(u"x"));
                                                    n->appendChild(doc.createTextNode(u"deep"));
                                                    written = SafeXmlParser::Serialize(doc);
                                                }));
        EXPECT_EQ(written.isEmpty(), depth > SafeXmlParser::kMaxDepth) << depth;
        EXPECT_EQ(written.contains("deep"), depth <= SafeXmlParser::kMaxDepth) << depth;
    }
}

} // namespace
