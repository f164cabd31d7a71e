#pragma once

// The command-48 parser's notice that new additional device status is in the record. VrUpdateInfo
// wires its UpdateMoreStatus here when the library loads (it posts MsgUpdateMoreStatus, 1329,
// wParam 1, lParam 0, to the information pane).

using AdditionalStatusNotifier = void (*)();

// Replaces the notifier and returns the one it replaced; nullptr drops the notices.
AdditionalStatusNotifier SetAdditionalStatusNotifier(AdditionalStatusNotifier notifier);

// Called on the reader thread after a full additional-status answer was stored. It must not wait
// for the user-interface thread, so the notifier posts and returns.
void NotifyAdditionalStatusStored();
