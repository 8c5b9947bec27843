#include "LegendTexts.h"

#include "workspace/MapImages.h"

#include <array>

namespace {

const std::array<const char*, 3> Levels = {"Course", "Goal", "Skill"};
const std::array<const char*, 3> LevelStates = {"not done", "done at or above your passing score",
                                                "done below your passing score"};
const std::array<const char*, 4> TaskStates = {"not done", "done and passed",
                                               "done below your passing score", "skipped"};
// The heading says what "partly marked" means, so the rows stay short.
const std::array<const char*, 3> Marks = {"not marked", "marked", "partly marked"};

constexpr int ViewLevelPictures = 9;
constexpr int ViewTaskFirst = 10;
constexpr int ViewWorkbook = 14;
constexpr int EditLevelPictures = 27;
constexpr int EditTaskFirst = 28;
constexpr int EditWorkbook = 36;
constexpr int EditLabfileUnmarked = 37;
constexpr int EditLabfileMarked = 38;

QString Words(const char* first, const char* second, const char* separator = " ")
{
    return QLatin1String(first) + QLatin1String(separator) + QLatin1String(second);
}

QString ViewText(int index)
{
    if (index >= 1 && index <= ViewLevelPictures) {
        const int offset = index - 1;
        return Words(Levels[offset / 3], LevelStates[offset % 3]);
    }
    if (index >= ViewTaskFirst && index < ViewWorkbook)
        return Words("Task", TaskStates[index - ViewTaskFirst]);
    if (index == ViewWorkbook)
        return QStringLiteral("Workbook (double-click to open it)");
    return {};
}

// Course, goal and skill come in blocks of nine: three check box states times three completions.
QString EditLevelText(int index)
{
    const int offset = index - 1;
    const int withinLevel = offset % 9;
    return Words(Levels[offset / 9], Marks[withinLevel / 3]) + QStringLiteral(", ") +
           QLatin1String(LevelStates[withinLevel % 3]);
}

// A task is never partly marked: two check box states times four completions.
QString EditTaskText(int index)
{
    const int offset = index - EditTaskFirst;
    return Words("Task", Marks[offset / 4]) + QStringLiteral(", ") +
           QLatin1String(TaskStates[offset % 4]);
}

QString EditText(int index)
{
    if (index >= 1 && index <= EditLevelPictures)
        return EditLevelText(index);
    if (index >= EditTaskFirst && index < EditWorkbook)
        return EditTaskText(index);
    switch (index) {
    case EditWorkbook:
        return QStringLiteral("Workbook (no check box: it cannot be marked)");
    case EditLabfileUnmarked:
        return QStringLiteral("Lab file not marked: its file will not be restored");
    case EditLabfileMarked:
        return QStringLiteral("Lab file marked: this lab file will be restored");
    default:
        return {};
    }
}

} // namespace

std::optional<int> LegendImageMode(int mapMode)
{
    switch (mapMode) {
    case 1:
    case 3:
        return MapMode::View;
    case 2:
    case 4:
        return MapMode::Edit;
    default:
        return std::nullopt;
    }
}

QString LegendText(int imageMode, int index)
{
    if (imageMode == MapMode::View)
        return ViewText(index);
    if (imageMode == MapMode::Edit)
        return EditText(index);
    return {};
}

QString LegendHeading(int imageMode)
{
    if (imageMode == MapMode::Edit)
        return QStringLiteral("The check box in front of each picture shows whether the item is "
                              "marked (a grey square: only some of its items are marked); the "
                              "picture after it shows how far the item is done:");
    return QStringLiteral("What the pictures in the course map mean:");
}
