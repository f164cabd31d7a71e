#pragma once

// The air-stable limit (template 13001): the limit below which the air-source monitor calls the
// pressure stable, shown and stored in "%e" notation.

#include "platform/Dialog.h"

#include <QString>

#include <optional>

class VrDlgAirLimit : public platform::Dialog {
public:
    static constexpr UINT IDD = 13001;
    static constexpr int kIdLimit = 13002;
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

    explicit VrDlgAirLimit(QWidget* parent = nullptr);

    void Localize();

    // The number at the start of text, read as "%lf" reads it (blanks before it skipped, anything
    // after it ignored); none when no number starts the text or it is not finite.
    static std::optional<double> ScanLimit(const QString& text);

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnOK() override { OnBnClickedOk(); }

    void OnBnClickedOk();

private:
    void OnBnClickedCancel() { OnCancel(); }
};
