/*
 * Checks the lookup of texts by id in tables that modules register and take back. A lookup with a
 * module name tries that module's table first and then the others in order of registration; an id
 * found nowhere gives a null string. The tables outlive a single test unless removed, and the
 * first test leaves its own registered, so each test keeps to ids of its own.
 */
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

TEST(ResourceStrings, AModuleFindsItsOwnTextBeforeTheChain)
{
    // Two plug-ins give one id texts of their own; a third module has none.
    const std::uint64_t level = platform::RegisterStringTable("VrLevel", {{900101, u"level text"}});
    const std::uint64_t temperature =
        platform::RegisterStringTable("VrTemperature", {{900101, u"temperature text"}, {900102, u"only here"}});
    struct Case {
        const char* module;
        std::uint32_t id;
        const char* text;
    };
    const Case cases[] = {
        {"VrLevel", 900101, "level text"},
        {"VrTemperature", 900101, "temperature text"},
        {"VrPressure", 900101, "level text"}, // no own table: the earliest of the chain
        {"VrLevel", 900102, "only here"},     // not in its own table: the chain's
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::LoadResString(c.id, c.module), QString::fromUtf8(c.text)) << c.module << " " << c.id;

    // An unloaded module's texts are gone; the other module's stay.
    platform::UnregisterStringTable(level);
    // With its own table gone, VrLevel falls back to the chain, where the temperature table is now
    // the earliest with this id.
    EXPECT_EQ(platform::LoadResString(900101, "VrLevel"), QString("temperature text"));
    platform::UnregisterStringTable(temperature);
    EXPECT_TRUE(platform::LoadResString(900101, "VrTemperature").isNull());
    EXPECT_TRUE(platform::LoadResString(900102, "VrLevel").isNull());
}

TEST(ResourceStrings, RegistrarRemovesItsTableWhenItGoes)
{
    {
        // It has to be a named object: a temporary would take its table back at the end of the
        // statement, before the lookup.
        const platform::StringTableRegistrar registrar("VrScoped", {{900201, u"scoped"}});
        EXPECT_EQ(platform::LoadResString(900201, "VrScoped"), QString("scoped"));
    }
    EXPECT_TRUE(platform::LoadResString(900201, "VrScoped").isNull());
}
