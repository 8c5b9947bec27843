#include "common/FontPreload.h"

#include <fontconfig/fontconfig.h>
#include <system_error>
#include <thread>

namespace {

// Joined when the program ends, should it end before start-up waited for it.
std::jthread& Loader()
{
    static std::jthread loader;
    return loader;
}

} // namespace

void StartLoadingFontConfiguration()
{
    if (Loader().joinable())
        return;
    try {
        Loader() = std::jthread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first text measured loads the configuration, as it would anyway.
    }
}

void FinishLoadingFontConfiguration()
{
    if (Loader().joinable())
        Loader().join();
}
