/*
 * Lays out the process-variable page. SetUp, the callback of the static template, stacks three
 * groups and a button row from top to bottom. Within each block the ids count up from a start
 * number, so the order of the names decides which id a control gets, and inserting a name shifts
 * the ids after it. The class itself only adds the window title; the combo boxes stay empty and no
 * signal is connected.
 */
#include "VrProVarDlg.h"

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

template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    return w;
}

void SetUp(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);

    auto* assign = new QGroupBox(Text("变量分配"), page);
    auto* ga = new QGridLayout(assign);
    int id = 4001;
    int column = 0;
    for (const char* name : {"PV", "SV", "TV", "QV"}) {
        // Label and combo box sit side by side in one grid row: PV takes columns 0 and 1 with id
        // 4001, QV columns 6 and 7 with id 4004.
        ga->addWidget(new QLabel(Text(name), assign), 0, column);
        ga->addWidget(Control<QComboBox>(assign, id++), 0, column + 1);
        column += 2;
    }
    outer->addWidget(assign);

    auto* values = new QGroupBox(Text("过程变量"), page);
    auto* gv = new QGridLayout(values);
    int row = 0;
    id = 4010;
    for (const char* name : {"差压", "传感器温度", "绝对压力", "介质温度", "瞬时值", "体积流量", "累计流量", "表压"}) {
        // Four names go down, then the next three columns begin: the fifth name has row 4 and
        // lands in grid row 0, column 3. Each name uses two ids, value then unit, so the first has
        // 4010 and 4011 and the eighth 4024 and 4025.
        gv->addWidget(new QLabel(Text(name), values), row % 4, (row / 4) * 3);
        gv->addWidget(Control<QLineEdit>(values, id++), row % 4, (row / 4) * 3 + 1);
        gv->addWidget(Control<QComboBox>(values, id++), row % 4, (row / 4) * 3 + 2);
        ++row;
    }
    outer->addWidget(values);

    auto* output = new QGroupBox(Text("输出"), page);
    auto* go = new QGridLayout(output);
    id = 4040;
    row = 0;
    for (const char* name : {"环路电流 (mA)", "百分比 (%)", "量程上限", "量程下限", "阻尼 (s)", "传递函数"}) {
        go->addWidget(new QLabel(Text(name), output), row % 3, (row / 3) * 2);
        // Only the sixth entry is a choice, with id 4045. One branch of the conditional runs, so
        // id advances once per name.
        QWidget* w = row == 5 ? static_cast<QWidget*>(Control<QComboBox>(output, id++))
                              : static_cast<QWidget*>(Control<QLineEdit>(output, id++));
        go->addWidget(w, row % 3, (row / 3) * 2 + 1);
        ++row;
    }
    outer->addWidget(output);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    id = 4060;
    for (const char* name : {"定时刷新", "保存变量数据", "刷新", "发送"}) {
        auto* b = Control<QPushButton>(page, id++);
        b->setText(Text(name));
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& ProVarTemplate()
{
    static const platform::DialogTemplate tpl{VrProVarDlg::IDD, "IDD_PRO_VAR", &SetUp};
    return tpl;
}

VrProVarDlg::VrProVarDlg(QWidget* parent) : CTablePage(IDD, parent) {}

VrProVarDlg::~VrProVarDlg()
{
    DestroyWindow();
}

BOOL VrProVarDlg::OnInitDialog()
{
    CTablePage::OnInitDialog();
    setWindowTitle(QStringLiteral("ProcessVar"));
    return TRUE;
}
