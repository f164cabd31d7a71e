#include "platform/ResourceStrings.h"

#include <gtest/gtest.h>

TEST(ResourceStrings, FirstRegisteredLibraryWinsAndMissingIdIsNull)
{
    platform::RegisterStringTable("first", {{900001, u"Open Serial Port Wrong."}, {900002, u"ä°"}});
    platform::RegisterStringTable("second", {{900001, u"other"}, {900003, u"third"}});
    EXPECT_EQ(platform::LoadResString(900001), QString("Open Serial Port Wrong."));
    EXPECT_EQ(platform::LoadResString(900002), QString::fromUtf8("ä°"));
    EXPECT_EQ(platform::LoadResString(900003), QString("third"));
    EXPECT_TRUE(platform::LoadResString(900004).isNull());
}
