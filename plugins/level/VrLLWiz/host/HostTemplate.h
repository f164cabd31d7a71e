#pragma once

#include "platform/DialogTemplate.h"

class QStackedLayout;
class QWidget;

// Template 6003: the wizard page, its chooser buttons and its step area.
const platform::DialogTemplate& HostTemplate();
// The layout of the step area that shows one step at a time.
QStackedLayout* StepStack(QWidget* page);
