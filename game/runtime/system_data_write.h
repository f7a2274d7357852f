// The system data goes to SAVE00.DAT whenever it differs from the copy last
// written, and only in the normal run mode: the set-up front end keeps no data.
#pragma once

void WriteSystemDataIfChanged();

// Makes the program's abrupt ends that can still write a file (an error box
// answered Abort, a lost display) write the system data first, without asking
// anything: the read marks and unlocked pictures of the session are kept.
void WriteSystemDataOnAbruptEnd();
