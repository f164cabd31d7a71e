#pragma once

// The Device menu's Batch Config and Generate Config commands: the device tree hears that its
// device went offline before the dialog (whose own device manager becomes the system's while it
// is open) and restores its manager once the dialog is gone.

class QWidget;

void RunBatchConfig(QWidget* parent);
void RunGenerateConfig(QWidget* parent);
