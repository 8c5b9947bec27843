#pragma once

// Loading the system's font configuration costs fontconfig several milliseconds, which the first
// text measured would otherwise spend on the main thread. Started in main before the application
// is built, it runs on another core while the application, the splash and the bar are built.
void StartLoadingFontConfiguration();

// Waits until the configuration is loaded. Called before start-up first measures text, so that
// the main thread does not load a second one meanwhile; does nothing when none is loading.
// Text measured earlier (a message before the splash) is still right: fontconfig keeps one of the
// two configurations and drops the other.
void FinishLoadingFontConfiguration();
