#pragma once

#include <array>

// The topic numbers of the user guide that our windows point F1 at. Every window takes its
// number from here, so the guide's test can check that each one has a topic.
namespace HelpContexts {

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
inline constexpr int SyllabusWindow = 1110;
inline constexpr int RoadmapReset = 1113;
inline constexpr int ResetOptions = 1115;
inline constexpr int RoadmapEditSyllabus = 1120;
inline constexpr int Preskills = 1122;

inline constexpr std::array All = {BarNormal,      BarTutor,
                                   Pretest,        PostTest,
                                   ProgressReport, LocateCourseDirectory,
                                   LocateFile,     RoadmapReset,
                                   ResetOptions,   RoadmapEditSyllabus,
                                   Preskills,      SyllabusWindow};

} // namespace HelpContexts
