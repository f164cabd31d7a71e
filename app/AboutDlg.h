#pragma once

// The About box (dialog 100): version and release time; a double click on the empty line below
// shows the build identification.

#include "platform/Dialog.h"

class VrAboutDlg : public platform::Dialog {
public:
    static constexpr UINT IDD = 100;
    static constexpr int kIdVersion = 1015;
    static constexpr int kIdReleaseTime = 1048;
    static constexpr int kIdBuild = 1049;
    static constexpr int kIdOk = 1;

    explicit VrAboutDlg(QWidget* parent = nullptr);

    // "Talvik Ver 3.1.3.0", or "Ostrovel Ver 3.1.3.0" when both Russian switches are on.
    static QString VersionLine();
    static QString BuildIdentification();
    void ShowBuildIdentification();

protected:
    BOOL OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool OnCommandTable(UINT id, int code) override;
};
