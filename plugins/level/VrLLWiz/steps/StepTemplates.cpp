/*
 * Keeps the layout of each step page as data and builds the Qt widgets from it. As the module
 * loads, kRegistrars registers one template for each entry of Layouts(), all with BuildStep as
 * their builder. When a page is created, BuildStep looks its template id up in the same table and
 * lays the items out from top to bottom. The control ids given here are the ones the steps use to
 * set texts and read entries, so an id changed here has to change in its step as well.
 */
#include "steps/StepTemplates.h"

#include "WizIds.h"

#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <vector>

namespace {

using namespace wizid;

// One part of a step's page, top to bottom. Field rows that follow each other share a grid
// (caption, field, unit).
struct Item {
    // The kind decides which of the other members BuildStep reads: notes and radio buttons use
    // only id and text, while field and the members after it matter for 'F' alone.
    char kind = 'N';      // 'N' note, 'F' field row, 'R' radio button
    int id = 0;           // the note, field, radio button or list
    const char* text = "";
    char field = 'E';     // field rows: 'E' edit, 'O' read-only edit, 'C' list box, 'S' static
    // A caption or unit id of 0 means that the row has no such label, and its text is then
    // ignored.
    int caption = 0;
    const char* captionText = "";
    int unit = 0;
    const char* unitText = "";
};

// One page: the name its template is registered under and its parts in the order they are shown.
// The name is a bare pointer that is not copied, so it has to be a string literal or something
// that lives as long.
struct StepLayout {
    const char* name;
    std::vector<Item> items;
};

// The text is only what the page starts with; a step that lists the id in its SetTexts replaces
// it. With id 0 the text stays as written here.
Item Note(int id, const char* text = "")
{
    return {.kind = 'N', .id = id, .text = text};
}

// Leaves Item::text empty, so a static field ('S') starts blank until its step fills it, as
// CLLWeightBase02 does with IdWeightUnit.
Item Field(int caption, const char* captionText, char field, int id, int unit = 0, const char* unitText = "")
{
    return {.kind = 'F', .id = id, .field = field, .caption = caption, .captionText = captionText, .unit = unit,
            .unitText = unitText};
}

Item Radio(int id, const char* text)
{
    return {.kind = 'R', .id = id, .text = text};
}

// The table is a local static so that it exists whenever it is first asked for, even while globals
// are still being set up, which is when kRegistrars needs it. As it is complete before kRegistrars
// is, it is also destroyed after it, and the names the registrars were given stay valid until
// then.
const std::map<unsigned, StepLayout>& Layouts()
{
    // Each key has to equal the template id that the step's constructor passes to its base:
    // CLLTrimPVWiz02 passes 6049 and gets the note, edit and unit label listed under it. Keys must
    // not repeat, because std::map keeps one entry for a key and drops the other without an error.
    static const std::map<unsigned, StepLayout> layouts = {
        // Setup wizard.
        {6018, {"CLLSetUp03",
                {Field(IdLengthUnitsLabel, "Displacer Lenght Units", 'C', IdLengthUnits),
                 Field(IdWeightUnitsLabel, "Displacer Weight Units", 'C', IdWeightUnits),
                 Field(IdVolumeUnitsLabel, "Displacer Volume Units", 'C', IdVolumeUnits)}}},
        {6021, {"CLLSetUp04",
                {Field(IdLengthLabel, "Displacer Lenght", 'E', IdLength, IdLengthUnitText),
                 Field(IdWeightLabel, "Displacer Weight", 'E', IdWeight, IdWeightUnitText),
                 Field(IdVolumeLabel, "Displacer Volume", 'E', IdVolume, IdVolumeUnitText),
                 Field(IdArmLabel, "Moment Arm Length", 'E', IdArm, IdArmUnitText)}}},
        {6068, {"CLLSetUp05", {Field(IdMountingLabel, "Instrument Mounting", 'C', IdMounting)}}},
        {6069, {"CLLSetUp06", {Note(IdNote06)}}},
        {6070, {"CLLSetUp07", {Note(IdNote07)}}},
        {6071, {"CLLSetUp08", {Field(IdApplicationLabel, "Select Measurement Application", 'C', IdApplication)}}},
        {6072, {"CLLSetUp09", {Note(IdNote09)}}},
        {6073, {"CLLSetUp10", {Note(IdNote10a), Note(IdNote10b)}}},
        {6074, {"CLLSetUp11", {Note(IdActionLabel), Field(0, "", 'C', IdAction)}}},
        {6075, {"CLLSetUp12",
                {Field(IdPvUnitLabel, "Engineering Units for PV", 'C', IdPvUnit),
                 Field(IdUrvLabel, "Upper Range Value (PV Value at 20 mA)", 'E', IdUrv, IdUrvUnit),
                 Field(IdLrvLabel, "Lower Range Value (PV Value at 4 mA)", 'E', IdLrv, IdLrvUnit)}}},
        {6076, {"CLLSetUp13", {Note(IdAlarmNote), Note(IdDeadbandNote), Note(IdEnableNote)}}},
        {6077, {"CLLSetUp14", {Note(IdCompQuestion), Field(0, "", 'C', IdCompChoice)}}},
        {6078, {"CLLSetUp15", {Note(IdResult)}}},
        {6082, {"CLLSetUp19", {Note(IdFinishedNote, "Finished with Setup Wizard.")}}},
        // Process temperature wizards.
        {6012, {"CLLRTDWiz01", {Note(IdRtdQuestion), Radio(IdYes, "Yes"), Radio(IdNo, "No")}}},
        {6015, {"CLLRTDWiz02",
                {Note(IdResult, "NOTE - Loop may be returned to automatic control"),
                 Note(IdEdit, "NOTE - Loop may be returned to automatic control")}}},
        {6042, {"CLLDigWiz01", {Note(IdNote), Field(0, "", 'O', IdTempEdit, IdUnitLabel, "degC")}}},
        {6057, {"CLLDigWiz02", {Note(IdNote), Note(IdResult, "Method complete")}}},
        // Dry coupling point and PV zero trim.
        {6040, {"CLLDryWiz01", {Note(IdDryNote)}}},
        {6054, {"CLLDryWiz02", {Note(IdMarkedNote), Note(IdResult, "Method complete")}}},
        {6062, {"CLLDryWiz03", {Note(0, "Method complete")}}},
        {6034, {"CLLTrimPVWiz01", {Note(IdNote)}}},
        {6049, {"CLLTrimPVWiz02", {Note(IdNote), Field(0, "", 'E', IdEdit, IdUnitLabel, "m")}}},
        {6064, {"CLLTrimPVWiz03", {Note(IdNote), Note(IdResult, "Method complete")}}},
        {6090, {"CLLTrimPVWiz04", {Note(0, "Method complete")}}},
        // Wet/dry calibration.
        {6026, {"CLLWetDryCal01", {Note(IdNote)}}},
        {6046, {"CLLWetDryCal02", {Note(IdNote), Field(0, "", 'E', IdEdit)}}},
        {6067, {"CLLWetDryCal03", {Note(IdNote)}}},
        {6096, {"CLLWetDryCal04", {Note(IdNote)}}},
        {6097, {"CLLWetDryCal05", {Note(IdNote)}}},
        {6098, {"CLLWetDryCal06", {Note(IdNote)}}},
        {6099, {"CLLWetDryCal07", {Note(IdResult)}}},
        {6102, {"CLLWetDryCal09", {Note(IdResult, "Method complete")}}},
        // Two-point calibration.
        {6038, {"CLLTwoPWiz01", {Note(IdNote)}}},
        {6065, {"CLLTwoPWiz03", {Note(IdNote)}}},
        {6083, {"CLLTwoPWiz04", {Note(IdNote)}}},
        {6084, {"CLLTwoPWiz05", {Note(IdNote), Field(0, "", 'E', IdEdit, IdLevelUnit, "m")}}},
        {6085, {"CLLTwoPWiz06", {Note(IdNote)}}},
        {6086, {"CLLTwoPWiz07", {Note(IdNote), Field(0, "", 'E', IdEdit, IdLevelUnit, "m")}}},
        {6087, {"CLLTwoPWiz08", {Note(IdNote)}}},
        {6088, {"CLLTwoPWiz09", {Note(IdResult)}}},
        {6089, {"CLLTwoPWiz10", {Note(IdResult, "Method complete")}}},
        // Single-point calibration.
        {6032, {"CLLSinglePWiz01", {Note(IdNote)}}},
        {6063, {"CLLSinglePWiz03", {Note(IdNote)}}},
        {6091, {"CLLSinglePWiz04", {Note(IdNote)}}},
        {6092, {"CLLSinglePWiz05", {Note(IdNote), Field(0, "", 'E', IdEdit, IdLevelUnit, "m")}}},
        {6093, {"CLLSinglePWiz06", {Note(IdNote)}}},
        {6094, {"CLLSinglePWiz07", {Note(IdResult)}}},
        {6095, {"CLLSinglePWiz08", {Note(IdResult, "Method complete")}}},
        // Weight-based calibration.
        {6030, {"CLLWeightBase01", {Note(IdNote)}}},
        {6008, {"CLLWeightBase01a",
                {Field(IdSgMinLabel, "Min Special Gravity", 'E', IdSgMin),
                 Field(IdSgMaxLabel, "Max Special Gravity", 'E', IdSgMax),
                 Note(IdNoInput, "DONOT need input, please press next.")}}},
        {6103, {"CLLWeightBase02", {Note(IdNote), Field(0, "", 'S', IdWeightUnit)}}},
        {6104, {"CLLWeightBase03", {Note(IdNote), Field(0, "", 'S', IdSuggested1)}}},
        {6010, {"CLLWeightBase03a", {Note(IdNote), Field(0, "", 'E', IdActual1, IdLevelUnit, "g")}}},
        {6105, {"CLLWeightBase04", {Note(IdNote)}}},
        {6106, {"CLLWeightBase05", {Note(IdNote), Field(0, "", 'S', IdSuggested2)}}},
        {6107, {"CLLWeightBase06", {Note(IdNote), Field(0, "", 'E', IdActual2)}}},
        {6108, {"CLLWeightBase07", {Note(IdNote)}}},
        {6109, {"CLLWeightBase08", {Note(IdResult, "Method complete")}}},
    };
    return layouts;
}

// The new control is a child of parent, so Qt deletes it along with the page. With id 0 it gets no
// control id, as for the fixed notes of 6062 and 6090 that no step has to find.
template <class T>
T* Control(QWidget* parent, int id)
{
    auto* w = new T(parent);
    if (id)
        platform::SetControlId(w, id);
    return w;
}

// The text is read as UTF-8. Notes and captions wrap to the page's width; units and static fields
// do not, so that they stay on one line beside or in their field.
QLabel* Label(QWidget* parent, int id, const char* text, bool wrap)
{
    auto* label = Control<QLabel>(parent, id);
    label->setText(QString::fromUtf8(text));
    label->setWordWrap(wrap);
    return label;
}

// Picks the widget by the field letter. Anything but 'C' and 'S' becomes a line edit, which is
// read-only for 'O' alone, so Item's default 'E' gives an ordinary edit.
QWidget* FieldControl(QWidget* page, const Item& item)
{
    switch (item.field) {
    case 'C': {
        auto* box = Control<QComboBox>(page, item.id);
        // The list is still empty here, as its step adds the rows later; this policy lets the box
        // widen to fit them.
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return box;
    }
    case 'S':
        return Label(page, item.id, item.text, false);
    default: {
        auto* edit = Control<QLineEdit>(page, item.id);
        edit->setReadOnly(item.field == 'O');
        return edit;
    }
    }
}

// The one builder behind all the templates; it tells the pages apart by the dialog's template id.
// A widget that is not a platform::Dialog, or an id that is not in the table, gets an empty
// vertical layout and nothing more.
void BuildStep(QWidget* w)
{
    auto* dialog = dynamic_cast<platform::Dialog*>(w);
    const auto found = dialog ? Layouts().find(dialog->GetTemplateId()) : Layouts().end();
    auto* page = new QVBoxLayout(w);
    if (found == Layouts().end())
        return;
    // The grid that the next field row joins, or null when that row has to begin a new one.
    QGridLayout* fields = nullptr;
    for (const Item& item : found->second.items) {
        // A note or radio button closes the grid, so that a later field row comes below it and not
        // back in the grid above. In 6018 all three rows share one grid; in 6049 the note comes
        // first and the single field gets its own.
        if (item.kind != 'F')
            fields = nullptr;
        switch (item.kind) {
        case 'F': {
            if (!fields) {
                fields = new QGridLayout;
                // Column 3 stays empty and takes the spare width, which keeps caption, field and
                // unit together on the left.
                fields->setColumnStretch(3, 1);
                page->addLayout(fields);
            }
            // A new QGridLayout already counts one row, so the first field lands in row 1 and the
            // next in row 2; row 0 stays empty.
            const int row = fields->rowCount();
            if (item.caption)
                fields->addWidget(Label(w, item.caption, item.captionText, true), row, 0);
            // The field sits in column 1 with or without a caption, so the fields of one grid line
            // up.
            fields->addWidget(FieldControl(w, item), row, 1);
            if (item.unit)
                fields->addWidget(Label(w, item.unit, item.unitText, false), row, 2);
            break;
        }
        case 'R': {
            // Radio buttons with the same parent exclude each other in Qt, so in 6012 choosing No
            // clears Yes without further code.
            auto* radio = Control<QRadioButton>(w, item.id);
            radio->setText(QString::fromUtf8(item.text));
            page->addWidget(radio);
            break;
        }
        default:
            page->addWidget(Label(w, item.id, item.text, true));
            break;
        }
    }
    // Takes the leftover height, so the parts stay at the top of the page.
    page->addStretch(1);
}

// Every step template, registered once as the module loads and removed as it unloads.
const std::vector<std::unique_ptr<platform::DialogTemplateRegistrar>> kRegistrars = [] {
    // Held by pointer, so a registrar keeps its address while the vector grows.
    std::vector<std::unique_ptr<platform::DialogTemplateRegistrar>> out;
    for (const auto& [id, layout] : Layouts())
        out.push_back(std::make_unique<platform::DialogTemplateRegistrar>(
            platform::DialogTemplate{id, layout.name, &BuildStep}));
    return out;
}();

} // namespace

// Searches the table the templates were registered from, so both give the same name: 6049 gives
// "CLLTrimPVWiz02".
QString StepTemplateName(unsigned templateId)
{
    const auto found = Layouts().find(templateId);
    return found == Layouts().end() ? QString() : QString::fromUtf8(found->second.name);
}
