#pragma once

// The application object: the daily log, the language, the recent-file list, the main frame with
// its panes, and the window's size, place and title.

#include "app/RecentFileList.h"

#include <QSize>

#include <memory>

class VrMainFrame;

class VrTalvikApp {
public:
    struct WindowRect {
        int x;
        int y;
        int width;
        int height;
    };
    // About four fifths of the screen, centred: width 4cx/5 + 30, height 4cy/5 - 40.
    static WindowRect ComputeWindowRect(int cx, int cy);

    VrTalvikApp();
    ~VrTalvikApp();

    // The start-up; false ends the program.
    bool InitInstance();
    // The end: the frame is taken down in order, the recent-file list saved.
    int ExitInstance();

    VrMainFrame* MainFrame() const { return m_pMainWnd.get(); }
    VrRecentFileList& RecentFiles() { return m_recentFiles; }

protected:
    // The frame the program shows; tests make their own.
    virtual std::unique_ptr<VrMainFrame> MakeMainFrame();
    // The screen's size in pixels.
    virtual QSize ScreenSize() const;

private:
    std::unique_ptr<VrMainFrame> m_pMainWnd;
    VrRecentFileList m_recentFiles;
};
