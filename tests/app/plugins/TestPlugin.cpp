// A page plug-in for the host's tests, built under several table names. Each page records the
// page messages it hears in its "events" property, and carries its plug-in's name and a serial
// number that is new for every page the module creates. Every module registers a dialog template
// and a text under the same ids as the others, each with its own name in it.

#include "app/PluginContract.h"
#include "base/Language.h"
#include "platform/DialogTemplate.h"
#include "platform/ResourceStrings.h"

#include <QLabel>
#include <QStringList>
#include <QVariant>

namespace {

int g_serial = 0;

// Ids that every test module uses for its own resources.
constexpr UINT kOwnTemplateId = 64991;
constexpr int kOwnTextId = 64991;
constexpr int kOwnLabelId = 1;

void OwnControls(QWidget* page)
{
    platform::SetControlId(new QLabel(QStringLiteral(TEST_PLUGIN_NAME), page), kOwnLabelId);
}

const platform::DialogTemplateRegistrar kOwnTemplate({kOwnTemplateId, "IDD_TEST_OWN", &OwnControls});
const platform::StringTableRegistrar kOwnTexts(TALVIK_THIS_MODULE, {{kOwnTextId, u"text of " TEST_PLUGIN_NAME}});

class TestPage final : public CTablePage {
public:
    TestPage(QWidget* parent, int index) : CTablePage(kOwnTemplateId, parent)
    {
        Create(kOwnTemplateId, parent);
        setProperty("ownText", GetResString(QStringLiteral("test"), kOwnTextId, QString()));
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
