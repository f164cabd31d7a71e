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

#include <cstdio>
#include <memory>
#include <mutex>

XERCES_CPP_NAMESPACE_USE

namespace {

// Every external DTD or entity resolves to nothing, so no file or URL is ever read.
class EmptyEntityResolver : public XMLEntityResolver {
public:
    InputSource* resolveEntity(XMLResourceIdentifier*) override
    {
        static const XMLByte kNothing[1] = {0};
        return new MemBufInputSource(kNothing, 0, "empty", false);
    }
};

// Errors and warnings are ignored; a fatal error ends the parse.
class StopAtFatalError : public HandlerBase {
public:
    void warning(const SAXParseException&) override {}
    void error(const SAXParseException&) override {}
    void fatalError(const SAXParseException& e) override { throw e; }
};

void printException(const XMLCh* message)
{
    const QByteArray text = SafeXmlParser::ToQString(message).toLocal8Bit();
    std::fputs("Exception message is: \n", stdout);
    std::fputs(text.constData(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

} // namespace

bool SafeXmlParser::EnsureInitialised()
{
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
    static_assert(sizeof(XMLCh) == sizeof(char16_t));
    return text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text)) : QString();
}

bool SafeXmlParser::Parse(const QByteArray& bytes, const QString& systemId,
                          const std::function<void(const DOMDocument&)>& visit)
{
    return ParseForEdit(bytes, systemId, [&](DOMDocument& doc) { visit(doc); });
}

bool SafeXmlParser::ParseForEdit(const QByteArray& bytes, const QString& systemId,
                                 const std::function<void(DOMDocument&)>& visit)
{
    if (std::size_t(bytes.size()) > kMaxDocumentSize || !EnsureInitialised())
        return false;

    SecurityManager security;
    security.setEntityExpansionLimit(kEntityExpansionLimit);
    EmptyEntityResolver resolver;
    StopAtFatalError errors;
    bool ok = false;
    try {
        XercesDOMParser parser;
        parser.setValidationScheme(XercesDOMParser::Val_Never);
        parser.setDoNamespaces(true);
        parser.setDoSchema(false);
        parser.setLoadSchema(false);
        parser.setSkipDTDValidation(true);
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        parser.setCreateEntityReferenceNodes(false);
        parser.setSecurityManager(&security);
        parser.setXMLEntityResolver(&resolver);
        parser.setErrorHandler(&errors);

        const QByteArray id = systemId.toUtf8();
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.constData()),
                                 XMLSize_t(bytes.size()), id.constData(), false);
        parser.parse(source);
        DOMDocument* doc = parser.getDocument();
        if (doc && doc->getDocumentElement()) {
            visit(*doc);
            ok = true;
        }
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
    if (!EnsureInitialised())
        return {};
    static const XMLCh kLs[] = {chLatin_L, chLatin_S, chNull};
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(kLs);
    if (!impl)
        return {};
    QByteArray out;
    try {
        std::unique_ptr<DOMLSSerializer, void (*)(DOMLSSerializer*)> writer(
            static_cast<DOMImplementationLS*>(impl)->createLSSerializer(), [](DOMLSSerializer* w) { w->release(); });
        std::unique_ptr<DOMLSOutput, void (*)(DOMLSOutput*)> target(
            static_cast<DOMImplementationLS*>(impl)->createLSOutput(), [](DOMLSOutput* o) { o->release(); });
        MemBufFormatTarget buffer;
        static const XMLCh kUtf8[] = {chLatin_U, chLatin_T, chLatin_F, chDash, chDigit_8, chNull};
        target->setEncoding(kUtf8);
        target->setByteStream(&buffer);
        if (!writer->write(&document, target.get()))
            return {};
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
