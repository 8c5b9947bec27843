#pragma once

// The "Preferences..." command: the signed-in student's preferences window; nothing while no
// student is signed in.
void PreferencesCommand();
