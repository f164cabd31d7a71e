#pragma once

// A page plug-in against the simulated loop on a pty, with the real device tree and page host: the
// loop is searched, a device selected, the plug-in loaded by the host beside the identity page
// and its tab chosen as a user chooses it. What went over the wire is read back from the
// simulator's frame log; message boxes are answered by HookedPrompts.

#include "../app/AppFixture.h"
#include "PumpUntil.h"

#include "app/LeftView.h"
#include "app/TabFormView.h"
#include "base/TableControl.h"
#include "base/TablePage.h"
#include "base/VrLock.h"
#include "device/VrCellDevice.h"
#include "device/VrDevice.h"
#include "global/VrSetting.h"
#include "platform/Prompts.h"
#include "sim/Loop.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace simpage {

const QString kModuleDir = QStringLiteral(TALVIK_PLUGIN_MODULE_DIR);

template <class Pred>
bool PumpUntil(Pred done, int guardMs = 120000)
{
    return testsupport::PumpUntil(done, guardMs);
}

// Answers message boxes for the user and records them: answers come from the queue in order, and
// an empty queue answers Yes to a Yes/No question and OK to any other box. A hook may act while a
// box is open (the box's caller waits, as it waits for a user), for instance to leave the page
// during a job.
class HookedPrompts final : public platform::PromptService {
public:
    struct Box {
        QString text;
        UINT type;
    };

    HookedPrompts() { platform::SetPromptService(this); }
    ~HookedPrompts() override { platform::SetPromptService(nullptr); }

    void Answer(int answer) { std::lock_guard l(m_); answers_.push_back(answer); }
    // Runs once, on the UI thread, when a box with this text opens; the box then takes its answer.
    void OnBox(const QString& text, std::function<void()> hook)
    {
        std::lock_guard l(m_);
        hooks_.push_back({text, std::move(hook)});
    }
    std::vector<Box> Boxes() const { std::lock_guard l(m_); return boxes_; }
    QStringList Texts() const
    {
        QStringList out;
        for (const Box& b : Boxes())
            out << b.text;
        return out;
    }
    void Clear() { std::lock_guard l(m_); boxes_.clear(); }

    int MessageBox(HWND, const QString& text, const QString&, UINT type) override
    {
        std::function<void()> hook;
        {
            std::lock_guard l(m_);
            boxes_.push_back({text, type});
            for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
                if (it->first == text) {
                    hook = std::move(it->second);
                    hooks_.erase(it);
                    break;
                }
            }
        }
        if (hook)
            hook();
        std::lock_guard l(m_);
        if (answers_.empty())
            return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // The path the next file dialog chooses; without one a file dialog is cancelled.
    void AnswerFile(const QString& path) { std::lock_guard l(m_); files_.push_back(path); }
    std::vector<platform::FileDialogRequest> FileDialogs() const { std::lock_guard l(m_); return fileDialogs_; }

    bool FileDialog(HWND, const platform::FileDialogRequest& request, QString& path) override
    {
        std::lock_guard l(m_);
        fileDialogs_.push_back(request);
        if (files_.empty())
            return false;
        path = files_.front();
        files_.pop_front();
        return true;
    }

private:
    mutable std::mutex m_;
    std::deque<int> answers_;
    std::deque<QString> files_;
    std::vector<platform::FileDialogRequest> fileDialogs_;
    std::vector<std::pair<QString, std::function<void()>>> hooks_;
    std::vector<Box> boxes_;
};

// Command and data of a master's request as the simulator received it.
struct Request {
    int command = -1;
    QByteArray data;
    bool operator==(const Request&) const = default;
};

inline Request ParseRequest(const hartsim::Bytes& frame)
{
    std::size_t i = 0;
    while (i < frame.size() && frame[i] == 0xFF)
        ++i;
    Request r;
    if (i >= frame.size())
        return r;
    const std::size_t addressBytes = (frame[i] & 0x80) ? 5 : 1;
    const std::size_t at = i + 1 + addressBytes;
    if (at + 1 >= frame.size())
        return r;
    r.command = frame[at];
    const std::size_t count = frame[at + 1];
    if (at + 2 + count <= frame.size())
        r.data = QByteArray(reinterpret_cast<const char*>(frame.data() + at + 2), static_cast<int>(count));
    return r;
}

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

inline QByteArray BigEndian(float f)
{
    std::uint32_t v;
    static_assert(sizeof v == sizeof f);
    __builtin_memcpy(&v, &f, 4);
    return Bytes({int(v >> 24) & 0xFF, int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF});
}

inline std::string Describe(const std::vector<Request>& requests)
{
    std::string out;
    for (const Request& r : requests)
        out += std::to_string(r.command) + "[" + r.data.toHex(' ').toStdString() + "] ";
    return out;
}

