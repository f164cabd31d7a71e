#pragma once

// The additional-status description (OEMConf/DevStatusCfg.cfg): captions of the command-48
// status bytes and their bits, per device type and common to all devices. The packed XML is read
// once; what the pane needs of it is kept, the XML document is not.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class DevStatusDescription {
public:
    // A description is a few kilobytes; anything far larger is damaged or hostile and is refused
    // before it is read or unpacked.
    static constexpr qint64 kMaxFileSize = 1024 * 1024;
    static constexpr UINT kMaxUnpackedSize = 4u * 1024u * 1024u;
    // The additional status is record bytes 792 to 816; a byte has eight bits.
    static constexpr int kMaxStatusBytes = 25;
    static constexpr int kBitsPerByte = 8;
    static constexpr int kUndefinedBytes = 6;

    // One top-level item of the More Status tree.
    struct TreeByte {
        QString caption;
        QStringList bits;     // at most eight, bit 0 first
        int statusIndex = -1; // the answer byte (record byte 792 + index) it shows; -1: none
    };

    // Reads, unpacks and parses the file. False (and no description) when it is missing, too
    // large, not a packed container, or not XML.
    bool Load(const QString& path);
    bool LoadPacked(const QByteArray& packed);
    bool LoadXml(const QByteArray& xml);
    bool IsLoaded() const { return m_loaded; }

    // The tree for a device type: its specific bytes (or six undefined ones), then the common
    // bytes. Empty without a description.
    QList<TreeByte> BuildTree(WORD typeCode) const;

    // The type code as the description writes it ("%0x": e0b3, ff).
    static QString TypeText(WORD typeCode);

private:
    struct ByteDesc {
        QString caption;
        QStringList bits;
        bool hasBits = false;
    };
    struct TypeDesc {
        QString typeText;
        bool hasChildren = false;
        QList<ByteDesc> bytes;
    };

    bool m_loaded = false;
    QList<TypeDesc> m_types;
    QList<ByteDesc> m_common;
};
