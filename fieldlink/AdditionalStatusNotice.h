#pragma once

// The command-48 parser's notice that new additional device status is in the record. The
// library's VrUpdateInfo wires its UpdateMoreStatus here (it posts MsgUpdateMoreStatus, 1329,
// wParam 1, lParam 0, to the information pane); until something is wired the notice goes nowhere.

using AdditionalStatusNotifier = void (*)();

// Replaces the notifier; nullptr drops the notices.
void SetAdditionalStatusNotifier(AdditionalStatusNotifier notifier);

// Called on the reader thread after a full additional-status answer was stored. It must not wait
// for the user-interface thread, so the notifier posts and returns.
void NotifyAdditionalStatusStored();
