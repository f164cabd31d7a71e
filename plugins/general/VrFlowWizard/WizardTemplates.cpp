/*
 * Describes the layouts of the wizard page and its four steps. Each template function returns a
 * static object that holds an id, a resource name and the set-up function that fills a given
 * widget with controls. Fields and Group build the repeated parts, and Qt parents own what they
 * create. Controls are reached later by the ids set here, so the number blocks of the groups must
 * not run into each other.
 */
#include "WizardTemplates.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wizard {
namespace {

// Fixed labels of the layouts; they are not looked up in a language file.
void Fields(QWidget* parent, QGridLayout* grid, std::initializer_list<const char*> labels, bool withUnit, int firstId)
{
    int row = 0;
    for (const char* label : labels) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), parent), row, 0);
        auto* edit = new QLineEdit(parent);
        // Each row takes two ids, the even offset for the edit and the odd one for its unit. With
        // firstId 3110, the third row has edit 3114 and unit 3115. Without units the odd ids stay
        // unused, so the edits still step by two.
        platform::SetControlId(edit, firstId + row * 2);
        grid->addWidget(edit, row, 1);
        if (withUnit) {
            auto* unit = new QComboBox(parent);
            platform::SetControlId(unit, firstId + row * 2 + 1);
            grid->addWidget(unit, row, 2);
        }
        ++row;
    }
}

QGroupBox* Group(QWidget* parent, const char* title)
{
    return new QGroupBox(QString::fromUtf8(title), parent);
}

void SetUpPage(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* area = new QFrame(page);
    platform::SetControlId(area, IdWorkArea);
    // VrMPWizd::AddStep sizes the steps from this frame, and the minimum gives it a usable value
    // even before the layout has run. The frame itself stays hidden, because the steps are placed
    // on the page and not inside it.
    area->setMinimumSize(560, 360);
    area->setVisible(false);
    outer->addWidget(area, 1);
    // Created without a parent; addLayout below hands it to the outer layout. The leading stretch
    // pushes both buttons to the right.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* previous = new QPushButton(QString::fromUtf8("上一歩"), page);
    platform::SetControlId(previous, IdPrevious);
    auto* next = new QPushButton(QString::fromUtf8("下一歩"), page);
    platform::SetControlId(next, IdNext);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    outer->addLayout(buttons);
}

void SetUpStep1(QWidget* step)
{
    auto* outer = new QVBoxLayout(step);
    auto* element = Group(step, "节流件类型");
    auto* ge = new QGridLayout(element);
    auto* kind = new QComboBox(element);
    platform::SetControlId(kind, 3101);
    ge->addWidget(new QLabel(QString::fromUtf8("节流件"), element), 0, 0);
    ge->addWidget(kind, 0, 1);
    outer->addWidget(element);
    auto* fluid = Group(step, "流体类型");
    auto* gf = new QGridLayout(fluid);
    auto* fluidKind = new QComboBox(fluid);
    platform::SetControlId(fluidKind, 3102);
    gf->addWidget(new QLabel(QString::fromUtf8("流体"), fluid), 0, 0);
    gf->addWidget(fluidKind, 0, 1);
    outer->addWidget(fluid);
    auto* design = Group(step, "非标准节流件设计参数");
    auto* gd = new QGridLayout(design);
    // Four labels with units use ids 3110 to 3117.
    Fields(design, gd, {"管道内径", "节流件开孔直径", "流出系数", "可膨胀性系数"}, true, 3110);
    outer->addWidget(design);
    outer->addStretch(1);
}

void SetUpStep2(QWidget* step)
{
    auto* outer = new QHBoxLayout(step);
    auto* natural = Group(step, "天然气组分 (%)");
    auto* gn = new QGridLayout(natural);
    // Six labels without units give edits 3310, 3312 and so on to 3320, well short of the fuel
    // group, which starts at 3340.
    Fields(natural, gn, {"甲烷", "乙烷", "丙烷", "氮气", "二氧化碳", "硫化氢"}, false, 3310);
    outer->addWidget(natural);
    auto* fuel = Group(step, "燃料气组分 (%)");
    auto* gu = new QGridLayout(fuel);
    Fields(fuel, gu, {"氢气", "一氧化碳", "甲烷", "氮气", "二氧化碳"}, false, 3340);
    outer->addWidget(fuel);
}

void SetUpStep3(QWidget* step)
{
    // The four groups form a two by two grid. Their id blocks start 20 apart, which leaves room
    // for ten rows with units in each before the next block is reached.
    auto* outer = new QGridLayout(step);
    auto* element = Group(step, "节流件数据");
    auto* ge = new QGridLayout(element);
    Fields(element, ge, {"管道内径", "开孔直径", "材料"}, true, 3210);
    outer->addWidget(element, 0, 0);
    auto* operating = Group(step, "工作条件");
    auto* go = new QGridLayout(operating);
    Fields(operating, go, {"工作压力", "工作温度", "差压上限"}, true, 3230);
    outer->addWidget(operating, 0, 1);
    auto* reference = Group(step, "标准参比条件");
    auto* gr = new QGridLayout(reference);
    Fields(reference, gr, {"参比压力", "参比温度"}, true, 3250);
    outer->addWidget(reference, 1, 0);
    auto* atmosphere = Group(step, "当地大气压");
    auto* ga = new QGridLayout(atmosphere);
    Fields(atmosphere, ga, {"大气压"}, true, 3270);
    outer->addWidget(atmosphere, 1, 1);
}

void SetUpStep4(QWidget* step)
{
    auto* outer = new QHBoxLayout(step);
    // The tables get 3401, 3402 and 3403 in title order, so reordering the titles also moves the
    // ids.
    int id = 3401;
    for (const char* title : {"燃料气密度", "粘度", "等熵指数"}) {
        auto* group = Group(step, title);
        auto* layout = new QVBoxLayout(group);
        auto* table = new QTableWidget(4, 3, group);
        table->setHorizontalHeaderLabels({QString::fromUtf8("压力"), QString::fromUtf8("温度"), QString::fromUtf8("数值")});
        platform::SetControlId(table, id++);
        layout->addWidget(table);
        outer->addWidget(group);
    }
}

} // namespace

const platform::DialogTemplate& PageTemplate()
{
    // Built on the first call and kept until the program ends. The steps need this lifetime from
    // their own templates, as CWizardStep stores a reference and not a copy.
    static const platform::DialogTemplate tpl{3000, "IDD_MP_WIZD", &SetUpPage};
    return tpl;
}
const platform::DialogTemplate& Step1Template()
{
    static const platform::DialogTemplate tpl{3001, "IDD_STEP1", &SetUpStep1};
    return tpl;
}
const platform::DialogTemplate& Step2Template()
{
    // Template ids do not follow the step order: the second step has 3003 and the third 3002.
    // Choose a step by its function or its position, not by counting ids.
    static const platform::DialogTemplate tpl{3003, "IDD_STEP2", &SetUpStep2};
    return tpl;
}
const platform::DialogTemplate& Step3Template()
{
    static const platform::DialogTemplate tpl{3002, "IDD_STEP3", &SetUpStep3};
    return tpl;
}
const platform::DialogTemplate& Step4Template()
{
    static const platform::DialogTemplate tpl{3004, "IDD_STEP4", &SetUpStep4};
    return tpl;
}

} // namespace wizard
