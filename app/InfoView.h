#pragma once

// The information pane: sixteen HART status lamps, the response text of the last exchange in the
// frame's status bar, and the More Status tree of a HART 7 device's additional status.

#include "app/DevStatusDescription.h"
#include "app/StatusTree.h"
#include "platform/Window.h"

#include <QList>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;

// What the pane needs of the frame around it.
class VrInfoPaneHost {
public:
    virtual ~VrInfoPaneHost() = default;
    // Status-bar pane 0.
    virtual void SetStatusText(const QString& text) = 0;
    // A communication-error lamp lit: open the collapsed pane column.
    virtual void OpenInfoPane() = 0;
};

class VrInfoView : public QWidget, public platform::Window {
public:
    static constexpr int kLampCount = 16;
    static constexpr int kLampIds[kLampCount] = {1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011,
                                                 1012, 1013, 1020, 1021, 1022, 1023, 1024, 1025};
    static constexpr int kLabelIds[kLampCount] = {1018, 1019, 1026, 1027, 1028, 1029, 1030, 1031,
                                                  1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039};
    static constexpr int kGroupBoxId = 1050;
    static constexpr int kStatusTreeId = 1049;
    static constexpr UINT_PTR kTimerId = 5;
    static constexpr int kLampSize = 18;

    explicit VrInfoView(QWidget* parent = nullptr, VrInfoPaneHost* host = nullptr);
    ~VrInfoView() override;

    void SetHost(VrInfoPaneHost* host) { m_host = host; }

    // The first update: registration, dark lamps, texts, the tree and the description from
    // <program folder>/OEMConf/DevStatusCfg.cfg. Returns whether the description loaded.
    bool OnInitialUpdate();
    bool LoadDescription(const QString& path);
    void Localize();

    // The bitmap each lamp shows (162 dark, 163 or 164 lit).
    int GetLampImage(int lamp) const;
    bool IsTreeReady() const { return m_bTreeReady; }
    bool IsGroupBoxVisible() const;
    const StatusTreeControl& StatusTree() const { return *m_pStatusTree; }
    const DevStatusDescription& Description() const { return m_description; }
    WORD GetStatusType() const { return m_wStatusType; }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDestroy() override;

private:
    LRESULT OnInfoPane(WPARAM wParam, LPARAM lParam);
    LRESULT OnInfoLight(WPARAM wParam, LPARAM lParam);
    LRESULT OnInfoTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitStatusTree(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideMoreStatusInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnClearStatusTree(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateMoreStatus(WPARAM wParam, LPARAM lParam);

    void SetLamp(int lamp, int bitmapId);
    void AllLampsDark();
    void BuildTree();
    void RedrawTree();

    VrInfoPaneHost* m_host = nullptr;
    std::array<QLabel*, kLampCount> m_lamps{};
    std::array<int, kLampCount> m_lampImages{};
    std::array<QLabel*, kLampCount> m_labels{};
    QGroupBox* m_groupBox = nullptr;
    VrStatusTree* m_pStatusTree = nullptr;
    DevStatusDescription m_description;
    QList<DevStatusDescription::TreeByte> m_treeBytes;
    // Stored bit states per additional-status byte (entry i = record byte 792 + i).
    QList<std::array<int, DevStatusDescription::kBitsPerByte>> m_byteStates;
    WORD m_wStatusType = 0;
    bool m_bTreeReady = false;
};
