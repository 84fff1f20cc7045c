/*
 * Reads the whole file, lets applyIniChanges work out the new text in memory, and hands that to
 * writeFileAtomically only when it differs from what was read. A failed read or a refused edit
 * returns before anything is written.
 */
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
    const IniEdit edit = applyIniChanges(before, changes);
    if (!edit.text) {
        messages << "Settings: " << path.string() << " " << edit.refusal
                 << "; it is left as it is and the change holds for this run" << std::endl;
        return false;
    }
    // Equal texts leave nothing to store, so this counts as success without a write.
    if (*edit.text == before) return true;
    return writeFileAtomically(path, *edit.text, "Settings", messages);
}

} // namespace vantreval
