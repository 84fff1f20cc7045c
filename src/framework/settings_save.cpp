#include "framework/settings_save.h"

#include "framework/atomic_file.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace vantreval {

bool saveSettingChanges(const std::filesystem::path& path, const std::vector<IniChange>& changes,
                        std::ostream& messages) {
    std::string before;
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream contents;
        if (in) contents << in.rdbuf();
        if (!in || in.bad()) {
            messages << "Settings: cannot read " << path.string() << "; nothing saved"
                     << std::endl;
            return false;
        }
        before = contents.str();
    }
    const std::string after = applyIniChanges(before, changes);
    if (after == before) return true;
    return writeFileAtomically(path, after, "Settings", messages);
}

} // namespace vantreval
