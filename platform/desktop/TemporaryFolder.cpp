/*
 * Has mkdtemp create the folder and write its unique name into the pattern's own buffer, which
 * then becomes the path returned.
 */
#include "platform/desktop/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace shaadi::desktop {

TemporaryFolder makeTemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {{}, std::strerror(errno)};
    return {pattern, {}};
}

} // namespace shaadi::desktop
