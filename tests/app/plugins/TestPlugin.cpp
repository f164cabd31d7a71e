// A page plug-in for the host's tests, built under several table names. Each page records the
// page messages it hears in its "events" property, and carries its plug-in's name and a serial
// number that is new for every page the module creates.

#include "app/PluginContract.h"
#include "platform/DialogTemplate.h"

#include <QStringList>
#include <QVariant>

namespace {

int g_serial = 0;

void NoControls(QWidget*) {}

const platform::DialogTemplate kTemplate{64990, "", &NoControls};

class TestPage final : public CTablePage {
public:
    TestPage(QWidget* parent, int index) : CTablePage(kTemplate.id, parent)
    {
        Create(kTemplate, parent);
        setWindowTitle(QStringLiteral("%1 %2").arg(QLatin1String(TEST_PLUGIN_NAME)).arg(index));
        setProperty("plugin", QStringLiteral(TEST_PLUGIN_NAME));
        setProperty("serial", ++g_serial);
    }
    ~TestPage() override { DestroyWindow(); }

private:
    void Record(const QString& event)
    {
        QStringList events = property("events").toStringList();
        events << event;
        setProperty("events", events);
    }
    void OnPageSelected() override { Record(QStringLiteral("1132")); }
    void OnPageDeActive() override { Record(QStringLiteral("1126")); }
    void OnPageStop() override { Record(QStringLiteral("1128")); }
    void OnPageOpenFile() override { Record(QStringLiteral("1135:") + m_strSpare); }
};

} // namespace

#ifndef TEST_PLUGIN_NO_EXPORT
extern "C" TALVIK_PLUGIN_EXPORT CPageArray* GetDlgArray(QWidget* parent)
{
#ifdef TEST_PLUGIN_NULL
    (void)parent;
    return nullptr;
#else
    auto* pages = new CPageArray;
    for (int i = 0; i < TEST_PLUGIN_PAGES; ++i)
        pages->Add(new TestPage(parent, i));
    return pages;
#endif
}
#endif
