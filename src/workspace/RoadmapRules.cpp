#include "workspace/RoadmapRules.h"

#include "common/HelpContexts.h"
#include "workspace/MapImages.h"

#include <algorithm>
#include <cmath>

RoadmapModeSettings ModeSettings(int mode)
{
    RoadmapModeSettings settings;
    switch (mode) {
    case RoadmapMode::Browse:
        settings.imageMode = MapMode::View;
        settings.showWorkbooks = true;
        settings.infoAtStart = true;
        settings.helpContext = HelpContexts::RoadmapBrowse;
        settings.buttonCount = 1;
        settings.captions[0] = QStringLiteral("Done");
        break;
    case RoadmapMode::EditSyllabus:
        settings.imageMode = MapMode::Edit;
        settings.infoAtStart = true;
        settings.helpContext = HelpContexts::RoadmapEditSyllabus;
        settings.buttonCount = 3;
        settings.captions[0] = QStringLiteral("OK");
        settings.captions[1] = QStringLiteral("Cancel");
        settings.captions[2] = QStringLiteral("&Preskills...");
        settings.buttonHelp[2] = HelpContexts::Preskills;
        settings.cancelButton = true;
        break;
    case RoadmapMode::ViewSyllabus:
        settings.imageMode = MapMode::View;
        settings.helpContext = HelpContexts::SyllabusWindow;
        settings.buttonCount = 1;
        settings.captions[0] = QStringLiteral("Done");
        break;
    case RoadmapMode::Reset:
        settings.imageMode = MapMode::Edit;
        settings.showLabfiles = true;
        settings.helpContext = HelpContexts::RoadmapReset;
        settings.buttonCount = 3;
        settings.captions[0] = QStringLiteral("OK");
        settings.captions[1] = QStringLiteral("Cancel");
        settings.captions[2] = QStringLiteral("&Options...");
        settings.buttonHelp[2] = HelpContexts::ResetOptions;
        settings.cancelButton = true;
        break;
    default:
        return settings;
    }
    settings.known = true;
    return settings;
}

QString ResetInstruction()
{
    return QStringLiteral(
        "Check course items to be reset in your journal and labfiles to be restored:");
}

QString PrerequisiteQuestion(int count, const QString& lineBreak)
{
    return QStringLiteral("There are ") + QString::number(count) +
           QStringLiteral(" prerequisite skills for this syllabus.") + lineBreak +
           QStringLiteral("Do you want to review them to see if you") + lineBreak +
           QStringLiteral("want to add any to your syllabus?");
}

QString RemoveAnswersQuestion(int tasks)
{
    return QStringLiteral("This removes your answers to ") + QString::number(tasks) +
           (tasks == 1 ? QStringLiteral(" task") : QStringLiteral(" tasks")) +
           QStringLiteral(" for good.  Remove them?");
}

PaneLayout LayOutPanes(int width, int margin, int splitPercent, bool infoShown)
{
    const int area = std::max(0, width - 2 * margin);
    PaneLayout panes;
    if (!infoShown) {
        panes.treeWidth = area;
        return panes;
    }
    int split = int(std::floor(double(area) / 100.0 * splitPercent)) + margin;
    panes.treeWidth = split - margin - HalfSizer;
    if (panes.treeWidth > HiddenPaneWidth) {
        panes.panelWidth = width - split - margin - HalfSizer;
    } else {
        panes.treeWidth = 0;
        split = margin - HalfSizer;
        panes.panelWidth = area;
    }
    if (panes.panelWidth <= HiddenPaneWidth) {
        panes.panelWidth = 0;
        panes.treeWidth = area;
    }
    if (panes.treeWidth <= HiddenPaneWidth)
        panes.treeWidth = 0;
    return panes;
}

int SplitPercentAt(int line, int left, int right)
{
    if (right <= left)
        return 0;
    const int clamped = std::clamp(line, left, right);
    const int percent = int(std::floor(double(clamped - left) / double(right - left) * 100.0));
    return std::clamp(percent, 0, 100);
}

bool InCheckBoxZone(double x, int depth)
{
    const int left = 42 * depth;
    return x >= left && x <= left + 13;
}
