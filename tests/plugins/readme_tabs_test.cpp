// The README's table of the demo devices, their sensor serials and their tabs against the demo
// loop and what the program shows: every plug-in of the build in the program folder, the whole
// demo loop searched, each device selected in turn as a user does. The table is read from the
// README and the devices from the demo loop, so a device added to the loop needs its row, and a
// page added to a device type its tab.

#include "DemoScreenFixture.h"

#include <QDir>
#include <QLineEdit>

#include <fstream>
#include <map>

namespace {

using demoscreen::PumpUntil;

constexpr int kIdentityTag = 9015;

struct ReadmeRow {
    int address = -1;
    QString serial; // the "Sensor serial" column's text, when the table has one
    QStringList tabs;
};

// A table cell as plain text: emphasis and code marks dropped, blanks trimmed.
QString Plain(QString cell)
{
    return cell.remove(QStringLiteral("**")).remove(QLatin1Char('`')).trimmed();
}

// The cells of a table line, without the empty texts outside its outer bars.
QStringList Cells(const QString& line)
{
    const QStringList cells = line.split(QLatin1Char('|'));
    return cells.mid(1, cells.size() - 2);
}

// The rows of the README's table whose header begins "| Device | Polling address |", by tag;
// the tabs are the column headed "Tabs".
std::map<QString, ReadmeRow> ReadmeTable(QString& error)
{
    std::ifstream in(TALVIK_README);
    if (!in) {
        error = QStringLiteral("cannot read " TALVIK_README);
        return {};
    }
    std::map<QString, ReadmeRow> rows;
    int tabsColumn = -1;
    int serialColumn = -1;
    std::string line;
    while (std::getline(in, line)) {
        const QString text = QString::fromStdString(line).trimmed();
        if (tabsColumn < 0) {
            if (text.startsWith(QStringLiteral("| Device | Polling address |"))) {
                QStringList header = Cells(text);
                for (QString& cell : header)
                    cell = Plain(cell);
                tabsColumn = static_cast<int>(header.indexOf(QStringLiteral("Tabs")));
                serialColumn = static_cast<int>(header.indexOf(QStringLiteral("Sensor serial")));
                if (tabsColumn < 0) {
                    error = QStringLiteral("the table has no column \"Tabs\"");
                    return {};
                }
            }
            continue;
        }
        if (!text.startsWith(QLatin1Char('|')))
            break;
        const QStringList cells = Cells(text);
        if (cells.size() <= tabsColumn || cells[0].trimmed().startsWith(QStringLiteral("---")))
            continue;
        ReadmeRow row;
        bool ok = false;
        row.address = Plain(cells[1]).toInt(&ok);
        if (!ok)
            error += QStringLiteral("row '%1': no polling address\n").arg(text);
        if (serialColumn >= 0 && serialColumn < cells.size())
            row.serial = Plain(cells[serialColumn]);
        for (const QString& tab : Plain(cells[tabsColumn]).split(QLatin1Char(',')))
            row.tabs << Plain(tab);
        if (!rows.emplace(Plain(cells[0]), row).second)
            error += QStringLiteral("device %1 has two rows\n").arg(Plain(cells[0]));
    }
    if (rows.empty())
        error += QStringLiteral("no table whose header begins \"| Device | Polling address |\"");
    return rows;
}

class ReadmeTabsTest : public demoscreen::DemoScreenTest {
protected:
    // Every page plug-in of the build, as the program folder of a full install holds them.
    static std::vector<std::string> AllPlugins()
    {
        std::vector<std::string> stems;
        for (const QString& name : QDir(demoscreen::kModuleDir).entryList({QStringLiteral("*.so")}, QDir::Files))
            if (!name.startsWith(QStringLiteral("lib")))
                stems.push_back(name.chopped(3).toStdString());
        return stems;
    }

    // Selects the device and gives the captions of its tabs once its identity page has read it.
    QStringList TabsOf(const hartsim::Device& d)
    {
        tree->SetSelectEnabled(true);
        tree->Tree().SelectItem(tree->FindNode(tree->DeviceMgr().GetDeviceAt(d.pollingAddress)));
        const QString tag = QString::fromStdString(d.tag);
        EXPECT_TRUE(PumpUntil([&] {
            CTablePage* identity = Page(0);
            const auto* edit = identity ? identity->GetDlgItemAs<QLineEdit>(kIdentityTag) : nullptr;
            return edit && edit->text().trimmed() == tag && Idle(identity);
        }, guardMs)) << d.tag;
        QStringList tabs;
        for (int i = 0; i < host->TableControl().GetPageCount(); ++i)
            tabs << Page(i)->windowTitle().trimmed();
        return tabs;
    }
};

TEST_F(ReadmeTabsTest, EveryDemoDeviceHasItsTabsInTheReadme)
{
    QString error;
    const std::map<QString, ReadmeRow> readme = ReadmeTable(error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    const std::vector<std::string> plugins = AllPlugins();
    ASSERT_GT(plugins.size(), 10u);
    for (const std::string& stem : plugins) {
        const QString name = QString::fromStdString(stem) + QStringLiteral(".so");
        ASSERT_TRUE(QFile::copy(demoscreen::kModuleDir + QLatin1Char('/') + name, dir.file(name))) << stem;
    }
    std::set<int> addresses;
    for (const hartsim::Device& d : hartsim::demoDevices())
        addresses.insert(d.pollingAddress);
    StartDemo({}, addresses);

    std::set<QString> tags;
    for (const hartsim::Device& d : hartsim::demoDevices()) {
        const QString tag = QString::fromStdString(d.tag);
        tags.insert(tag);
        const QStringList shown = TabsOf(d);
        const auto row = readme.find(tag);
        if (row == readme.end()) {
            ADD_FAILURE() << d.tag << " has no row in the README's table; the program shows: "
                          << shown.join(QStringLiteral(", ")).toStdString();
            continue;
        }
        EXPECT_EQ(row->second.address, d.pollingAddress) << d.tag;
        if (!row->second.serial.isEmpty()) {
            EXPECT_EQ(row->second.serial, QStringLiteral("%1").arg(d.transducerSerial, 6, 16, QLatin1Char('0')).toUpper())
                << d.tag << ": the sensor serial the calibration and precision lists show";
        }
        const QString comma = QStringLiteral(", ");
        EXPECT_EQ(row->second.tabs.join(comma).toStdString(), shown.join(comma).toStdString())
            << d.tag << ": the README's tabs, then the program's";
    }
    for (const auto& [tag, row] : readme)
        EXPECT_TRUE(tags.count(tag)) << tag.toStdString() << " is in the README's table but not in the demo loop";
}

} // namespace
