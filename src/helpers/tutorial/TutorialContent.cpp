#include "TutorialContent.h"

namespace {

using P = TutorialPicture;

TutorialPage Page(const char* heading, const char* text, TutorialPicture picture)
{
    return {QString::fromUtf8(heading), QString::fromUtf8(text), picture};
}

TutorialContent LearningStrategy()
{
    return {5001,
            QStringLiteral("Learning Strategy"),
            {Page("Learning by doing",
                  "Korilo Workshop teaches by doing. Your course is a tree: <b>goals</b> are made "
                  "of <b>skills</b>, and skills are made of <b>tasks</b>. Each task is a small, "
                  "real piece of work that you do in a real application.",
                  P::Guide),
             Page("Your syllabus",
                  "Your <b>syllabus</b> is the list of course items you plan to work through. "
                  "\"Entire Course\" holds everything; you can put together shorter syllabi of "
                  "your own from the <b>Course</b> menu.",
                  P::Roadmap),
             Page("The same steps for every task",
                  "For each task the tutor takes the same steps: an optional <b>pretest</b> to "
                  "find out what you know already, the <b>lab</b> where you do the work, a "
                  "<b>post-test</b>, and your <b>results</b>.",
                  P::StudyCycle),
             Page("Sure or unsure?",
                  "With each answer you say whether you are <b>Sure</b> or <b>Unsure</b>. Be "
                  "honest: it tells the tutor what you still need. <b>Skip</b> leaves a question "
                  "open, <b>Skip All</b> leaves the rest of the test.",
                  P::Questions),
             Page("Testing out",
                  "When you answer every pretest question correctly and confidently, the guide "
                  "offers to let you skip the task. Use the time you save on the tasks that are "
                  "new to you.",
                  P::Guide),
             Page("Your own pace",
                  "Stop whenever you like. Your answers and progress are kept in your learning "
                  "journal, and the next session picks up at the first task you have not done.",
                  P::ControlCenter)}};
}

TutorialContent OperationalBrushUp()
{
    return {5002,
            QStringLiteral("Operational Brush Up"),
            {Page("The Control Center",
                  "The thin bar at the bottom right of your screen is the <b>Control Center</b>. "
                  "It shows the menu button, your current syllabus, your name and the <b>Start "
                  "Tutor</b> button.",
                  P::ControlCenter),
             Page("A tutor session",
                  "<b>Start Tutor</b> begins a session over your syllabus. The Control Center "
                  "grows and offers <b>Mark As Done</b>, <b>Mark As Skipped</b> and <b>Stop "
                  "Tutor</b>.",
                  P::TutorBar),
             Page("Answering questions",
                  "Tests come one question at a time. Choose or type your answer, then press "
                  "<b>Sure</b> or <b>Unsure</b>. The next question follows at once.",
                  P::Questions),
             Page("The menu",
                  "The menu button opens everything else: <b>Course</b> (browse the course, "
                  "syllabi, reset), <b>Student</b> (preferences, progress report) and "
                  "<b>Help</b> (help topics and these tutorials).",
                  P::Menu),
             Page("Your preferences",
                  "Under <b>Student, Preferences</b> you choose whether to take pretests, labs "
                  "and post-tests, whether to see results, how talkative the guide is and "
                  "whether lab work is saved for you.",
                  P::Guide)}};
}

TutorialContent UsingTheRoadmap()
{
    return {5003,
            QStringLiteral("Using the Roadmap"),
            {Page("From the Control Center",
                  "Open the <b>Roadmap</b> from the Control Center's menu with <b>Course, Browse "
                  "Course</b>. During a session the Control Center itself shows a small map of "
                  "your syllabus.",
                  P::ControlCenter),
             Page("The course as a tree",
                  "The Roadmap shows the whole course: goals, their skills and the skills' "
                  "tasks. Open a branch to see what lies inside; select an item to read what it "
                  "is about.",
                  P::Roadmap),
             Page("Where you stand",
                  "A small picture beside each item tells its state: done, started or still to "
                  "do. A glance at the tree shows how far you have come.",
                  P::Roadmap),
             Page("Building a syllabus",
                  "While you edit a syllabus, tick the items you want to study. When a skill "
                  "needs others first, the Roadmap tells you which, so you can add them too.",
                  P::Roadmap),
             Page("Starting again",
                  "<b>Course, Reset</b> opens the Roadmap for choosing items to do again. Their "
                  "answers and lab files go back to the start.",
                  P::Menu)}};
}

TutorialContent PerformingLabs()
{
    return {5004,
            QStringLiteral("Performing Labs"),
            {Page("A lab begins",
                  "In the lab you do the task for real. The tutor copies the lab files into your "
                  "own directory and opens the applications you need with them.",
                  P::Lab),
             Page("Instructions in the Control Center",
                  "The Control Center shows the task's instructions. Keep it beside your work "
                  "and follow the steps at your own pace.",
                  P::TutorBar),
             Page("Done?",
                  "When you have finished, press <b>Mark As Done</b>. Your work is saved (when "
                  "you chose automatic saving), the applications close and the post-test "
                  "follows.",
                  P::TutorBar),
             Page("Stuck?",
                  "<b>Course, Show Lab Solution</b> shows how the finished work should look. "
                  "<b>Mark As Skipped</b> moves on without the task; <b>Stop Tutor</b> ends the "
                  "session.",
                  P::Menu),
             Page("Watch the Roadmap fill up",
                  "Every finished task gets its check mark in the Roadmap, and finished skills "
                  "and goals follow. The guide congratulates you on each one.",
                  P::Roadmap)}};
}

} // namespace

std::optional<TutorialContent> TutorialFor(int number)
{
    switch (number) {
    case 5001:
        return LearningStrategy();
    case 5002:
        return OperationalBrushUp();
    case 5003:
        return UsingTheRoadmap();
    case 5004:
        return PerformingLabs();
    default:
        return std::nullopt;
    }
}

std::optional<int> TutorialNumberFromArguments(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return std::nullopt;
    bool ok = false;
    const int number = arguments.at(0).toInt(&ok);
    if (!ok || !TutorialFor(number))
        return std::nullopt;
    return number;
}

QString TutorialUsage()
{
    return QStringLiteral("Usage: Tutorial NUMBER\n"
                          "Shows one Korilo Workshop tutorial:\n"
                          "  5001  Learning Strategy\n"
                          "  5002  Operational Brush Up\n"
                          "  5003  Using the Roadmap\n"
                          "  5004  Performing Labs\n");
}
