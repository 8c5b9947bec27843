#pragma once

#include <memory>

class Syllabus;

// Makes a syllabus the current one; always true.
bool SetSyllabus(std::unique_ptr<Syllabus> syllabus);
// Shows the current syllabus and student on the application bar and lays it out again.
void ShowSessionLabels();
