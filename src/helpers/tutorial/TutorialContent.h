#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What a tutorial page shows beside its text.
enum class TutorialPicture {
    Guide,
    StudyCycle,
    Questions,
    ControlCenter,
    TutorBar,
    Menu,
    Roadmap,
    Lab
};

struct TutorialPage
{
    QString heading;
    QString text; // simple rich text
    TutorialPicture picture;
};

// One tutorial of the Korilo Workshop: its number (5001 to 5004), title and pages.
struct TutorialContent
{
    int number = 0;
    QString title;
    QList<TutorialPage> pages;
};

std::optional<TutorialContent> TutorialFor(int number);

// The tutorial number from the program's arguments (without the program name): exactly one
// argument naming a known tutorial.
std::optional<int> TutorialNumberFromArguments(const QStringList& arguments);

// How to call the program, for a wrong or missing argument.
QString TutorialUsage();
