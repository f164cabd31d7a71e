/*
 * Parses XML held in memory into a xerces-c DOM and writes a DOM back to bytes, with limits
 * enforced while the scanner is still reading. Parse is a read-only wrapper of ParseForEdit, which
 * checks the size, initialises the library, sets up BoundedDomParser and lends the finished tree
 * to the visitor. The parser's callbacks count first and call their base class afterwards, so a
 * throw leaves the offending node unbuilt. BoundPassed and the xerces-c exceptions end in
 * ParseForEdit, which prints a message and returns false. Serialize measures the tree again, since
 * it may have been edited after the parse.
 */
#include "base/SafeXmlParser.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

XERCES_CPP_NAMESPACE_USE

namespace {

// Every external DTD or entity resolves to nothing, so no file or URL is ever read.
class EmptyEntityResolver : public XMLEntityResolver {
public:
    // The parser adopts the returned source and deletes it, so each call needs a new object. Its
    // length of 0 makes the entity end at once.
    InputSource* resolveEntity(XMLResourceIdentifier*) override
    {
        // Static because the source is told not to adopt the buffer (false) and merely points to
        // it.
        static const XMLByte kNothing[1] = {0};
        return new MemBufInputSource(kNothing, 0, "empty", false);
    }
};

// Errors and warnings are ignored; a fatal error ends the parse.
class StopAtFatalError : public HandlerBase {
public:
    void warning(const SAXParseException&) override {}
    void error(const SAXParseException&) override {}
    // Throws a copy that unwinds out of parse() and is caught in ParseForEdit as a SAXException,
    // the base class of SAXParseException.
    void fatalError(const SAXParseException& e) override { throw e; }
};

void printMessage(const QByteArray& text)
{
    std::fputs("Exception message is: \n", stdout);
    std::fputs(text.constData(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

// Converts to the locale's encoding for the console. A null message becomes an empty string in
// ToQString and prints as an empty line.
void printException(const XMLCh* message)
{
    printMessage(SafeXmlParser::ToQString(message).toLocal8Bit());
}

// Thrown out of the parser's callbacks when a document passes a bound; xerces-c lets an exception
// of a type of its own neither catch nor wrap pass through and cleans up behind it.
struct BoundPassed {
    // Points to a string literal, so it stays valid after the parser has been unwound.
    const char* what;
};

// The DOM parser with every bound counted as the scanner reports what it read, so a document is
// refused before it costs more than its bound, and never after it was built whole.
class BoundedDomParser : public XercesDOMParser {
public:
    explicit BoundedDomParser(SafeXmlParser::Doctype doctype) : doctype_(doctype) {}

    // All checks come before the base call that creates the element and its attributes. For an
    // empty element the base class calls endElement itself; that call is virtual and reaches the
    // override below, so depth_ falls again without an end tag.
    void startElement(const XMLElementDecl& decl, const unsigned int urlId, const XMLCh* const prefix,
                      const RefVectorOf<XMLAttr>& attributes, const XMLSize_t count, const bool isEmpty,
                      const bool isRoot) override
    {
        // The root element counts as 1, so the 256th open element passes and the 257th is refused.
        if (++depth_ > SafeXmlParser::kMaxDepth)
            throw BoundPassed{"elements nest too deep"};
        // An element with 3 attributes adds 4 to the total.
        nodes_ += 1 + count;
        if (nodes_ > SafeXmlParser::kMaxNodes)
            throw BoundPassed{"too many elements and attributes"};
        if (count > SafeXmlParser::kMaxAttributes)
            throw BoundPassed{"an element has too many attributes"};
        // Goes by count and not by the vector's size: the scanner reuses the vector, which can
        // hold entries left from an earlier element.
        for (XMLSize_t i = 0; i < count; ++i) {
            const XMLAttr* attribute = attributes.elementAt(i);
            if (XMLString::stringLen(attribute->getValue()) > SafeXmlParser::kMaxAttributeLength)
                throw BoundPassed{"an attribute value is too long"};
            // The second operand runs only for a declaration, so ordinary attributes leave
            // namespaces_ unchanged.
            if (IsNamespaceDeclaration(attribute->getQName())
                && ++namespaces_ > SafeXmlParser::kMaxNamespaceDeclarations)
                throw BoundPassed{"too many namespace declarations"};
        }
        // A tag ends the current run of text. The end tag, comment and processing instruction
        // callbacks reset the count for the same reason.
        text_ = 0;
        XercesDOMParser::startElement(decl, urlId, prefix, attributes, count, isEmpty, isRoot);
    }
    void endElement(const XMLElementDecl& decl, const unsigned int urlId, const bool isRoot,
                    const XMLCh* const prefix) override
    {
        --depth_;
        text_ = 0;
        XercesDOMParser::endElement(decl, urlId, isRoot, prefix);
    }
    void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdata) override
    {
        // The scanner may deliver one run in several pieces, so the pieces are added up.
        // Sixty-four pieces of 16,384 characters give exactly 1,048,576 and pass; one more
        // character is refused.
        CountText(length);
        XercesDOMParser::docCharacters(chars, length, cdata);
    }
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length, const bool cdata) override
    {
        CountText(length);
        XercesDOMParser::ignorableWhitespace(chars, length, cdata);
    }
    void docComment(const XMLCh* const comment) override
    {
        text_ = 0;
        XercesDOMParser::docComment(comment);
    }
    void docPI(const XMLCh* const target, const XMLCh* const data) override
    {
        text_ = 0;
        XercesDOMParser::docPI(target, data);
    }
    // Told before the entity's text is read, so the bound holds before the text is made.
    void startEntityReference(const XMLEntityDecl& entity) override
    {
        // Each reference adds the whole declared length again. An entity of 4,096 characters can
        // be referenced 256 times (1,048,576 in total) before the 257th reference is refused.
        entityText_ += entity.getValueLen();
        if (entityText_ > SafeXmlParser::kMaxEntityText)
            throw BoundPassed{"entities expand to too much text"};
        XercesDOMParser::startEntityReference(entity);
    }
    void doctypeDecl(const DTDElementDecl& root, const XMLCh* const publicId, const XMLCh* const systemId,
                     const bool hasIntSubset, const bool hasExtSubset) override
    {
        // This callback comes before the internal subset is scanned, so a refused document gets
        // none of its declarations processed.
        if (doctype_ == SafeXmlParser::Doctype::Refused)
            throw BoundPassed{"this document may have no document type declaration"};
        XercesDOMParser::doctypeDecl(root, publicId, systemId, hasIntSubset, hasExtSubset);
    }
    // A parameter entity could expand any number of times inside the document type declaration,
    // where no expansion is counted: none may be declared.
    void entityDecl(const DTDEntityDecl& entity, const bool isParameter, const bool isIgnored) override
    {
        if (isParameter)
            throw BoundPassed{"parameter entities are not read"};
        if (entity.getValueLen() > SafeXmlParser::kMaxEntityValue)
            throw BoundPassed{"an entity's value is too long"};
        CountDeclaration();
        XercesDOMParser::entityDecl(entity, isParameter, isIgnored);
    }
    // Every declaration is kept by the parser: each counts as a node.
    void elementDecl(const DTDElementDecl& decl, const bool isIgnored) override
    {
        CountDeclaration();
        XercesDOMParser::elementDecl(decl, isIgnored);
    }
    void attDef(const DTDElementDecl& element, const DTDAttDef& attribute, const bool ignoring) override
    {
        CountDeclaration();
        XercesDOMParser::attDef(element, attribute, ignoring);
    }
    void notationDecl(const XMLNotationDecl& notation, const bool isIgnored) override
    {
        CountDeclaration();
        XercesDOMParser::notationDecl(notation, isIgnored);
    }

private:
    // Shares nodes_ with startElement: 1,000 declarations leave 261,144 of the 262,144 nodes for
    // elements and attributes.
    void CountDeclaration()
    {
        if (++nodes_ > SafeXmlParser::kMaxNodes)
            throw BoundPassed{"too many declarations, elements and attributes"};
    }
    void CountText(XMLSize_t length)
    {
        text_ += length;
        if (text_ > SafeXmlParser::kMaxTextLength)
            throw BoundPassed{"a text is too long"};
    }

    // "xmlns" or "xmlns:..."
    static bool IsNamespaceDeclaration(const XMLCh* name)
    {
        static const XMLCh kXmlns[] = {chLatin_x, chLatin_m, chLatin_l, chLatin_n, chLatin_s, chNull};
        // Reading name[5] is within bounds because the prefix test has already matched five
        // characters, so index 5 is at worst the terminator. A name such as "xmlnsfoo" is turned
        // down here.
        return XMLString::startsWith(name, kXmlns) && (name[5] == chNull || name[5] == chColon);
    }

    SafeXmlParser::Doctype doctype_;
    int depth_ = 0;
    std::size_t nodes_ = 0;
    std::size_t namespaces_ = 0;
    std::size_t text_ = 0;
    std::size_t entityText_ = 0;
};

// How deep the document's elements nest, walked without recursion.
int Depth(const DOMNode* root)
{
    int deepest = 0;
    int depth = 0;
    const DOMNode* n = root;
    while (n) {
        deepest = std::max(deepest, depth);
        if (n->getFirstChild()) {
            n = n->getFirstChild();
            ++depth;
            continue;
        }
        // Climbs from a finished branch to the nearest ancestor that has a next sibling, lowering
        // depth with each step, and stops at root.
        while (n && n != root && !n->getNextSibling()) {
            n = n->getParentNode();
            --depth;
        }
        // The walk never moves on to a sibling of root, which keeps it inside the subtree.
        n = n && n != root ? n->getNextSibling() : nullptr;
    }
    return deepest;
}

} // namespace

bool SafeXmlParser::EnsureInitialised()
{
    // Concurrent first callers wait until the attempt is over. The exception is caught inside the
    // lambda, so a failed attempt counts as done too: it is not repeated, and every later call
    // returns false.
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        try {
            XMLPlatformUtils::Initialize();
            ok = true;
        } catch (const XMLException& e) {
            printException(e.getMessage());
        }
    });
    return ok;
}

