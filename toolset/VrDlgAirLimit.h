#pragma once

// The air-stable limit (template 13001): the limit below which the air-source monitor calls the
// pressure stable, shown and stored in "%e" notation.

#include "platform/Dialog.h"

class VrDlgAirLimit : public platform::Dialog {
public:
    static constexpr UINT IDD = 13001;
    static constexpr int kIdLimit = 13002;
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

    explicit VrDlgAirLimit(QWidget* parent = nullptr);

    void Localize();

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnOK() override { OnBnClickedOk(); }

    void OnBnClickedOk();

private:
    void OnBnClickedCancel() { OnCancel(); }
};
