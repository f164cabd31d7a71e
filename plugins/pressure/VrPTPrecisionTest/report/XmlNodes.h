#pragma once

// Small helpers over xerces-c's document model for the workbook's parts: names without their
// prefix, attributes and children by name, texts as QString.

#include "base/SafeXmlParser.h"

#include <xercesc/dom/DOM.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace report::xml {

// QString as xerces text; both are UTF-16.
class X {
public:
    explicit X(const QString& s) : s_(s) {}
    operator const XMLCh*() const { return reinterpret_cast<const XMLCh*>(s_.utf16()); }

private:
    QString s_;
};

inline QString Q(const XMLCh* s)
{
    return SafeXmlParser::ToQString(s);
}

inline QString Local(const XERCES_CPP_NAMESPACE::DOMNode* n)
{
    return n->getLocalName() ? Q(n->getLocalName()) : Q(n->getNodeName());
}

inline QString Attr(const XERCES_CPP_NAMESPACE::DOMElement* e, const char* name)
{
    return Q(e->getAttribute(X(QString::fromLatin1(name))));
}

inline bool HasAttr(const XERCES_CPP_NAMESPACE::DOMElement* e, const char* name)
{
    return e->hasAttribute(X(QString::fromLatin1(name)));
}

inline QList<XERCES_CPP_NAMESPACE::DOMElement*> Children(const XERCES_CPP_NAMESPACE::DOMNode* parent,
                                                         const QString& local)
{
    QList<XERCES_CPP_NAMESPACE::DOMElement*> out;
    for (XERCES_CPP_NAMESPACE::DOMNode* n = parent->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == XERCES_CPP_NAMESPACE::DOMNode::ELEMENT_NODE && Local(n) == local)
            out << static_cast<XERCES_CPP_NAMESPACE::DOMElement*>(n);
    return out;
}

inline XERCES_CPP_NAMESPACE::DOMElement* Child(const XERCES_CPP_NAMESPACE::DOMNode* parent, const QString& local)
{
    for (XERCES_CPP_NAMESPACE::DOMNode* n = parent->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == XERCES_CPP_NAMESPACE::DOMNode::ELEMENT_NODE && Local(n) == local)
            return static_cast<XERCES_CPP_NAMESPACE::DOMElement*>(n);
    return nullptr;
}

// Every text below a node, in document order.
inline QString Text(const XERCES_CPP_NAMESPACE::DOMNode* n)
{
    return n ? Q(n->getTextContent()) : QString();
}

// An attribute's whole-number value; none when absent or no number.
inline std::optional<int> IntAttr(const XERCES_CPP_NAMESPACE::DOMElement* e, const char* name)
{
    bool ok = false;
    const int value = Attr(e, name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace report::xml
