/*
 * Turns the packed status description into caption lists and builds the status tree of a device
 * type from them. Load reads the file and passes it to LoadPacked, which unpacks it for LoadXml;
 * each stage can also be entered directly. Each of them first clears m_loaded, and only a
 * successful parse sets it again. BuildTree depends on that flag and yields nothing without it.
 */
#include "app/DevStatusDescription.h"

#include "base/MyLzmaPack.h"
#include "base/PackXMLFile.h"
#include "base/SafeXmlParser.h"

#include <QFile>

#include <xercesc/dom/DOM.hpp>

#include <memory>

using namespace XERCES_CPP_NAMESPACE;

namespace {

QString NodeName(const DOMNode* node)
{
    return SafeXmlParser::ToQString(node->getNodeName());
}

QString Desc(const DOMNode* node)
{
    return CPackXMLFile::GetXMLNodeAttrValue(node, QStringLiteral("Desc"));
}

// The element children of node named name (without regard to case), in document order.
QList<const DOMNode*> ChildElements(const DOMNode* node, const QString& name)
{
    QList<const DOMNode*> found;
    for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        // Only direct children count, and the type check skips the text nodes that whitespace
        // between elements produces.
        if (child->getNodeType() == DOMNode::ELEMENT_NODE
            && NodeName(child).compare(name, Qt::CaseInsensitive) == 0)
            found.append(child);
    }
    return found;
}

// The position in the list is the bit number, so a bit element without a description still has to
// keep its place.
QStringList BitCaptions(const DOMNode* byteNode, const QString& bitName)
{
    QStringList bits;
    for (const DOMNode* bit : ChildElements(byteNode, bitName))
        bits.append(Desc(bit));
    return bits;
}

} // namespace

QString DevStatusDescription::TypeText(WORD typeCode)
{
    // There are no leading zeros: 0x000A gives "a", so a description that writes "0a" does not
    // match in BuildTree.
    return QString::number(typeCode, 16);
}

bool DevStatusDescription::Load(const QString& path)
{
    m_loaded = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return false;
    // One byte more than the limit is requested, so a file that grew after the size check is still
    // refused by LoadPacked.
    return LoadPacked(file.read(kMaxFileSize + 1));
}

bool DevStatusDescription::LoadPacked(const QByteArray& packed)
{
    m_loaded = false;
    if (packed.size() < static_cast<qsizetype>(CMyLzmaPack::kHeaderSize) || packed.size() > kMaxFileSize)
        return false;
    // Refuse a header that announces more than a description can be, before allocating for it.
    UINT announced = 0;
    // The size is stored low byte first, so the loop starts at the highest byte: 00 10 00 00 gives
    // 0x1000, or 4096.
    for (int i = 3; i >= 0; --i)
        announced = (announced << 8) | static_cast<BYTE>(packed[static_cast<qsizetype>(CMyLzmaPack::kSizeOffset) + i]);
    if (announced > kMaxUnpackedSize)
        return false;
    BYTE* out = nullptr;
    UINT outLen = 0;
    CMyLzmaPack pack;
    if (pack.UnCompress(&out, &outLen, reinterpret_cast<const BYTE*>(packed.constData()),
                        static_cast<UINT>(packed.size())) != 0 || !out)
        return false;
    // The unpacked buffer belongs to this function from here on and is released once LoadXml has
    // returned; the QByteArray holds its own copy.
    const std::unique_ptr<BYTE[]> owned(out);
    return LoadXml(QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(outLen)));
}

bool DevStatusDescription::LoadXml(const QByteArray& xml)
{
    m_loaded = false;
    m_types.clear();
    m_common.clear();
    // Collected in locals and moved into the members only after the parse succeeded, so a document
    // that fails halfway leaves no partial description.
    QList<TypeDesc> types;
    QList<ByteDesc> common;
    const bool parsed = SafeXmlParser::Parse(xml, QStringLiteral("DevStatusCfg.cfg"), [&](const DOMDocument& doc) {
        const DOMNodeList* specifics = doc.getElementsByTagName(u"Specific");
        for (XMLSize_t s = 0; specifics && s < specifics->getLength(); ++s) {
            for (const DOMNode* typeNode : ChildElements(specifics->item(s), QStringLiteral("Typecode"))) {
                TypeDesc type;
                type.typeText = Desc(typeNode);
                // Any child node counts here, even text; BuildTree passes over a type that has
                // none.
                type.hasChildren = typeNode->hasChildNodes();
                for (const DOMNode* byteNode : ChildElements(typeNode, QStringLiteral("byte"))) {
                    ByteDesc byte;
                    byte.caption = Desc(byteNode);
                    byte.bits = BitCaptions(byteNode, QStringLiteral("bit"));
                    // A byte without bits is a mere caption: BuildTree shows it but gives it no
                    // status index.
                    byte.hasBits = !byte.bits.isEmpty();
                    type.bytes.append(byte);
                }
                types.append(type);
            }
        }
        const DOMNodeList* commons = doc.getElementsByTagName(u"Common");
        for (XMLSize_t c = 0; commons && c < commons->getLength(); ++c) {
            ByteDesc byte;
            byte.caption = Desc(commons->item(c));
            byte.bits = BitCaptions(commons->item(c), QStringLiteral("Bit"));
            byte.hasBits = true; // every common byte takes its place in the answer
            common.append(byte);
        }
    }, SafeXmlParser::Doctype::Allowed); // an OEM's description may name a document type
    if (!parsed)
        return false;
    m_types = std::move(types);
    m_common = std::move(common);
    m_loaded = true;
    return true;
}

QList<DevStatusDescription::TreeByte> DevStatusDescription::BuildTree(WORD typeCode) const
{
    QList<TreeByte> tree;
    if (!m_loaded)
        return tree;
    // Counts the bytes that take a place in the answer. With three bytes of which the second has
    // no bits, the indices are 0, -1 and 1.
    int nextIndex = 0;
    auto add = [&](const QString& caption, const QStringList& bits, bool hasEntry) {
        TreeByte byte;
        byte.caption = caption;
        byte.bits = bits.mid(0, kBitsPerByte);
        // Entries past the additional-status bytes would show unrelated record bytes.
        if (hasEntry) {
            // Past the limit the item stays in the tree with index -1, and counting goes on.
            if (nextIndex < kMaxStatusBytes)
                byte.statusIndex = nextIndex;
            ++nextIndex;
        }
        tree.append(byte);
    };

    const QString text = TypeText(typeCode);
    bool anyByte = false;
    // Every entry with a matching type code contributes its bytes, in document order.
    for (const TypeDesc& type : m_types) {
        if (!type.hasChildren || type.typeText.compare(text, Qt::CaseInsensitive) != 0)
            continue;
        for (const ByteDesc& byte : type.bytes) {
            add(byte.caption, byte.bits, byte.hasBits);
            anyByte = true;
        }
    }
    // This covers an unknown type and also a matching one without byte elements. The placeholders
    // take indices 0 to 5, so the common bytes then start at 6.
    if (!anyByte) {
        const QString undefined = QStringLiteral("Undefined");
        const QStringList bits(kBitsPerByte, undefined);
        for (int i = 0; i < kUndefinedBytes; ++i)
            add(undefined, bits, true);
    }
    for (const ByteDesc& byte : m_common)
        add(byte.caption, byte.bits, true);
    return tree;
}
