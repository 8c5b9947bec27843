#pragma once

// The modes the Roadmap opens in; whoever asks for the Roadmap through the dialogs names one.
namespace RoadmapMode {
constexpr int Browse = 1;
constexpr int EditSyllabus = 2;
constexpr int ViewSyllabus = 3;
constexpr int Reset = 4;
} // namespace RoadmapMode
