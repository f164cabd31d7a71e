#pragma once

// XML helpers that go with the packed-file container. Only the attribute reader does anything;
// the other members are kept for callers written against the full interface and return null.

#include <QString>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
class DOMNode;
XERCES_CPP_NAMESPACE_END

class CPackXMLFile {
public:
    CPackXMLFile() = default;
    ~CPackXMLFile() = default;
    CPackXMLFile& operator=(const CPackXMLFile&) = default;

    // The named attribute of an element node; empty for a null node, a node without
    // attributes, an empty name or a missing attribute.
    static QString GetXMLNodeAttrValue(const XERCES_CPP_NAMESPACE::DOMNode* node,
                                       const QString& attributeName);

    XERCES_CPP_NAMESPACE::DOMDocument* ParserXML(const QString& path);
    XERCES_CPP_NAMESPACE::DOMElement* AddNode(const QString& name, int number,
                                              XERCES_CPP_NAMESPACE::DOMElement* parent);
    XERCES_CPP_NAMESPACE::DOMElement* AddNode(const QString& name, const QString& text,
                                              XERCES_CPP_NAMESPACE::DOMElement* parent);
    XERCES_CPP_NAMESPACE::DOMElement* GetCurElem();
};
