#include "run/workbook_rounds.h"

#include <new>
#include <optional>
#include <vector>

#include "base/failure.h"
#include "run/host/workbook_names.h"
#include "run/options/option_table.h"
#include "run/plain_failure.h"
#include "run/remedy_offer.h"

namespace cs {
namespace {

constexpr const char* kProgram = "column-summary";

// One round's lines and what the user chose about them.
class Rounds {
  public:
    Rounds(WorkbookRounds& rounds, DesktopWindows& windows, std::ostream& out, std::ostream& err)
        : rounds_(rounds),
          windows_(windows),
          out_(out),
          err_(err),
          prefix_(std::string(kProgram) + ": " + (rounds.name.empty() ? "" : rounds.name + ": ")) {}

    bool run() {
        CommandLine options = rounds_.options;
        std::function<std::string()> choose = rounds_.chooseWorkbook;
        for (;;) {
            ComposedRun run = rounds_.compose(choose, options);
            if (run.workbook.empty() && !run.failure) return true;  // the choice was cancelled
            // Each later round reads the same workbook, without asking for it again.
            const std::string workbook = run.workbook;
            choose = [workbook] { return workbook; };
            const std::string shownName =
                rounds_.name.empty() ? fileNameOf(workbook) : rounds_.name;
            told_ = run.notices.lines();
            const bool desktop = rounds_.desktopRun();

            if (run.result && desktop && hasWarning(run.notices)) {
                WarningsWindow window;
                window.workbook = shownName;
                for (const Notice& notice : run.notices.items) {
                    (notice.kind == Notice::Kind::Warning ? window.warnings : window.remarks)
                        .push_back(notice.line());
                    if (notice.kind == Notice::Kind::Warning)
                        window.problems.push_back(plainWarning(notice));
                }
                if (!run.result->remark.empty()) window.remarks.push_back(run.result->remark);
                window.remedies = offered(noticeRemedies(run.notices), options);
                try {
                    if (std::optional<WarningsChoice> choice = windows_.askAboutWarnings(window)) {
                        if (choice->answer == WarningsAnswer::Cancel) {
                            tell();
                            return true;
                        }
                        if (choice->answer == WarningsAnswer::TakeRemedy &&
                            choice->remedy < window.remedies.size()) {
                            tell();
                            take(options, window.remedies[choice->remedy], choice->always);
                            continue;
                        }
                    }
                } catch (const Failure& failure) {
                    // The warnings were not seen: nothing is saved over them.
                    run.result.reset();
                    run.failure = failure;
                }
            }
            if (run.result) {
                try {
                    save(*run.result, workbook, desktop);
                    tell();
                    return true;
                } catch (const Failure& failure) {
                    run.failure = failure;
                } catch (const std::bad_alloc&) {
                    run.failure = Failure(ErrorNumber::WorkbookCannotBeOpened, "out of memory");
                }
            }

            tell();
            std::string report = prefix_ + run.failure->report();
            for (const std::string& hint : run.failure->hints()) report += "\n" + prefix_ + hint;
            err_ << report << std::endl;
            if (!desktop) return false;
            FailureWindow window;
            window.workbook = shownName;
            window.heading = failureHeading(*run.failure, shownName);
            window.problems = failureProblems(*run.failure);
            window.report = report;
            window.remarks = told_;
            window.remedies = offered(run.failure->remedies(), options);
            FailureChoice choice;
            try {
                choice = windows_.showFailure(window);
            } catch (const Failure&) {
                // Already on standard error; there is nothing more to show it with.
            }
            if (!choice.takeRemedy || choice.remedy >= window.remedies.size()) return false;
            take(options, window.remedies[choice.remedy], choice.always);
        }
    }

  private:
    void tell() {
        for (const std::string& notice : told_) err_ << prefix_ << notice << std::endl;
    }

    std::vector<RemedyButton> offered(const std::vector<Remedy>& candidates,
                                      const CommandLine& options) const {
        std::vector<RemedyButton> buttons;
        for (const Remedy& remedy : offeredRemedies(candidates, taken_, options, kOfferedRemedies))
            buttons.push_back(remedyButton(remedy));
        return buttons;
    }

    // Takes the remedy for the next round, and as a default of later runs too when "Always do
    // this" was ticked for one that suits every workbook.
    void take(CommandLine& options, const RemedyButton& button, bool always) {
        std::string problem;
        applyRemedy(options, button.remedy, problem);  // offeredRemedy checked that it applies
        taken_.push_back(button.remedy);
        if (!always || button.alwaysLabel.empty()) return;
        try {
            windows_.remember(button.remedy);
        } catch (const Failure& failure) {
            // The settings file cannot be written: said, and the remedy serves this run only.
            const std::string text = std::string(kProgram) + ": " + failure.report();
            err_ << text << std::endl;
            windows_.showProblem(text);
        }
    }

    // Saves the composed result as the command line asks, prints its path and opens it.
    void save(const ResultWorkbook& result, const std::string& input, bool desktop) {
        const SavedResult saved = rounds_.save(result, input);
        out_ << saved.workbook << std::endl;
        for (const std::string& companion : saved.companions) out_ << companion << std::endl;
        if (rounds_.options.openResult) {
            // The result is saved whether or not something can show it.
            const std::string problem = rounds_.open(saved.workbook);
            if (!problem.empty()) {
                err_ << kProgram << ": " << problem << std::endl;
                // A desktop user learns where the files went, with a way to them.
                if (desktop)
                    windows_.showSaved(SavedWindow{saved.workbook, problem, saved.companions});
                return tellRemark(result);
            }
            // The drawing's PDF after the workbook; a DXF is for the CAD program, not a viewer.
            for (const std::string& companion : saved.companions) {
                if (companion.size() < 4 || companion.compare(companion.size() - 4, 4, ".pdf") != 0)
                    continue;
                const std::string pdfProblem = rounds_.open(companion);
                if (!pdfProblem.empty()) err_ << kProgram << ": " << pdfProblem << std::endl;
            }
        }
        tellRemark(result);
    }

    void tellRemark(const ResultWorkbook& result) {
        if (!result.remark.empty()) err_ << kProgram << ": " << result.remark << std::endl;
    }

    WorkbookRounds& rounds_;
    DesktopWindows& windows_;
    std::ostream& out_;
    std::ostream& err_;
    const std::string prefix_;
    std::vector<Remedy> taken_;
    std::vector<std::string> told_;
};

}  // namespace

bool summariseInRounds(WorkbookRounds rounds, DesktopWindows& windows, std::ostream& out,
                       std::ostream& err) {
    return Rounds(rounds, windows, out, err).run();
}

}  // namespace cs
