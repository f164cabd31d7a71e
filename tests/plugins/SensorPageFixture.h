#pragma once

// What the tests of both sensor page builds share over the loop page fixture: the requests of
// chosen commands as the device got them, and the boxes as a user reads and chooses them.

#include "LoopPageFixture.h"
#include "SimPageFixture.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace sensorpagetest {

using Frames = std::vector<std::pair<int, QByteArray>>;

// A float as the simulator keeps it (big-endian).
inline hartsim::Bytes Be(float f)
{
    const QByteArray b = simpage::BigEndian(f);
    return hartsim::Bytes(b.begin(), b.end());
}

inline hartsim::Bytes Floats(std::initializer_list<float> values)
{
    hartsim::Bytes out;
    for (float v : values) {
        const hartsim::Bytes b = Be(v);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

class SensorPageFixture : public looppage::LoopPageTest {
protected:
    // The requests of these commands, in the order the device got them.
    Frames SentOf(std::initializer_list<int> commands) const
    {
        Frames out;
        for (const looppage::Request& r : Requests())
            if (std::find(commands.begin(), commands.end(), r.command) != commands.end())
                out.emplace_back(r.command, r.data);
        return out;
    }
    static QComboBox* Box(const CTablePage* page, int id) { return page->GetDlgItemAs<QComboBox>(id); }
    static QString Chosen(const CTablePage* page, int id) { return Box(page, id)->currentText(); }
    static void Choose(CTablePage* page, int id, int item)
    {
        QComboBox* box = Box(page, id);
        box->setCurrentIndex(item);
        emit box->activated(item); // as the user chooses
    }
    static QStringList Items(const CTablePage* page, int id)
    {
        QStringList out;
        for (int i = 0; i < Box(page, id)->count(); ++i)
            out << Box(page, id)->itemText(i);
        return out;
    }
    static bool Enabled(const CTablePage* page, int id) { return page->GetDlgItem(id)->isEnabled(); }
};

} // namespace sensorpagetest
