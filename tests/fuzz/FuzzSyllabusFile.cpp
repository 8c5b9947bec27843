// A syllabus file as a student may import it: parsed, and what parses written and parsed again.
#include "syllabus/SyllabusFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    DecodeSyllabusText(bytes);
    const std::optional<SyllabusFileContent> content = ParseSyllabusFile(bytes);
    if (content) {
        const std::optional<SyllabusFileContent> again =
            ParseSyllabusFile(FormatSyllabusFile(*content));
        if (again && again->items != content->items)
            __builtin_trap(); // what was read must survive writing it out again
    }
    return 0;
}
