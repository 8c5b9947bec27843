// A course source as an author may write it: read, numbered and checked as a build does, against
// a course directory that does not exist (its files are reported missing).
#include "CourseChecker.h"
#include "CourseNumbering.h"
#include "Diagnostics.h"
#include "YamlCourseReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString source = QStringLiteral("fuzz.yaml");
    Diagnostics diagnostics(source);
    CourseModel model;
    if (YamlCourseReader::ReadText(text, source, model, diagnostics)) {
        CourseNumbering::Complete(model, diagnostics);
        CourseChecker::Check(model, QStringLiteral("/nonexistent/korilo-fuzz-course"), diagnostics);
    }
    return 0;
}
