#include "run/settings_file.h"

namespace cs {

// Stands in until the settings file is read and written: the choice lasts for this run only.
void rememberSetting(const std::string&, const std::string&) {}

}  // namespace cs
