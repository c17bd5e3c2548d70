// Launch times as users feel them: a program started as from a shell, and how long until its first
// window shows (a splash counts), until its main window (one with a caption) shows, and until that
// window's thread answers, so the program takes input. Programs are started in turn, several times,
// in the one Wine session the caller runs in, so that their figures compare side by side.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct LaunchFigures
{
    double firstWindowMs = 0;
    double mainWindowMs = 0;
    double responsiveMs = 0;
};

// Starts the command line, measures, closes the program's main window and waits for the process to
// end. false with a message on stderr when no main window came or the program would not end.
bool MeasureLaunch(const std::wstring& commandLine, LaunchFigures& figures);

// `runs` launches of each command line, alternating; prints each run and the medians, and the ratio
// of each program's medians to the first program's. false when a launch failed.
bool CompareLaunches(const std::vector<std::wstring>& commandLines, int runs);
