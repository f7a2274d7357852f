// The system data goes to SAVE00.DAT whenever it differs from the copy last
// written, and only in the normal run mode: the set-up front end keeps no data.
#pragma once

void WriteSystemDataIfChanged();
