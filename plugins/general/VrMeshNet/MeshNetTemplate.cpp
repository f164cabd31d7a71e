/*
 * Builds the widgets of the wireless network page and offers them as a dialog template. The
 * template's SetUp callback puts a settings group and an operations group on the page, and both
 * get their controls from one helper that tags each with an id. Those ids are the link to other
 * code: the join key edit is found again by its id here. No signal is connected and no setting is
 * filled in.
 */
#include "MeshNetTemplate.h"

#include "MeshNetIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace meshnet;

// The parent owns the new widget. A QLineEdit ignores the caption, because setText would put it
// into the field as if it were a value.
template <class T>
T* Control(QWidget* parent, int id, const QString& caption = {})
{
    auto* w = new T(parent);
    platform::SetControlId(w, id);
    if constexpr (std::is_same_v<T, QGroupBox>)
        w->setTitle(caption);
    else if constexpr (!std::is_same_v<T, QLineEdit>)
        w->setText(caption);
    return w;
}

QGroupBox* SettingsGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdSettingsGroup, QStringLiteral("设置"));
    auto* g = new QGridLayout(group);
    const struct {
        int label;
        const char* caption;
        int edit;
    } rows[] = {
        {IdNetworkIdLabel, "网络ID：", IdNetworkId},
        {IdChannelLabel, "广播信道：", IdChannel},
        {IdLongAddressLabel, "长地址：", IdLongAddress},
        {IdJoinKeyLabel, "加入密钥：", IdJoinKey},
        {IdUpdateTimeLabel, "更新时间：", IdUpdateTime},
    };
    int row = 0;
    for (const auto& r : rows) {
        g->addWidget(Control<QLabel>(group, r.label, QString::fromUtf8(r.caption)), row, 0);
        auto* edit = Control<QLineEdit>(group, r.edit);
        edit->setMinimumWidth(360);
        g->addWidget(edit, row, 1);
        ++row;
    }
    // The join key is a network secret: shown masked, and a masked edit copies nothing out.
    static_cast<QLineEdit*>(platform::FindControl(group, IdJoinKey))->setEchoMode(QLineEdit::Password);
    // After five table rows row is 5, so the unit goes to row 4, beside the update time, and Force
    // and Apply share row 5. The update time must stay last in the table, or the unit lands beside
    // another setting.
    g->addWidget(Control<QLabel>(group, IdSecondsLabel, QString::fromUtf8("秒")), row - 1, 2);
    g->addWidget(Control<QCheckBox>(group, IdForce, QString::fromUtf8("强制")), row, 0);
    g->addWidget(Control<QPushButton>(group, IdApply, QString::fromUtf8("应用")), row, 1, Qt::AlignRight);
    return group;
}

QGroupBox* OperationsGroup(QWidget* page)
{
    auto* group = Control<QGroupBox>(page, IdOperationsGroup, QString::fromUtf8("操作"));
    auto* g = new QHBoxLayout(group);
    g->addWidget(Control<QPushButton>(group, IdRestart, QString::fromUtf8("重启设备")));
    g->addStretch(1);
    return group;
}

void SetUp(QWidget* page)
{
    page->setWindowTitle(QStringLiteral("Wireless Network")); // the tab caption
    // The controls keep their natural width on a wide pane; the room left stays to the right.
    auto* row = new QHBoxLayout(page);
    auto* outer = new QVBoxLayout;
    row->addLayout(outer);
    row->addStretch(1);
    outer->addWidget(SettingsGroup(page));
    outer->addWidget(OperationsGroup(page));
    outer->addStretch(1);
}

} // namespace

const platform::DialogTemplate& MeshNetTemplate()
{
    static const platform::DialogTemplate tpl{IDD, "IDD_MESH_NET", &SetUp};
    return tpl;
}
