#pragma once

#include <array>

// The topic numbers of the user guide that our windows point F1 at. Every window takes its
// number from here, so the guide's test can check that each one has a topic.
namespace HelpContexts {

// Opening a course and the program's own windows around it.
inline constexpr int GettingStarted = 1002;
// Signing in, new students and their passwords.
inline constexpr int SigningIn = 1004;
inline constexpr int StudentRoster = 1006;
inline constexpr int Preferences = 1130;
inline constexpr int PathInfo = 1131;
inline constexpr int StudentInfo = 1132;
inline constexpr int BarNormal = 1046;
inline constexpr int BarTutor = 1078;
inline constexpr int Pretest = 1086;
inline constexpr int PostTest = 1095;
inline constexpr int ProgressReport = 1096;
// The locate dialog, asking for a directory of the course (course, lab files, answers)...
inline constexpr int LocateCourseDirectory = 1098;
// ...or for a file: a lab application or a file the program needs.
inline constexpr int LocateFile = 1100;
// The Roadmap's reset, edit-syllabus and their option windows; the guide already describes them.
inline constexpr int RoadmapBrowse = 1108;
inline constexpr int SyllabusWindow = 1110;
inline constexpr int RoadmapReset = 1113;
inline constexpr int ResetOptions = 1115;
inline constexpr int RoadmapEditSyllabus = 1120;
inline constexpr int Preskills = 1122;

inline constexpr std::array All = {
    GettingStarted, SigningIn,      StudentRoster,  Preferences,
    PathInfo,       StudentInfo,    BarNormal,      BarTutor,
    Pretest,        PostTest,       ProgressReport, LocateCourseDirectory,
    LocateFile,     RoadmapReset,   ResetOptions,   RoadmapEditSyllabus,
    Preskills,      SyllabusWindow, RoadmapBrowse};

} // namespace HelpContexts
