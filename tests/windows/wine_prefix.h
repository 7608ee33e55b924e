#pragma once

// Windows programs under Wine for the tests of the Windows build: a prefix (Wine's drive C:,
// registry and running services) of the test's own, made fresh on the test's own X display.
// Its server, services and session (the desktop process and the driver hosts) stay up as long
// as the prefix does, rather than start and end with each run.

#include <memory>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace cs::test {

class WinePrefix {
  public:
    // Makes a prefix in `folder` (which must exist) whose windows go to X display `display`,
    // or says in `whyNot` why there can be none here.
    static std::unique_ptr<WinePrefix> make(const std::string& folder, const std::string& display,
                                            std::string& whyNot);
    // Ends every program of the prefix and its server.
    ~WinePrefix();

    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    // Why Wine cannot run here, or the empty text: wine64 and wineserver are looked for where
    // Debian's wine64 package puts them, then in PATH.
    static std::string whyNoWine();

    // A Linux path as Windows programs see it: drive Z: is the Linux root.
    static std::string windowsPath(const std::string& linuxPath);

    // Runs `program` (the Linux path of an .exe) as from cmd or PowerShell: standard input,
    // output and error are the run's, and the status is the program's. The user's locale is
    // C.UTF-8 (English, with UTF-8 file names) unless `options` sets LANG and LC_ALL.
    RunResult run(const std::string& program, const std::vector<std::string>& arguments,
                  RunOptions options = {}) const;

    // Starts `program` as Explorer does on a double click, a drop or Send To: with no console
    // and no standard streams. Returns when it ends, with its status.
    RunResult runWithoutConsole(const std::string& program,
                                const std::vector<std::string>& arguments,
                                RunOptions options = {}) const;

    // The Linux path of the user's roaming application data folder (%APPDATA%), where the
    // program keeps its settings file; empty when Wine does not say.
    std::string roamingAppDataFolder() const;

    // Sets a value of type REG_SZ in the registry (the key's default value when `name` is
    // empty), as reg.exe does; false, with what reg.exe said in `problem`, when it fails.
    bool setRegistryText(const std::string& key, const std::string& name, const std::string& data,
                         std::string& problem) const;

  private:
    WinePrefix() = default;
    RunOptions withWineEnvironment(RunOptions options) const;
    // Runs wine64 with `arguments`; its standard streams are files, read when it ends.
    RunResult runWine(const std::vector<std::string>& arguments, RunOptions options) const;

    std::string scratch_;  // the folder the prefix was made in, for its log and runs' streams
    std::string folder_;   // the prefix
    std::string home_;     // HOME for Wine, which links the prefix's user folders to it
    std::string display_;
    std::string wine_;
    std::string server_;
    bool serverStarted_ = false;
    int sessionHolder_ = -1;       // the pid of the program that keeps the prefix's session up
    int sessionHolderInput_ = -1;  // its standard input, held open so that it waits
};

}  // namespace cs::test