QString SafeXmlParser::ToQString(const XMLCh* text)
{
    // The cast below only reinterprets the UTF-16 units, which requires both types to have the
    // same size. The text is read up to its null terminator.
    static_assert(sizeof(XMLCh) == sizeof(char16_t));
    return text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text)) : QString();
}

bool SafeXmlParser::Parse(const QByteArray& bytes, const QString& systemId,
                          const std::function<void(const DOMDocument&)>& visit, Doctype doctype)
{
    // Capturing visit by reference is enough, as the lambda is used only until ParseForEdit
    // returns.
    return ParseForEdit(bytes, systemId, [&](DOMDocument& doc) { visit(doc); }, doctype);
}

// The document belongs to the parser, which dies at the end of the try block, so the visitor must
// not keep pointers into it. An exception thrown by the visitor is caught here as well and makes
// the result false.
bool SafeXmlParser::ParseForEdit(const QByteArray& bytes, const QString& systemId,
                                 const std::function<void(DOMDocument&)>& visit, Doctype doctype)
{
    if (std::size_t(bytes.size()) > kMaxDocumentSize || !EnsureInitialised())
        return false;

    // These three are declared before the parser because it holds only pointers to them; they must
    // outlive it.
    SecurityManager security;
    security.setEntityExpansionLimit(kEntityExpansionLimit);
    EmptyEntityResolver resolver;
    StopAtFatalError errors;
    bool ok = false;
    try {
        BoundedDomParser parser(doctype);
        parser.setValidationScheme(XercesDOMParser::Val_Never);
        parser.setDoNamespaces(true);
        parser.setDoSchema(false);
        parser.setLoadSchema(false);
        parser.setSkipDTDValidation(true);
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        // Expanded entity text then appears as ordinary content, so visitors need not handle
        // reference nodes.
        parser.setCreateEntityReferenceNodes(false);
        parser.setSecurityManager(&security);
        parser.setXMLEntityResolver(&resolver);
        parser.setErrorHandler(&errors);

        const QByteArray id = systemId.toUtf8();
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.constData()),
                                 XMLSize_t(bytes.size()), id.constData(), false);
        source.setCopyBufToStream(false); // the bytes outlive the parse: no copy of them
        parser.parse(source);
        DOMDocument* doc = parser.getDocument();
        if (doc && doc->getDocumentElement()) {
            visit(*doc);
            // Set only after visit has returned, so true also means that the visitor finished.
            ok = true;
        }
    } catch (const BoundPassed& e) {
        printMessage(QByteArray("The document is refused: ") + e.what);
    } catch (const XMLException& e) {
        printException(e.getMessage());
    } catch (const SAXException& e) {
        printException(e.getMessage());
    } catch (const DOMException& e) {
        printException(e.getMessage());
    } catch (...) {
        std::fputs("Unexpected Exception \n", stdout);
        std::fflush(stdout);
    }
    return ok;
}

