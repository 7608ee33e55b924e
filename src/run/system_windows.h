#pragma once

#include "run/desktop_windows.h"

namespace cs {

// The desktop run's windows as the system shows them (platform/desktop/desktop.h), and its
// settings remembered in the user's settings file.
class SystemWindows : public DesktopWindows {
  public:
    std::optional<WarningsChoice> askAboutWarnings(const WarningsWindow& window) override;
    FailureChoice showFailure(const FailureWindow& window) override;
    void showProblem(const std::string& report) override;
    void showSaved(const SavedWindow& window) override;
    SettingsLineAnswer askAboutSettingsLine(const SettingsLineWindow& window) override;
    void editSettings() override;
    void remember(const Remedy& remedy) override;
};

}  // namespace cs