class SimPageTest : public ProgramFolderTest {
protected:
    void SetUpLoop(const std::vector<hartsim::Device>& devices)
    {
        ProgramFolderTest::SetUp();
        // The page under test may be one the host loads anyway (the identity page's Common).
        std::set<std::string> stems{"Common", "VrNodeTable", "VrLoopSweep", Plugin()};
        for (const std::string& stem : stems) {
            const QString name = QString::fromStdString(stem) + QStringLiteral(".so");
            ASSERT_TRUE(QFile::copy(kModuleDir + QLatin1Char('/') + name, dir.file(name))) << stem;
        }
        VrLock::SetUpLock();
        for (const hartsim::Device& d : devices)
            loop.addDevice(d);
        loop.start();
        VrSetting().SetSerialPort(QString::fromStdString(loop.ptyPath()), QStringLiteral("sim"));
        host = std::make_unique<VrTabFormView>();
        tree = std::make_unique<VrLeftView>();
        tree->AttachPageHost(host.get());
        host->SetTreePane(tree.get());
        tree->SetSettleWait(0);
        tree->OnInitialUpdate();
        host->OnInitialUpdate();
        // Never shown: nothing here is about painting, and painting would start Qt's own image
        // threads, whose hand-overs ThreadSanitizer cannot see in the uninstrumented Qt.
        host->resize(1100, 760);
    }
    void TearDown() override
    {
        tree.reset();
        host.reset();
        loop.stop();
        VrDevice::SetCurrentDevice(nullptr);
        ProgramFolderTest::TearDown();
    }

    // The plug-in's file stem ("VrLevelOps").
    virtual const char* Plugin() const = 0;

    void Search(const std::set<int>& addresses)
    {
        if (tree->IsOnlineOnly())
            tree->ToggleOnlineOnly();
        CXHtmlTree& t = tree->Tree();
        for (HTREEITEM n = t.GetChildItem(tree->RootNode()); n; n = t.GetNextSiblingItem(n)) {
            const auto* cell = reinterpret_cast<const VrCellDevice*>(t.GetItemData(n));
            t.SetCheck(n, addresses.count(cell->m_nAddress) != 0);
        }
        tree->SearchDevices();
        ASSERT_TRUE(PumpUntil([&] { return !tree->DeviceMgr().IsScanning() && tree->IsOnlineOnly(); }));
        ASSERT_EQ(VrDevice::GetOnlineDevCount(), static_cast<int>(addresses.size()));
    }

    // Selects the device, waits for its identity page's read, then has the host load the plug-in
    // and the user choose its tab. Returns the plug-in's page.
    CTablePage* OpenPage(int address)
    {
        tree->SetSelectEnabled(true);
        const HTREEITEM node = tree->FindNode(tree->DeviceMgr().GetDeviceAt(address));
        EXPECT_NE(node, nullptr) << address;
        if (!node)
            return nullptr;
        tree->Tree().SelectItem(node);
        if (!PumpUntil([&] { return Page(0) && Sent(20) && Idle(Page(0)); }))
            return nullptr;
        loop.log().clear();
        const QString fileName = QString::fromLatin1(Plugin()) + QStringLiteral(".dll");
        EXPECT_EQ(host->LoadPlugin(VrSetting().GetModuleFullPath(), fileName), 0);
        const int tab = host->TableControl().GetPageCount() - 1;
        EXPECT_TRUE(host->TableControl().SelectTabByUser(tab));
        return Page(tab);
    }

    CTablePage* Page(int tab) const { return host->TableControl().GetPage(tab); }

public:
    // What a user does with a page's controls; also for the cases of table-driven tests.
    static bool Idle(CTablePage* page) { return !VrLock::IsLocked() && page->IsLock() == 0; }

    std::vector<Request> Requests() const
    {
        std::vector<Request> out;
        for (const hartsim::LogEntry& e : loop.log().entries())
            if (e.direction == hartsim::LogDirection::Received)
                out.push_back(ParseRequest(e.bytes));
        return out;
    }
    // The requests of the given commands, in the order they were sent.
    std::vector<Request> RequestsOf(const std::set<int>& commands) const
    {
        std::vector<Request> out;
        for (const Request& r : Requests())
            if (commands.count(r.command))
                out.push_back(r);
        return out;
    }
    bool Sent(int command) const { return !RequestsOf({command}).empty(); }

    static QString Text(CTablePage* page, int id) { return page->GetDlgItemText(id); }
    static void SetText(CTablePage* page, int id, const QString& text)
    {
        page->GetDlgItemAs<QLineEdit>(id)->setText(text);
    }
    static void Choose(CTablePage* page, int id, int item)
    {
        auto* box = page->GetDlgItemAs<QComboBox>(id);
        box->setCurrentIndex(item);
        // As the user chooses: the list reports the choice, and the page hears the selection change.
        emit box->activated(item);
    }
    static void Click(CTablePage* page, int id) { page->GetDlgItemAs<QPushButton>(id)->click(); }
    static int ListIndex(CTablePage* page, int id) { return page->GetDlgItemAs<QComboBox>(id)->currentIndex(); }

protected:
    static void Shot(QWidget* w, const QString& path)
    {
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(path)) << path.toStdString();
    }

    mutable hartsim::Loop loop;
    std::unique_ptr<VrTabFormView> host;
    std::unique_ptr<VrLeftView> tree;
};

} // namespace simpage
