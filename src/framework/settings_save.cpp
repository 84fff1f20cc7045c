#include "framework/settings_save.h"

#include "framework/atomic_file.h"
#include "framework/regular_file.h"

#include <ostream>

namespace vantreval {

bool saveSettingChanges(const std::filesystem::path& path, const std::vector<IniChange>& changes,
                        std::ostream& messages) {
    FileReading reading = readRegularFile(path, largestSettingsFileBytes, "a settings file");
    if (reading.refused()) {
        messages << "Settings: " << path.string() << " " << reading.problem << "; nothing saved"
                 << std::endl;
        return false;
    }
    const std::string before = std::move(reading.bytes);
    const std::string after = applyIniChanges(before, changes);
    if (after == before) return true;
    return writeFileAtomically(path, after, "Settings", messages);
}

} // namespace vantreval
