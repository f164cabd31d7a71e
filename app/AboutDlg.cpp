/*
 * Builds and runs the About box. A static registrar ties the dialog number to SetUpAbout, which
 * creates three empty labels and the OK button; OnInitDialog then fills in the title, the button
 * text and the version lines. It also installs the dialog as event filter on the last label, so a
 * double click there reaches eventFilter, which writes the build identification into that same
 * label.
 */
#include "app/AboutDlg.h"

#include "app/AppStrings.h"
#include "base/Edition.h"
#include "platform/DialogTemplate.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char kVersion[] = "3.1.3.0";
constexpr char kReleaseTime[] = "2026-03-20 18:18:00 +0800";
constexpr char kBuildIdentification[] = "Talvik 3.1.3.0 (Linux, Qt 6)";

void SetUpAbout(QWidget* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    // The loop order is the order from top to bottom, and the ids set here are the ones
    // OnInitDialog uses to fill the labels.
    for (int id : {VrAboutDlg::kIdVersion, VrAboutDlg::kIdReleaseTime, VrAboutDlg::kIdBuild}) {
        auto* label = new QLabel(dialog);
        label->setMinimumWidth(320);
        platform::SetControlId(label, id);
        layout->addWidget(label);
    }
    auto* ok = new QPushButton(dialog);
    ok->setDefault(true);
    platform::SetControlId(ok, VrAboutDlg::kIdOk);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

const platform::DialogTemplateRegistrar kAboutTemplate({VrAboutDlg::IDD, "IDD_ABOUTBOX", &SetUpAbout});

} // namespace

VrAboutDlg::VrAboutDlg(QWidget* parent) : Dialog(IDD, parent) {}

QString VrAboutDlg::VersionLine()
{
    const bool ostrovel = IsRussianEdition() && IsRussianUserEdition();
    return QString::fromLatin1(ostrovel ? "Ostrovel Ver " : "Talvik Ver ") + QString::fromLatin1(kVersion);
}

QString VrAboutDlg::BuildIdentification()
{
    return QString::fromLatin1(kBuildIdentification);
}

BOOL VrAboutDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    // The empty line reports double clicks.
    if (QWidget* build = GetDlgItem(kIdBuild))
        build->installEventFilter(this);
    setWindowTitle(MainText(AppText::AboutTitle));
    SetDlgItemText(kIdOk, MainText(AppText::Ok));
    SetDlgItemText(kIdVersion, VersionLine());
    SetDlgItemText(kIdReleaseTime, QStringLiteral("Release Time: ") + QString::fromLatin1(kReleaseTime));
    SetDlgItemText(kIdBuild, QString());
    return TRUE;
}

void VrAboutDlg::ShowBuildIdentification()
{
    SetDlgItemText(kIdBuild, BuildIdentification());
}

bool VrAboutDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == GetDlgItem(kIdBuild))
        ShowBuildIdentification();
    // The double click is passed on, not consumed, so the base class still decides the result.
    return Dialog::eventFilter(watched, event);
}

bool VrAboutDlg::OnCommandTable(UINT id, int code)
{
    if (id == static_cast<UINT>(kIdOk) && code == BN_CLICKED) {
        OnOK();
        return true;
    }
    return Dialog::OnCommandTable(id, code);
}
