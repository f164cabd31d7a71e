/*
 * Reads one attribute of a Xerces DOM node as a QString; the parsing and node-building members do
 * nothing and return null.
 */
#include "base/PackXMLFile.h"

#include "base/SafeXmlParser.h"

#include <xercesc/dom/DOM.hpp>

XERCES_CPP_NAMESPACE_USE

QString CPackXMLFile::GetXMLNodeAttrValue(const DOMNode* node, const QString& attributeName)
{
    if (!node || attributeName.isEmpty())
        return QString();
    const DOMNamedNodeMap* attributes = node->getAttributes();
    if (!attributes)
        return QString();
    // The cast works because QString and XMLCh both hold UTF-16 code units, and utf16() ends the
    // text with a zero.
    const DOMNode* attribute = attributes->getNamedItem(
        reinterpret_cast<const XMLCh*>(attributeName.utf16()));
    return attribute ? SafeXmlParser::ToQString(attribute->getNodeValue()) : QString();
}

DOMDocument* CPackXMLFile::ParserXML(const QString&)
{
    return nullptr;
}

DOMElement* CPackXMLFile::AddNode(const QString&, int, DOMElement*)
{
    return nullptr;
}

DOMElement* CPackXMLFile::AddNode(const QString&, const QString&, DOMElement*)
{
    return nullptr;
}

DOMElement* CPackXMLFile::GetCurElem()
{
    return nullptr;
}