QByteArray SafeXmlParser::Serialize(const DOMDocument& document)
{
    // One more than kMaxDepth is allowed because Depth counts nodes of every kind from the
    // document: text inside an element at level 256 is at 257.
    if (!EnsureInitialised() || Depth(&document) > kMaxDepth + 1)
        return {};
    static const XMLCh kLs[] = {chLatin_L, chLatin_S, chNull};
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(kLs);
    if (!impl)
        return {};
    QByteArray out;
    try {
        // Objects made by the DOM implementation are given back with release() and not with
        // delete, hence the deleters. They also cover the early return and the exceptions.
        std::unique_ptr<DOMLSSerializer, void (*)(DOMLSSerializer*)> writer(
            static_cast<DOMImplementationLS*>(impl)->createLSSerializer(), [](DOMLSSerializer* w) { w->release(); });
        std::unique_ptr<DOMLSOutput, void (*)(DOMLSOutput*)> target(
            static_cast<DOMImplementationLS*>(impl)->createLSOutput(), [](DOMLSOutput* o) { o->release(); });
        MemBufFormatTarget buffer;
        static const XMLCh kUtf8[] = {chLatin_U, chLatin_T, chLatin_F, chDash, chDigit_8, chNull};
        // An encoding set on the output takes precedence over the one recorded in the document, so
        // a document read in another encoding is still written as UTF-8.
        target->setEncoding(kUtf8);
        target->setByteStream(&buffer);
        if (!writer->write(&document, target.get()))
            return {};
        // Copies the bytes, because the raw buffer belongs to the format target and goes with it
        // at the end of the block.
        out = QByteArray(reinterpret_cast<const char*>(buffer.getRawBuffer()), int(buffer.getLen()));
    } catch (const XMLException& e) {
        printException(e.getMessage());
        return {};
    } catch (const DOMException& e) {
        printException(e.getMessage());
        return {};
    }
    return out;
}
