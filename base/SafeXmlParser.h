#pragma once

// Parsing of XML that comes from files anyone with write access to the program folder can
// replace (language files, DevStatusCfg.cfg): no DTD validation, no external DTD or entity is
// ever fetched (Debian's xerces-c would fetch URLs through libcurl), entity expansion is
// bounded, and the input size is capped before parsing.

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
    static constexpr unsigned kEntityExpansionLimit = 1000;

    // Initialises the xerces-c library once per process (thread-safe). It is never terminated:
    // other users in the process may still hold parsers, and termination at exit gains nothing.
    static bool EnsureInitialised();

    // Parses bytes (namespaces on) and hands the document to visit while it is alive. Errors and
    // warnings are ignored; a fatal error or exception fails the parse, and its message is
    // written to standard output as "Exception message is: \n<message>\n" (or
    // "Unexpected Exception \n"). Returns false on failure or when there is no document element.
    static bool Parse(const QByteArray& bytes, const QString& systemId,
                      const std::function<void(const XERCES_CPP_NAMESPACE::DOMDocument&)>& visit);
    // The same with a document the visitor may change, and write back with Serialize.
    static bool ParseForEdit(const QByteArray& bytes, const QString& systemId,
                             const std::function<void(XERCES_CPP_NAMESPACE::DOMDocument&)>& edit);
    // A document as UTF-8 bytes with its XML declaration; empty when it cannot be written.
    static QByteArray Serialize(const XERCES_CPP_NAMESPACE::DOMDocument& document);

    // Texts of xerces-c as QString.
    static QString ToQString(const XMLCh* text);
};
