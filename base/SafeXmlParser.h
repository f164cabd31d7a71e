#pragma once

// Parsing of XML that comes from files anyone with write access to the program folder can
// replace (language files, DevStatusCfg.cfg, report templates and reports): no DTD validation, no
// external DTD or entity is ever fetched (Debian's xerces-c would fetch URLs through libcurl), and
// what a document may hold is bounded before it can cost much: its size, the nesting of its
// elements, the count of its elements and attributes, the length of one text or attribute, and
// the text its entities expand to. A document past any bound is refused as a damaged one is.

#include <QByteArray>
#include <QString>

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <functional>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMNode;
XERCES_CPP_NAMESPACE_END

class SafeXmlParser {
public:
    // Larger documents are refused unparsed.
    static constexpr std::size_t kMaxDocumentSize = 64u * 1024u * 1024u;
    // The bounds below lie far above anything the program's own files hold (a language file nests
    // 3 deep with two nodes for each of its few thousand texts; the report template nests 6 deep
    // with a few hundred nodes), and keep a hostile document within about 100 MB and 2 s.
    // How many entity references may be expanded in one document.
    static constexpr unsigned kEntityExpansionLimit = 1000;
    // Elements open at once. xerces-c looks prefixes up through every open element, so without
    // this bound a deep document took time that grew with the square of its depth.
    static constexpr int kMaxDepth = 256;
    // Elements, attributes and declarations of one document: each costs the parser some 250 bytes.
    static constexpr std::size_t kMaxNodes = 256u * 1024u;
    // Attributes of one element: the document model looks each new one up among those before it,
    // so 80,000 on one element took 38 s.
    static constexpr std::size_t kMaxAttributes = 256;
    // Namespace declarations of one document: a prefix is looked up through every declaration in
    // scope, so 50,000 of them made 60,000 elements take 5.7 s.
    static constexpr std::size_t kMaxNamespaceDeclarations = 256;
    // Characters of one attribute value, and of one run of text between two tags.
    static constexpr std::size_t kMaxAttributeLength = 64u * 1024u;
    static constexpr std::size_t kMaxTextLength = 1024u * 1024u;
    // Characters of one declared entity's value, and all that entity references in the content
    // expand to together. With at most kEntityExpansionLimit expansions, an attribute value can
    // gather no more than kEntityExpansionLimit x kMaxEntityValue characters before its own bound
    // refuses it.
    static constexpr std::size_t kMaxEntityValue = 4096;
    static constexpr std::size_t kMaxEntityText = 1024u * 1024u;

    // Whether a document may carry a document type declaration. Only the internal subset's
    // general entities are ever used from it; parameter entities are refused.
    enum class Doctype { Refused, Allowed };

    // Initialises the xerces-c library once per process (thread-safe). It is never terminated:
    // other users in the process may still hold parsers, and termination at exit gains nothing.
    static bool EnsureInitialised();

    // Parses bytes (namespaces on) and hands the document to visit while it is alive. Errors and
    // warnings are ignored; a fatal error, an exception or a bound passed fails the parse, and its
    // message is written to standard output as "Exception message is: \n<message>\n" (or
    // "Unexpected Exception \n"). Returns false on failure or when there is no document element.
    static bool Parse(const QByteArray& bytes, const QString& systemId,
                      const std::function<void(const XERCES_CPP_NAMESPACE::DOMDocument&)>& visit,
                      Doctype doctype = Doctype::Refused);
    // The same with a document the visitor may change, and write back with Serialize.
    static bool ParseForEdit(const QByteArray& bytes, const QString& systemId,
                             const std::function<void(XERCES_CPP_NAMESPACE::DOMDocument&)>& edit,
                             Doctype doctype = Doctype::Refused);
    // A document as UTF-8 bytes with its XML declaration; empty when it cannot be written, or when
    // it nests deeper than kMaxDepth (the writer recurses once for every level).
    static QByteArray Serialize(const XERCES_CPP_NAMESPACE::DOMDocument& document);

    // Texts of xerces-c as QString.
    static QString ToQString(const XMLCh* text);
};
