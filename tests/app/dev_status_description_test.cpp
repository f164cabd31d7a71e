// The additional-status description read from its file and from the same bytes must agree.

#include "app/DevStatusDescription.h"
#include "base/MyLzmaPack.h"

#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

// Packs a small XML configuration with LZMA, spoils it in several ways, and checks that
// DevStatusDescription treats a file and the same bytes in memory alike. pack makes the good
// input: it copies the compressor's buffer before freeing it with delete[], and returns an empty
// array when the compressor reports an error. The parameterised test writes the bytes to a
// temporary file, loads one object through Load and another through LoadPacked, and compares both
// results with the expected flag and the two trees with each other.
QByteArray pack(const QByteArray& xml)
{
    BYTE* out = nullptr;
    UINT len = 0;
    CMyLzmaPack packer;
    if (packer.Compress(&out, &len, reinterpret_cast<const BYTE*>(xml.constData()), UINT(xml.size())) != 0)
        return {};
    QByteArray packed(reinterpret_cast<const char*>(out), qsizetype(len));
    delete[] out;
    return packed;
}

const QByteArray kXml = R"(<Cfg><Specific><Typecode Desc="e0b3"><byte Desc="Sensor"><bit Desc="S0"/></byte>
<byte Desc="Empty"/></Typecode></Specific><Common Desc="Extended"><Bit Desc="M"/><Bit Desc="A"/></Common></Cfg>)";

struct DescriptionFile {
    const char* name;
    QByteArray bytes;
    bool loads;
};

void PrintTo(const DescriptionFile& file, std::ostream* os)
{
    *os << file.name;
}

// The trees of the file's own type, of a type it does not name and of the largest code.
QStringList trees(const DevStatusDescription& description)
{
    QStringList out;
    for (WORD type : {WORD(0xE0B3), WORD(0x1234), WORD(0xFFFF)})
        for (const DevStatusDescription::TreeByte& byte : description.BuildTree(type))
            out << byte.caption + '|' + byte.bits.join(',') + '|' + QString::number(byte.statusIndex);
    return out;
}

class DevStatusRouteTest : public ::testing::TestWithParam<DescriptionFile> {
protected:
    testsupport::TempDir dir;
};

TEST_P(DevStatusRouteTest, FileAndBytesAgree)
{
    const DescriptionFile& file = GetParam();
    const QString path = dir.file("DevStatusCfg.cfg");
    {
        // The inner block closes the file before Load opens it; QFile buffers its writes, so an
        // open handle could leave the path short of bytes.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(file.bytes), file.bytes.size());
    }
    DevStatusDescription fromFile;
    DevStatusDescription fromBytes;
    EXPECT_EQ(fromFile.Load(path), file.loads);
    EXPECT_EQ(fromBytes.LoadPacked(file.bytes), file.loads);
    EXPECT_EQ(fromFile.IsLoaded(), fromBytes.IsLoaded());
    // For the cases that do not load, this still requires both objects to be left giving the same
    // trees.
    EXPECT_EQ(trees(fromFile), trees(fromBytes));
}

QByteArray announcing(QByteArray packed, char highByte)
{
    // Needs at least four bytes. The argument is taken by value, so the caller's array keeps its
    // own fourth byte.
    packed[3] = highByte;
    return packed;
}

// The flag is what both routes must return: just the intact packing loads, while the XML without
// packing is refused like the damaged inputs.
INSTANTIATE_TEST_SUITE_P(Files, DevStatusRouteTest,
                         ::testing::Values(DescriptionFile{"packed", pack(kXml), true},
                                           DescriptionFile{"cut", pack(kXml).chopped(8), false},
                                           DescriptionFile{"overAnnounced", announcing(pack(kXml), 0x7F), false},
                                           DescriptionFile{"notXml", pack("<Cfg"), false},
                                           DescriptionFile{"plainXml", kXml, false},
                                           DescriptionFile{"empty", QByteArray(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
