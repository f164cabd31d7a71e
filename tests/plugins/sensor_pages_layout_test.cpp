// The attached sensor information and sensor range pages in the whole program against the demo
// loop, at the start geometry of a small screen (1366 x 768): every control lies whole inside its
// page, none covers another, edits and lists are not squeezed below their height, and each list
// is wide enough for its longest entry. Screenshots go to /tmp/talvik-<page>-1366x768.png.

#include "DemoScreenFixture.h"

namespace {

using demoscreen::PumpUntil;

class SensorPagesLayoutTest : public demoscreen::DemoScreenTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The two pressure transmitters of the demo loop.
        StartDemo({"Common", "VrSensorSheet", "VrPTAdjustSensor"}, {0, 5});
    }
};

TEST_F(SensorPagesLayoutTest, AttachedInformationPageKeepsItsRoom)
{
    CTablePage* page = Show(0, QStringLiteral("Attached Information"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !page->GetDlgItemAs<QLineEdit>(22000)->text().isEmpty(); }));
    ExpectLaidOut(page, "attached");
    Shot("attached");
}

TEST_F(SensorPagesLayoutTest, SensorRangePageKeepsItsRoom)
{
    CTablePage* page = Show(5, QStringLiteral(" Sensor Range"));
    ASSERT_NE(page, nullptr);
    ExpectLaidOut(page, "range");
    Shot("range");
}

} // namespace
