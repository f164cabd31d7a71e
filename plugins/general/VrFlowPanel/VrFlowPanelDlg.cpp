/*
 * Builds the flow settings page in code. FlowPanelTemplate pairs the page id with SetUp, and the
 * template goes to Create together with the page it describes. Each control gets a Qt parent,
 * which deletes it, so the class keeps no pointers to them. It adds no command handlers of its own
 * for the buttons.
 */
#include "VrFlowPanelDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// T needs a constructor that takes just a parent; the new control belongs to that parent.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

QPushButton* Button(QWidget* parent, int id, const char* text)
{
    auto* b = Control<QPushButton>(parent, id);
    b->setText(Text(text));
    return b;
}

void SetUp(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);

    auto* mode = new QGroupBox(Text("PT/AP 模式"), page);
    auto* gm = new QHBoxLayout(mode);
    gm->addWidget(new QLabel(Text("模式"), mode));
    gm->addWidget(Control<QComboBox>(mode, 5001), 1);
    gm->addWidget(Button(mode, 5002, "发送"));
    outer->addWidget(mode);

    auto* cut = new QGroupBox(Text("流量替代与切除"), page);
    auto* gc = new QGridLayout(cut);
    int row = 0;
    // Ids follow the label order, 5010 for the first to 5013 for the fourth, so a label inserted
    // between them renumbers the later fields. After the loop row is 4, which places the button
    // under the last field.
    int id = 5010;
    for (const char* name : {"下限替代范围", "下限替代值", "上限替代值", "小信号切除"}) {
        gc->addWidget(new QLabel(Text(name), cut), row, 0);
        gc->addWidget(Control<QLineEdit>(cut, id++), row, 1);
        ++row;
    }
    gc->addWidget(Button(cut, 5020, "发送"), row, 1);
    outer->addWidget(cut);

    auto* total = new QGroupBox(Text("累计控制"), page);
    auto* gt = new QGridLayout(total);
    gt->addWidget(new QLabel(Text("当前累计量"), total), 0, 0);
    // Spans columns 1 to 3, so the field ends level with the last of the four buttons below.
    gt->addWidget(Control<QLineEdit>(total, 5030), 0, 1, 1, 3);
    gt->addWidget(Button(total, 5031, "定时刷新"), 1, 0);
    gt->addWidget(Button(total, 5032, "启动"), 1, 1);
    gt->addWidget(Button(total, 5033, "停止"), 1, 2);
    gt->addWidget(Button(total, 5034, "清零"), 1, 3);
    outer->addWidget(total);
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& FlowPanelTemplate()
{
    static const platform::DialogTemplate tpl{VrFlowPanelDlg::IDD, "IDD_FLOW_PANEL", &SetUp};
    return tpl;
}

VrFlowPanelDlg::VrFlowPanelDlg(QWidget* parent) : CTablePage(IDD, parent) {}

VrFlowPanelDlg::~VrFlowPanelDlg()
{
    DestroyWindow();
}

BOOL VrFlowPanelDlg::OnInitDialog()
{
    CTablePage::OnInitDialog();
    setWindowTitle(QStringLiteral("flow"));
    return TRUE;
}
